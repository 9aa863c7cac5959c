#pragma once
// Every field of two projects (and the tables that travel with them) that differs, named by
// where it sits. Floats compare bit for bit: a value must come back exactly, -0 included,
// and a NaN equals only the same NaN. The field lists are the records' own descriptions.

#include "model/records.h"
#include "model/session.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

struct ProjectDifferences {
    QStringList lines;
    bool withUnstored = false; // also the fields the project file does not hold (Mix)
    // Only the strangs the first project uses and their sections 0..count: what a
    // calculation of a read network can be asked to give back.
    bool inUseOnly = false;

    static bool same(float a, float b) {
        return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
    }
    template <class T> static bool same(const T& a, const T& b) { return a == b; }

    static QString text(float v) { return QString::number(v, 'g', 9); }
    static QString text(const QString& v) { return u'"' + v + u'"'; }
    template <class T> static QString text(const T& v) { return QString::number(int(v)); }

    template <class T> void check(const QString& where, const T& a, const T& b) {
        if (!same(a, b))
            lines << where + QStringLiteral(": ") + text(a) + QStringLiteral(" / ") + text(b);
    }

    template <class F> static QString nameOf(const F& f) {
        const QString name = QLatin1String(f.about.name);
        if constexpr (requires { f.row; }) return QStringLiteral("zeta[%1].").arg(f.row) + name;
        if constexpr (requires { f.index; }) return name + QStringLiteral("[%1]").arg(f.index);
        return name;
    }

    // `where` gives the text naming the record; it is made only for a difference, so that a
    // comparison of equal projects (the fuzzer's every input) costs no texts.
    template <class Where, class Layout, class R>
    void fields(const Where& where, const Layout& l, const R& a, const R& b) {
        records::eachField(l, [&](const auto& f) {
            if (!same(f.of(a), f.of(b))) check(place(where) + nameOf(f), f.of(a), f.of(b));
        });
    }
    template <class Where> static QString place(const Where& where) {
        if constexpr (std::is_invocable_v<Where>)
            return where();
        else
            return where;
    }

    template <class Where> void section(const Where& where, const Section& a, const Section& b) {
        // The same bytes are the same fields (a text sharing its data is the same text); only
        // sections that differ somewhere, padding included, are gone through field by field.
        if (std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b),
                        sizeof(Section)) == 0)
            return;
        fields(where, records::kSection, a, b);
        if (withUnstored) fields(where, records::kSectionUnstored, a, b);
    }

    template <class Where> void strang(const Where& where, const Strang& a, const Strang& b) {
        fields(where, records::kStrang, a, b);
        if (a.Nts != b.Nts) check(place(where) + QLatin1String("Nts"), a.Nts, b.Nts);
        const int last = inUseOnly ? std::clamp<int>(a.Nts, 0, kSections) : kSections;
        for (int j = 0; j <= last; ++j)
            section([&] { return place(where) + QStringLiteral("section %1 ").arg(j); }, a.sec[j],
                    b.sec[j]);
    }

    void project(const Project& p, const Project& q) {
        for (int n = 1; n <= kValveSlots; ++n) {
            const auto w = [n] { return QStringLiteral("valve[%1].").arg(n); };
            fields(w, records::kValveSlot, p.valve[n], q.valve[n]);
            for (int r = 0; r < kPresetRows; ++r)
                fields([&] { return w() + QStringLiteral("preset[%1].").arg(r); },
                       records::kPresetRow, p.valve[n].preset[r], q.valve[n].preset[r]);
        }
        for (int k = 0; k < kObjTexts; ++k)
            check(QStringLiteral("Obj[%1]").arg(k), p.Obj[k], q.Obj[k]);
        fields(QString(), records::kBasics, p, q);
        fields(QStringLiteral("total."), records::kResults, p, q);
        // Strang 0 holds only the project slot, whose other fields the file does not hold.
        if (withUnstored) strang(QStringLiteral("strang 0 "), p.strang[0], q.strang[0]);
        for (int i = 1; i <= kStrangs; ++i)
            if (!inUseOnly || p.strang[i].inUse())
                strang([i] { return QStringLiteral("strang %1 ").arg(i); }, p.strang[i],
                       q.strang[i]);
    }

    void session(const Session& a, const Session& b) {
        for (int r = 0; r < kFluidRows; ++r)
            fields(QStringLiteral("fluid[%1].").arg(r), records::kFluidRow, a.tables.fluid[r],
                   b.tables.fluid[r]);
        for (int r = 0; r < kRoughRows; ++r)
            fields(QStringLiteral("rough[%1].").arg(r), records::kRoughRow, a.tables.rough[r],
                   b.tables.rough[r]);
        project(a.project, b.project);
    }
};

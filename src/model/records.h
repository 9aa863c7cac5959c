#pragma once
// Each record of the project described once: its fields in the order the project file holds
// them, each with its unit and whether the user enters it or a calculation finds it, grouped
// into the file's lines with their reserved items and the file versions that lack a line.
// The project file's reader and writer, copy and clear, the network run's fingerprint and the
// tests' comparisons all take their field lists from here, so a new field is one line here.
//
// A description is a tuple of lines; the code that walks it is made at compile time, so a
// reader or writer driven by it is the same straight code as one written out by hand.

#include "project.h"

#include <cstddef>
#include <tuple>
#include <type_traits>

namespace records {

// Whether the user (an editor, a valve file) sets a field or a calculation finds it.
enum class Role : quint8 { Input, Result };

enum class Unit : quint8 {
    None, // texts, flags, counts, numbers without a unit
    Metre,
    Millimetre,
    SquareMetre,
    CubicMetre,
    Pascal,
    PascalPerMetre,
    PascalSecond,
    MetrePerSecond,
    KilogramPerCubicMetre,
    KilogramPerSecond,
    CubicMetrePerSecond,
    KilogramPerTime,   // per second or per hour by the project's Tim
    CubicMetrePerTime, // the same
    CubicMetrePerHour,
    KvOrMassFlow, // a presetting row: kv in m3/h or m' in kg/h by the slot's Vtyp
};

// The unit as a label shows it; `hour` is the project's Tim, `massTable` a slot's Vtyp.
constexpr const char* unitText(Unit u, bool hour = false, bool massTable = false) {
    switch (u) {
    case Unit::None:
        return "";
    case Unit::Metre:
        return "m";
    case Unit::Millimetre:
        return "mm";
    case Unit::SquareMetre:
        return "m2";
    case Unit::CubicMetre:
        return "m3";
    case Unit::Pascal:
        return "Pa";
    case Unit::PascalPerMetre:
        return "Pa/m";
    case Unit::PascalSecond:
        return "Pa s";
    case Unit::MetrePerSecond:
        return "m/s";
    case Unit::KilogramPerCubicMetre:
        return "kg/m3";
    case Unit::KilogramPerSecond:
        return "kg/s";
    case Unit::CubicMetrePerSecond:
        return "m3/s";
    case Unit::KilogramPerTime:
        return hour ? "kg/h" : "kg/s";
    case Unit::CubicMetrePerTime:
        return hour ? "m3/h" : "m3/s";
    case Unit::CubicMetrePerHour:
        return "m3/h";
    case Unit::KvOrMassFlow:
        return massTable ? "kg/h" : "m3/h";
    }
    return "";
}

// What a field is, beside where it lies.
struct About {
    const char* name;
    Unit unit = Unit::None;
    Role role = Role::Input;
    // A section's flows, cross-section, velocity and Reynolds number are found from it.
    bool flowInput = false;
    // The value a file version without the field's line gives it.
    double older = 0;
};

// A field of record R: R::*member.
template <class R, class T> struct Field {
    using Record = R;
    using Type = T;
    T R::*member;
    About about;
    constexpr T& of(R& r) const { return r.*member; }
    constexpr const T& of(const R& r) const { return r.*member; }
};

// Element `index` of an array field of record R.
template <class R, class T, size_t N> struct Element {
    using Record = R;
    using Type = T;
    std::array<T, N> R::*member;
    size_t index;
    About about;
    constexpr T& of(R& r) const { return (r.*member)[index]; }
    constexpr const T& of(const R& r) const { return (r.*member)[index]; }
};

// A field of single-resistance row `row` of a section.
template <class T> struct ZetaField {
    using Record = Section;
    using Type = T;
    size_t row;
    T ZetaItem::*member;
    About about;
    constexpr T& of(Section& x) const { return x.zeta[row].*member; }
    constexpr const T& of(const Section& x) const { return x.zeta[row].*member; }
};

// A field of the project slot (the network's totals), as part of the project's records.
template <class T> struct TotalField {
    using Record = Project;
    using Type = T;
    T Section::*member;
    About about;
    constexpr T& of(Project& p) const { return p.slot(0, 0).*member; }
    constexpr const T& of(const Project& p) const { return p.slot(0, 0).*member; }
};

// Reserved integer items: written as 0, skipped on reading.
struct Reserved {
    int n;
};

// A strang's section count: written as the number of sections stored, taken on reading
// only once it fits the tables.
struct SectionCount {
    About about;
};

// What a file older than a line's first version has in its place.
enum class Older : quint8 {
    Absent,  // nothing: the line was added
    Skipped, // a line that is read over; the fields take their `older` values
};

// A Print-form line: one text, the whole line.
template <class F> struct Line { F field; };

// A Write-form record: items in the order of the line. `since` is the first file version
// that has the record.
template <class... I> struct Rec {
    std::tuple<I...> items;
    int since = 0;
    Older older = Older::Absent;
};

template <class... I> constexpr Rec<I...> rec(I... items) {
    return {{items...}};
}
template <class... I> constexpr Rec<I...> recSince(int version, Older older, I... items) {
    return {{items...}, version, older};
}
template <class F> constexpr Line<F> line(F field) {
    return {field};
}

template <class R, class T> constexpr Field<R, T> in(T R::*m, const char* name, Unit u = {}) {
    return {m, {name, u, Role::Input}};
}
template <class R, class T> constexpr Field<R, T> out(T R::*m, const char* name, Unit u = {}) {
    return {m, {name, u, Role::Result}};
}
// Inputs and results the flows of a section are found from.
template <class T>
constexpr Field<Section, T> flowIn(T Section::*m, const char* name, Unit u = {}) {
    return {m, {name, u, Role::Input, true}};
}
template <class T>
constexpr Field<Section, T> flowOut(T Section::*m, const char* name, Unit u = {}) {
    return {m, {name, u, Role::Result, true}};
}
template <class T> constexpr ZetaField<T> zeta(size_t row, T ZetaItem::*m, const char* name) {
    return {row, m, {name, Unit::None, Role::Input}};
}

using U = Unit;
using S = Section;

// A section: a strang's sections 1..50, its own slot 0 (start point and totals) and the
// project slot (network totals) all have these fields.
inline constexpr auto kSection = std::make_tuple(
    line(in(&S::Tsbez, "Tsbez")), // name
    line(in(&S::Tsbem, "Tsbem")), // remark
    line(in(&S::Pte, "Pte")),     // point at the end; slot 0: the strang's start point
    line(out(&S::Flow, "Flow")),  // "Laminar", "Kritisch" or "Turbulent"
    line(out(&S::Ve, "Ve")),      // presetting label of the valve
    rec(out(&S::Ok, "Ok")),
    rec(flowIn(&S::Mpin, "Mpin", U::KilogramPerTime),
        flowIn(&S::Vpin, "Vpin", U::CubicMetrePerTime), out(&S::Mp, "Mp", U::KilogramPerSecond),
        out(&S::Vp, "Vp", U::CubicMetrePerSecond), flowIn(&S::Par, "Par"), Reserved{3}),
    rec(flowIn(&S::RK, "RK"), in(&S::Lang, "Lang", U::Metre), in(&S::Ks, "Ks", U::Millimetre),
        flowIn(&S::Dia, "Dia", U::Metre), flowIn(&S::A1, "A1", U::Metre),
        flowIn(&S::A2, "A2", U::Metre), flowIn(&S::Aka, "Aka", U::SquareMetre),
        flowIn(&S::Uka, "Uka", U::Metre)),
    // A cross-section form other than 0..2 leaves Dh and Aa as they are: they take part in
    // the flows then.
    rec(flowOut(&S::Dh, "Dh", U::Metre), flowOut(&S::Aa, "Aa", U::SquareMetre),
        out(&S::Vv, "Vv", U::MetrePerSecond), out(&S::Pd, "Pd", U::Pascal), out(&S::Re, "Re"),
        out(&S::Lamda, "Lamda"), out(&S::Rr, "Rr", U::PascalPerMetre), Reserved{1}),
    rec(out(&S::Dpl, "Dpl", U::Pascal), Reserved{7}),
    rec(zeta(0, &ZetaItem::Zetxt, "Zetxt"), zeta(0, &ZetaItem::Zeta, "Zeta"),
        zeta(0, &ZetaItem::Anz, "Anz"), Reserved{5}),
    recSince(41, Older::Absent, zeta(1, &ZetaItem::Zetxt, "Zetxt"),
             zeta(1, &ZetaItem::Zeta, "Zeta"), zeta(1, &ZetaItem::Anz, "Anz"), Reserved{5}),
    rec(zeta(2, &ZetaItem::Zetxt, "Zetxt"), zeta(2, &ZetaItem::Zeta, "Zeta"),
        zeta(2, &ZetaItem::Anz, "Anz"), out(&S::Zetot, "Zetot"), Reserved{4}),
    rec(out(&S::Dpz, "Dpz", U::Pascal), Reserved{7}),
    rec(in(&S::Sto, "Sto"), in(&S::Kvin, "Kvin", U::CubicMetrePerTime),
        out(&S::Kvb, "Kvb", U::CubicMetrePerSecond), out(&S::Zetav, "Zetav"), in(&S::VEnr, "VEnr"),
        Reserved{3}),
    rec(out(&S::Dpk, "Dpk", U::Pascal), Reserved{7}),
    rec(in(&S::Dpin, "Dpin", U::Pascal), Reserved{7}),
    rec(out(&S::Dp, "Dp", U::Pascal), out(&S::Vol, "Vol", U::CubicMetre), Reserved{6}));

// Fields of a section the file does not hold.
inline constexpr auto kSectionUnstored = std::make_tuple(
    // The point balance at the section's start failed (0), or it was calculated (-1);
    // a clear leaves it.
    out(&S::Mix, "Mix"));

// A strang's own fields; its sections 0..count follow it in the file.
inline constexpr auto kStrang = std::make_tuple(
    line(in(&Strang::Rbez, "Rbez")),
    rec(in(&Strang::Stref, "Stref"), SectionCount{{"Nts"}}, out(&Strang::RefVon, "RefVon"),
        out(&Strang::RefBis, "RefBis"), out(&Strang::DpRef, "DpRef", U::Pascal), Reserved{3}),
    rec(Reserved{8}));

// A row of the fluid table and of the roughness table, which travel with each project.
inline constexpr auto kFluidRow =
    std::make_tuple(rec(in(&FluidRow::FluidName, "FluidName"),
                        in(&FluidRow::FluidRho, "FluidRho", U::KilogramPerCubicMetre),
                        in(&FluidRow::FluidEta, "FluidEta", U::PascalSecond)));
inline constexpr auto kRoughRow = std::make_tuple(
    rec(in(&RoughRow::RauName, "RauName"), in(&RoughRow::RauK, "RauK", U::Millimetre)));

// A valve slot; its presetting table follows under a heading line.
inline constexpr auto kValveSlot = std::make_tuple(
    line(in(&ValveSlot::Vfab, "Vfab")), // empty: the slot is free
    recSince(
        41, Older::Skipped,
        Field<ValveSlot, float>{&ValveSlot::Vrho0,
                                {"Vrho0", U::KilogramPerCubicMetre, Role::Input, false, 1000}},
        Field<ValveSlot, float>{&ValveSlot::Vdp0, {"Vdp0", U::Pascal, Role::Input, false, 100000}}),
    rec(in(&ValveSlot::Vkvs, "Vkvs", U::CubicMetrePerHour), in(&ValveSlot::Vtyp, "Vtyp")));
inline constexpr auto kPresetRow = std::make_tuple(
    rec(in(&PresetRow::VeKv, "VeKv", U::KvOrMassFlow), in(&PresetRow::VeTxt, "VeTxt")));

// The project's basics, after its 36 header texts (Obj).
inline constexpr auto kBasics = std::make_tuple(
    line(in(&Project::TimTxt, "TimTxt")), // "s" or "h"
    rec(in(&Project::Fluidnr, "Fluidnr"), in(&Project::Rhof, "Rhof", U::KilogramPerCubicMetre),
        in(&Project::Etaf, "Etaf", U::PascalSecond), Reserved{5}),
    rec(in(&Project::Kvnr, "Kvnr"), in(&Project::Rho0, "Rho0", U::KilogramPerCubicMetre),
        in(&Project::Dp0, "Dp0", U::Pascal), Reserved{5}),
    rec(in(&Project::Ksnr, "Ksnr"), in(&Project::KsVor, "KsVor", U::Millimetre), Reserved{6}),
    rec(in(&Project::Tim, "Tim"), Reserved{7})); // 0 second, 1 hour

template <size_t n> constexpr auto vanz() {
    using E = Element<Project, qint16, kValveSlots + 1>;
    return E{&Project::VAnz, n, {"VAnz", U::None, Role::Result}};
}

// The network's results: the project slot's totals and the valve counts of slots 1..6.
inline constexpr auto kResults =
    std::make_tuple(rec(TotalField<bool>{&S::Ok, {"Ok", U::None, Role::Result}}),
                    rec(TotalField<float>{&S::Vol, {"Vol", U::CubicMetre, Role::Result}},
                        TotalField<float>{&S::Lang, {"Lang", U::Metre, Role::Result}}, Reserved{6}),
                    recSince(41, Older::Absent, vanz<1>(), vanz<2>(), vanz<3>(), vanz<4>(),
                             vanz<5>(), vanz<6>(), Reserved{2}));

// How many rows of the tables and how many valve slots a file version holds; the records
// above say which lines it has.
struct TableSizes {
    int fluidRows, valveSlots, presetRows;
};
constexpr TableSizes tableSizesOf(int version) {
    if (version > 50) return {kFluidRows, kValveSlots, kPresetRows};
    if (version > 40) return {51, kValveSlots, kPresetRows};
    return {51, 1, 16};
}

// Walking a description --------------------------------------------------------------------

template <class T> struct IsRec : std::false_type {};
template <class... I> struct IsRec<Rec<I...>> : std::true_type {};
template <class T> struct IsLine : std::false_type {};
template <class F> struct IsLine<Line<F>> : std::true_type {};

// f(item) for every item of every line, reserved ones and counts included, in file order;
// a list of fields that are no line of a file gives its fields.
template <class Layout, class F> constexpr void eachItem(const Layout& layout, F&& f) {
    std::apply(
        [&](const auto&... lines) {
            const auto one = [&](const auto& l) {
                using L = std::decay_t<decltype(l)>;
                if constexpr (IsRec<L>::value)
                    std::apply([&](const auto&... items) { (f(items), ...); }, l.items);
                else if constexpr (IsLine<L>::value)
                    f(l.field);
                else
                    f(l);
            };
            (one(lines), ...);
        },
        layout);
}

template <class T> struct IsField : std::true_type {};
template <> struct IsField<Reserved> : std::false_type {};
template <> struct IsField<SectionCount> : std::false_type {};

// f(field) for every field with a place in the record (not reserved items, not counts).
template <class Layout, class F> constexpr void eachField(const Layout& layout, F&& f) {
    eachItem(layout, [&](const auto& item) {
        if constexpr (IsField<std::decay_t<decltype(item)>>::value) f(item);
    });
}

// f(field) for every field of a section, the ones the file does not hold last.
template <class F> constexpr void eachSectionField(F&& f) {
    eachField(kSection, f);
    eachField(kSectionUnstored, f);
}

// Every field of x the layout lists set to its empty value (texts empty, numbers 0, flags
// false).
template <class Layout, class R> constexpr void clearFields(const Layout& layout, R& x) {
    eachField(layout, [&](const auto& f) { f.of(x) = {}; });
}

// Every field the layout lists copied, or only those the user sets (`inputsOnly`).
template <class Layout, class R>
constexpr void copyFields(const Layout& layout, R& to, const R& from, bool inputsOnly = false) {
    eachField(layout, [&](const auto& f) {
        if (!inputsOnly || f.about.role == Role::Input) f.of(to) = f.of(from);
    });
}

} // namespace records

#pragma once
// Reading and writing a record of the project as its description (model/records.h) lays it
// out in the file. The lines and items are walked at compile time: what comes out is the
// straight sequence of reads and writes a hand-written reader or writer would have.
//
// A context passes what a description leaves to its file: the count written for a
// SectionCount item, and what to do with the count read once its record is complete
// (ctx.recordDone(x), where the context has it).

#include "model/records.h"
#include "recordio.h"

#include <tuple>
#include <type_traits>

namespace recordlayout {

struct NoContext {};

template <class R, class Ctx> void readItem(Record& r, R&, const records::Reserved& z, Ctx&) {
    r.skip(z.n);
}
template <class R, class Ctx> void readItem(Record& r, R&, const records::SectionCount&, Ctx& ctx) {
    ctx.count = r.i();
}
template <class R, class F, class Ctx> void readItem(Record& r, R& x, const F& f, Ctx&) {
    using T = typename F::Type;
    if constexpr (std::is_same_v<T, float>)
        f.of(x) = r.f();
    else if constexpr (std::is_same_v<T, qint16>)
        f.of(x) = r.i();
    else if constexpr (std::is_same_v<T, bool>)
        f.of(x) = r.b();
    else
        f.of(x) = r.t();
}

// A line a file older than its first version has in another form: its fields take the
// values the description gives them.
template <class R, class F> void setOlder(R& x, const F& f) {
    using T = typename F::Type;
    if constexpr (std::is_arithmetic_v<T>)
        f.of(x) = T(f.about.older);
    else
        f.of(x) = T();
}

template <class R, class Ctx, class... I>
void readLine(RecordReader& in, R& x, const records::Rec<I...>& l, int version, Ctx& ctx) {
    if (version < l.since) {
        if (l.older == records::Older::Skipped) {
            in.skipLines(1);
            records::eachField(std::make_tuple(l), [&](const auto& f) { setOlder(x, f); });
        }
        return;
    }
    Record r = in.record();
    std::apply([&](const auto&... items) { (readItem(r, x, items, ctx), ...); }, l.items);
    if constexpr (requires { ctx.recordDone(x); }) ctx.recordDone(x);
}
template <class R, class Ctx, class F>
void readLine(RecordReader& in, R& x, const records::Line<F>& l, int, Ctx&) {
    l.field.of(x) = in.line();
}

// Reads record x as a file of the given version holds it.
template <class R, class Layout, class Ctx = NoContext>
void read(RecordReader& in, R& x, const Layout& layout, int version, Ctx&& ctx = {}) {
    std::apply([&](const auto&... lines) { (readLine(in, x, lines, version, ctx), ...); }, layout);
}

template <class R, class Ctx>
RecordWriter::Zeros valueOf(const R&, const records::Reserved& z, Ctx&) {
    return {z.n};
}
template <class R, class Ctx> qint16 valueOf(const R&, const records::SectionCount&, Ctx& ctx) {
    return ctx.count;
}
template <class R, class F, class Ctx> const auto& valueOf(const R& x, const F& f, Ctx&) {
    return f.of(x);
}

template <class R, class Ctx, class... I>
void writeLine(RecordWriter& out, const R& x, const records::Rec<I...>& l, Ctx& ctx) {
    std::apply([&](const auto&... items) { out.rec(valueOf(x, items, ctx)...); }, l.items);
}
template <class R, class Ctx, class F>
void writeLine(RecordWriter& out, const R& x, const records::Line<F>& l, Ctx&) {
    out.line(l.field.of(x));
}

// Writes record x in the current file version.
template <class R, class Layout, class Ctx = NoContext>
void write(RecordWriter& out, const R& x, const Layout& layout, Ctx&& ctx = {}) {
    std::apply([&](const auto&... lines) { (writeLine(out, x, lines, ctx), ...); }, layout);
}

} // namespace recordlayout

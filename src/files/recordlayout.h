#pragma once
// Reading and writing a record of the project as its description (model/records.h) lays it
// out in the file. The lines and items are walked at compile time: what comes out is the
// straight sequence of reads and writes a hand-written reader or writer would have.
//
// Every step is forced inline, down to the items: a record's reads and writes then stand in
// its caller with each field at a known offset, as hand-written ones would (without it the
// compiler keeps the walk as calls and reads each field's place from the description).
//
// A context passes what a description leaves to its file: the count written for a
// SectionCount item, and what to do with the count read once its record is complete
// (ctx.recordDone(x), where the context has it).

#include "model/records.h"
#include "recordio.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace recordlayout {

#define KALVEX_INLINE [[gnu::always_inline]] inline

struct NoContext {};

template <class R, class Ctx>
KALVEX_INLINE void readItem(Record& r, R&, const records::Reserved& z, Ctx&) {
    r.skip(z.n);
}
template <class R, class Ctx>
KALVEX_INLINE void readItem(Record& r, R&, const records::SectionCount&, Ctx& ctx) {
    ctx.count = r.i();
}
template <class R, class F, class Ctx>
KALVEX_INLINE void readItem(Record& r, R& x, const F& f, Ctx&) {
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

template <class R, class Ctx, class Items, size_t... K>
KALVEX_INLINE void readItems(Record& r, R& x, const Items& items, Ctx& ctx,
                             std::index_sequence<K...>) {
    (readItem(r, x, std::get<K>(items), ctx), ...);
}

template <class R, class Ctx, class... I>
KALVEX_INLINE void readLine(RecordReader& in, R& x, const records::Rec<I...>& l, int version,
                            Ctx& ctx) {
    if (version < l.since) {
        if (l.older == records::Older::Skipped) {
            in.skipLines(1);
            records::eachField(std::make_tuple(l), [&](const auto& f) { setOlder(x, f); });
        }
        return;
    }
    Record r = in.record();
    readItems(r, x, l.items, ctx, std::index_sequence_for<I...>());
    if constexpr (requires { ctx.recordDone(x); }) ctx.recordDone(x);
}
template <class R, class Ctx, class F>
KALVEX_INLINE void readLine(RecordReader& in, R& x, const records::Line<F>& l, int, Ctx&) {
    l.field.of(x) = in.line();
}

// Reads record x as a file of the given version holds it.
template <class R, class Layout, class Ctx, size_t... L>
KALVEX_INLINE void readLines(RecordReader& in, R& x, const Layout& layout, int version, Ctx& ctx,
                             std::index_sequence<L...>) {
    (readLine(in, x, std::get<L>(layout), version, ctx), ...);
}

template <class R, class Layout, class Ctx = NoContext>
KALVEX_INLINE void read(RecordReader& in, R& x, const Layout& layout, int version, Ctx&& ctx = {}) {
    readLines(in, x, layout, version, ctx, std::make_index_sequence<std::tuple_size_v<Layout>>());
}

template <class R, class Ctx>
KALVEX_INLINE RecordWriter::Zeros valueOf(const R&, const records::Reserved& z, Ctx&) {
    return {z.n};
}
template <class R, class Ctx>
KALVEX_INLINE qint16 valueOf(const R&, const records::SectionCount&, Ctx& ctx) {
    return ctx.count;
}
template <class R, class F, class Ctx>
KALVEX_INLINE const auto& valueOf(const R& x, const F& f, Ctx&) {
    return f.of(x);
}

template <class R, class Ctx, class Items, size_t... K>
KALVEX_INLINE void writeItems(RecordWriter& out, const R& x, const Items& items, Ctx& ctx,
                              std::index_sequence<K...>) {
    out.rec(valueOf(x, std::get<K>(items), ctx)...);
}

template <class R, class Ctx, class... I>
KALVEX_INLINE void writeLine(RecordWriter& out, const R& x, const records::Rec<I...>& l, Ctx& ctx) {
    writeItems(out, x, l.items, ctx, std::index_sequence_for<I...>());
}
template <class R, class Ctx, class F>
KALVEX_INLINE void writeLine(RecordWriter& out, const R& x, const records::Line<F>& l, Ctx&) {
    out.line(l.field.of(x));
}

// Writes record x in the current file version.
template <class R, class Layout, class Ctx, size_t... L>
KALVEX_INLINE void writeLines(RecordWriter& out, const R& x, const Layout& layout, Ctx& ctx,
                              std::index_sequence<L...>) {
    (writeLine(out, x, std::get<L>(layout), ctx), ...);
}

template <class R, class Layout, class Ctx = NoContext>
KALVEX_INLINE void write(RecordWriter& out, const R& x, const Layout& layout, Ctx&& ctx = {}) {
    writeLines(out, x, layout, ctx, std::make_index_sequence<std::tuple_size_v<Layout>>());
}

#undef KALVEX_INLINE

} // namespace recordlayout

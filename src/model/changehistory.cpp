/*
 * Keeps shared, unchangeable images of every strang, section, valve slot and the header, and turns
 * the difference between those images and the live project into undo steps. take compares the
 * records a scope names with their images and reuses an existing image wherever a record equals
 * one, such as a neighbour's after an insertion or deletion or the shared empty section. It then
 * moves the images forward. record keeps that result as a step only when an input field changed.
 * apply writes a step's before or after images into the project and makes them current; undo and
 * redo call it around index_, and every change is announced through changed.
 */
#include "changehistory.h"

#include "records.h"
#include "session.h"

#include <QStringList>

#include <bit>
#include <type_traits>
#include <unordered_set>

// A strang's own fields and its sections 0..50. The sections are shared as a whole too: a
// strang renumbered by an insertion or deletion before it changes only its reference.
struct ChangeHistory::StrangImage {
    using Sections = std::array<SectionPtr, kSections + 1>;
    QString Rbez;
    qint16 Stref = 0, Nts = 0, RefVon = 0, RefBis = 0;
    float DpRef = 0;
    // Held by pointer so that strangs whose sections all match can share one array. take compares
    // these arrays element by element, which compares section pointers, not sections.
    std::shared_ptr<const Sections> secs;
    const SectionPtr& sec(int j) const { return (*secs)[size_t(j)]; }

    // The strang's own fields, from the project and back.
    void takeHead(const Strang& st) {
        Rbez = st.Rbez;
        Stref = st.Stref;
        Nts = st.Nts;
        RefVon = st.RefVon;
        RefBis = st.RefBis;
        DpRef = st.DpRef;
    }
    void giveHead(Strang& st) const {
        st.Rbez = Rbez;
        st.Stref = Stref;
        st.Nts = Nts;
        st.RefVon = RefVon;
        st.RefBis = RefBis;
        st.DpRef = DpRef;
    }
};

// The header texts and the basics, with the valve counts the network run finds. The
// basics are kept as the values of their record's fields, in the record's order.
struct ChangeHistory::HeadImage {
    std::array<QString, kObjTexts> Obj;
    QStringList texts;
    // texts, floats and integers each hold the basics of one type, in the order eachField visits
    // kBasics. headImage, putHead and compareHead each walk that order with one counter per
    // vector, so they stay in step only while the visiting order is the same each time.
    std::vector<float> floats;
    std::vector<qint16> integers;
    std::array<qint16, kValveSlots + 1> VAnz{};
};

namespace {

// Floats compare bit for bit: a value must come back exactly, -0 and NaN included.
template <class T> bool same(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<quint32>(a) == std::bit_cast<quint32>(b);
    else if constexpr (std::is_same_v<T, QString>)
        // Images share the texts they were taken from: the same data is the same text.
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    else
        return a == b;
}

// Whether two sections differ in what the user enters, and in anything at all.
struct Difference {
    bool input = false;
    bool any = false;
    void add(const Difference& d) {
        input = input || d.input;
        any = any || d.any;
    }
};

// Visits every section field. A differing field whose role is Input marks the difference as input;
// any other field, such as a calculated result, sets only any.
Difference compareSections(const Section& a, const Section& b) {
    Difference d;
    records::eachSectionField([&](const auto& f) {
        if (!same(f.of(a), f.of(b))) {
            d.any = true;
            if (f.about.role == records::Role::Input) d.input = true;
        }
    });
    return d;
}

// Stops looking at the first difference: most candidates differ in their name already.
bool sameSection(const Section& a, const Section& b) {
    bool equal = true;
    records::eachSectionField([&](const auto& f) {
        if (equal && !same(f.of(a), f.of(b))) equal = false;
    });
    return equal;
}

// Rbez, Stref and Nts count as input. RefVon, RefBis and DpRef set only any, so a change in them
// alone is taken into the images without making a step.
Difference compareHeads(const Strang& live, const ChangeHistory::StrangImage& img) {
    Difference d;
    if (!same(live.Rbez, img.Rbez) || live.Stref != img.Stref || live.Nts != img.Nts)
        d = {true, true};
    if (live.RefVon != img.RefVon || live.RefBis != img.RefBis || !same(live.DpRef, img.DpRef))
        d.any = true;
    return d;
}

// Serves the move check in take: a strang matches an image only when its own fields and all 51
// sections match.
bool sameStrang(const Strang& live, const ChangeHistory::StrangImage& img) {
    if (compareHeads(live, img).any) return false;
    for (int j = 0; j <= kSections; ++j)
        if (!sameSection(live.sec[j], *img.sec(j))) return false;
    return true;
}

ChangeHistory::HeadPtr headImage(const Project& p) {
    auto img = std::make_shared<ChangeHistory::HeadImage>();
    img->Obj = p.Obj;
    records::eachField(records::kBasics, [&](const auto& f) {
        using T = std::decay_t<decltype(f.of(p))>;
        if constexpr (std::is_same_v<T, QString>)
            img->texts << f.of(p);
        else if constexpr (std::is_same_v<T, float>)
            img->floats.push_back(f.of(p));
        else
            img->integers.push_back(f.of(p));
    });
    img->VAnz = p.VAnz;
    return img;
}

// t, x and n advance as fields of each type are met, reading back the vectors in the order
// headImage filled them.
void putHead(Project& p, const ChangeHistory::HeadImage& img) {
    p.Obj = img.Obj;
    int t = 0, x = 0, n = 0;
    records::eachField(records::kBasics, [&](const auto& f) {
        using T = std::decay_t<decltype(f.of(p))>;
        if constexpr (std::is_same_v<T, QString>)
            f.of(p) = img.texts[t++];
        else if constexpr (std::is_same_v<T, float>)
            f.of(p) = img.floats[x++];
        else
            f.of(p) = img.integers[n++];
    });
    p.VAnz = img.VAnz;
}

// A changed header text or basic counts as input. A change in VAnz alone sets only any, so valve
// counts from a network run are taken without a step.
Difference compareHead(const Project& p, const ChangeHistory::HeadImage& img) {
    Difference d;
    int t = 0, x = 0, n = 0;
    records::eachField(records::kBasics, [&](const auto& f) {
        using T = std::decay_t<decltype(f.of(p))>;
        bool equal;
        if constexpr (std::is_same_v<T, QString>)
            equal = f.of(p) == img.texts[t++];
        else if constexpr (std::is_same_v<T, float>)
            equal = same(f.of(p), img.floats[x++]);
        else
            equal = f.of(p) == img.integers[n++];
        if (!equal) d = {true, true};
    });
    if (p.Obj != img.Obj) d = {true, true};
    if (p.VAnz != img.VAnz) d.any = true;
    return d;
}

// Every field of the slot and of each of its kPresetRows presetting rows counts as input.
Difference compareValves(const ValveSlot& a, const ValveSlot& b) {
    Difference d;
    const auto take = [&](const auto& x, const auto& y) {
        if (!same(x, y)) d = {true, true};
    };
    records::eachField(records::kValveSlot, [&](const auto& f) { take(f.of(a), f.of(b)); });
    for (int r = 0; r < kPresetRows; ++r)
        records::eachField(records::kPresetRow,
                           [&](const auto& f) { take(f.of(a.preset[r]), f.of(b.preset[r])); });
    return d;
}

// One image for every empty section, so that a sparse project costs few images.
const ChangeHistory::SectionPtr& emptySection() {
    // Built on the first call and kept for the program run. Since sectionImage compares against
    // it, a section cleared to defaults gets this same pointer back.
    static const ChangeHistory::SectionPtr empty = std::make_shared<const Section>();
    return empty;
}

} // namespace

ChangeHistory::ChangeHistory(Session& session) : s(session) {
    reset();
}

ChangeHistory::~ChangeHistory() = default;

namespace {

// Candidates are tried in order, and the first equal one is returned; null entries and null
// pointers are skipped. Example: after a section is inserted at 3 in a strang, live section 4
// equals the old image at 3, the down candidate, and reuses it.
ChangeHistory::SectionPtr
sectionImage(const Section& x, std::initializer_list<const ChangeHistory::SectionPtr*> like) {
    // A section that moved (an insertion or deletion) is the image it had before.
    for (const ChangeHistory::SectionPtr* c : like)
        if (c && *c && sameSection(x, **c)) return *c;
    // When no candidate is equal, a section at its defaults still shares the one empty image
    // instead of getting a fresh copy.
    if (sameSection(x, *emptySection())) return emptySection();
    return std::make_shared<const Section>(x);
}

} // namespace

// Rebuilds the images of strangs 0..kStrangs and valve slots 1..kValveSlots; valves_[0] stays
// null. With saved_ and index_ both at 0, the new state counts as saved.
void ChangeHistory::reset() {
    const Project& p = s.project;
    for (int i = 0; i <= kStrangs; ++i) {
        const Strang& st = p.strang[i];
        auto img = std::make_shared<StrangImage>();
        img->takeHead(st);
        StrangImage::Sections secs;
        for (int j = 0; j <= kSections; ++j) secs[size_t(j)] = sectionImage(st.sec[j], {});
        img->secs = std::make_shared<const StrangImage::Sections>(std::move(secs));
        strangs_[i] = std::move(img);
    }
    for (int n = 1; n <= kValveSlots; ++n)
        valves_[n] = std::make_shared<const ValveSlot>(p.valve[n]);
    head_ = headImage(p);
    steps_.clear();
    index_ = 0;
    saved_ = 0;
    // noticeOf an empty step names no records, so the reset notice sets head, valves and the whole
    // strang range itself.
    ChangeNotice n = noticeOf(Step{}, ChangeNotice::Kind::Reset);
    n.head = n.valves = true;
    n.firstStrang = 1;
    n.lastStrang = kStrangs;
    Q_EMIT changed(n);
}

// The step is thrown away, but the images have moved to the project, so these values show no
// difference at the next record.
void ChangeHistory::absorb(const ChangeScope& scope) {
    bool input = false;
    take(scope, input);
}

bool ChangeHistory::record(const QString& label, const ChangeScope& scope, const void* source) {
    bool input = false;
    Step step = take(scope, input);
    // With no input changed, the images have still taken in results and valve counts, but steps_
    // and the redo steps stay as they were.
    if (!input) return false;
    step.label = label;
    // Only a single-strang scope can name its section; a range leaves section at 0.
    if (scope.firstStrang == scope.lastStrang) step.section = scope.section;
    // A new step drops the undone steps from index_ on. If the saved state was among them, no kept
    // state is the file's. Example: 5 steps, index_ 3 and saved_ 4 leave 3 steps and saved_ kNone.
    steps_.resize(index_);
    if (saved_ != kNone && saved_ > index_) saved_ = kNone;
    steps_.push_back(std::move(step));
    ++index_;
    // dropOldest may erase from the front, but it lowers index_ with it, so index_ - 1 still names
    // the step just pushed.
    dropOldest();
    s.Changed = true;
    ChangeNotice n = noticeOf(steps_[index_ - 1], ChangeNotice::Kind::Edit);
    n.source = source;
    Q_EMIT changed(n);
    return true;
}

ChangeHistory::Step ChangeHistory::take(const ChangeScope& scope, bool& inputChanged) {
    const Project& p = s.project;
    Step step;
    Difference all;

    // The strangs, with the project slot in strang 0 always looked at: it says whether the
    // network's results still hold.
    const auto lookAt = [&](int i, int only) {
        // only is 0 for a range, a section number for one section of a single strang, and -1 for
        // strang 0's project slot alone.
        const Strang& live = p.strang[i];
        const StrangPtr& old = strangs_[i];
        Difference d = compareHeads(live, *old);
        // A strang that moved (a strang inserted or deleted before it) is the image it had;
        // its own name and counts tell at once whether it may have.
        if (d.any && only == 0)
            for (int k : {i + 1, i - 1})
                if (k >= 1 && k <= kStrangs && !compareHeads(live, *strangs_[k]).any &&
                    sameStrang(live, *strangs_[k])) {
                    // The moved strang takes the neighbour's image whole as its after image.
                    // strangs_ still holds the old images here, because they are replaced only at
                    // the end of take, so later strangs compare against their neighbours' old
                    // images too.
                    all.add(d);
                    step.strangs.push_back({qint16(i), {old, strangs_[k]}});
                    return;
                }
        // Sections not looked at keep a zero Difference and so keep their old pointer below.
        std::array<Difference, kSections + 1> secs{};
        for (int j = 0; j <= kSections; ++j) {
            if (only != 0 && j != 0 && j != only) continue; // -1: the strang's own slot only
            secs[j] = compareSections(live.sec[j], *old->sec(j));
            d.add(secs[j]);
        }
        if (!d.any) return;
        all.add(d);
        auto img = std::make_shared<StrangImage>(*old);
        img->takeHead(live);
        StrangImage::Sections secsNew = *old->secs;
        for (int j = 0; j <= kSections; ++j) {
            if (!secs[j].any) continue;
            // Candidates for a moved section: the same slot in the next and previous strang (a
            // strang inserted or deleted before it) and the neighbouring slots of this strang (a
            // section inserted or deleted before it). prev exists only from strang 2 on.
            const SectionPtr* next = i < kStrangs ? &strangs_[i + 1]->sec(j) : nullptr;
            const SectionPtr* prev = i > 1 ? &strangs_[i - 1]->sec(j) : nullptr;
            const SectionPtr* up = j < kSections ? &old->sec(j + 1) : nullptr;
            const SectionPtr* down = j > 0 ? &old->sec(j - 1) : nullptr;
            secsNew[size_t(j)] = sectionImage(live.sec[j], {next, prev, up, down});
        }
        // The same section images as an image at hand (its own, or a neighbour's that moved
        // here): that array is shared.
        img->secs.reset();
        // Comparing arrays of shared_ptr compares pointers, so each candidate costs 51 pointer
        // comparisons, not a walk over sections. Indices outside 0..kStrangs are skipped.
        for (int k : {i, i + 1, i - 1})
            if (k >= 0 && k <= kStrangs && *strangs_[k]->secs == secsNew) {
                img->secs = strangs_[k]->secs;
                break;
            }
        if (!img->secs) img->secs = std::make_shared<const StrangImage::Sections>(secsNew);
        step.strangs.push_back({qint16(i), {old, std::move(img)}});
    };
    // Clamped to strangs 1..kStrangs. A scope naming no strangs (last < first) runs no iteration
    // here but still checks strang 0 below.
    for (int i = std::max<int>(scope.firstStrang, 1);
         i <= std::min<int>(scope.lastStrang, kStrangs); ++i)
        lookAt(i, scope.firstStrang == scope.lastStrang ? scope.section : 0);
    lookAt(0, -1);

    // Only slots that differ enter the step, each with its old image and a fresh copy of the live
    // slot.
    if (scope.valves) {
        for (int n = 1; n <= kValveSlots; ++n) {
            const Difference d = compareValves(p.valve[n], *valves_[n]);
            if (!d.any) continue;
            all.add(d);
            step.valves.push_back(
                {qint16(n), {valves_[n], std::make_shared<const ValveSlot>(p.valve[n])}});
        }
    }
    if (scope.head || scope.valves || !step.strangs.empty()) {
        // The valve counts come with any network run; the header and basics only with the
        // forms that edit them.
        const Difference d = compareHead(p, *head_);
        // Without scope.head, only a difference without input, such as the valve counts, is taken.
        // A changed header or basic then stays unequal to head_ until a record whose scope has
        // head.
        if (d.any && (scope.head || !d.input)) {
            all.add(d);
            step.head = {head_, headImage(p)};
        }
    }

    // The images follow the project either way; only a change of an input is a step.
    for (const auto& [i, images] : step.strangs) strangs_[i] = images.second;
    for (const auto& [n, images] : step.valves) valves_[n] = images.second;
    // head.second is null unless the step carries a head pair.
    if (step.head.second) head_ = step.head.second;
    inputChanged = all.input;
    return step;
}

void ChangeHistory::markSaved() {
    saved_ = index_;
    Q_EMIT changed(noticeOf(Step{}, ChangeNotice::Kind::Saved));
}

// kNone matches no index, so after undo or redo the project still counts as changed.
void ChangeHistory::markUnsaved() {
    saved_ = kNone;
    s.Changed = true;
    Q_EMIT changed(noticeOf(Step{}, ChangeNotice::Kind::Saved));
}

// forward picks the after images (redo), otherwise the before images (undo). These also become the
// current images, so the next take compares against this state.
void ChangeHistory::apply(const Step& step, bool forward) {
    Project& p = s.project;
    for (const auto& [i, images] : step.strangs) {
        const StrangPtr& img = forward ? images.second : images.first;
        Strang& st = p.strang[i];
        img->giveHead(st);
        for (int j = 0; j <= kSections; ++j)
            if (!sameSection(st.sec[j], *img->sec(j))) st.sec[j] = *img->sec(j);
        strangs_[i] = img;
    }
    for (const auto& [n, images] : step.valves) {
        const ValvePtr& img = forward ? images.second : images.first;
        p.valve[n] = *img;
        valves_[n] = img;
    }
    // take sets both images of the head pair together, so a non-null first means the step has one.
    if (step.head.first) {
        const HeadPtr& img = forward ? step.head.second : step.head.first;
        putHead(p, *img);
        head_ = img;
    }
}

bool ChangeHistory::undo() {
    if (!canUndo()) return false;
    // index_ is one past the last done step, so undo applies steps_[index_ - 1] backward. Example:
    // saved_ 2 and index_ 3 give index_ 2, counted as unchanged.
    --index_;
    apply(steps_[index_], false);
    s.Changed = index_ != saved_;
    Q_EMIT changed(noticeOf(steps_[index_], ChangeNotice::Kind::Undo));
    return true;
}

bool ChangeHistory::redo() {
    if (!canRedo()) return false;
    // redo applies the step at index_ forward, then moves past it.
    apply(steps_[index_], true);
    ++index_;
    s.Changed = index_ != saved_;
    Q_EMIT changed(noticeOf(steps_[index_ - 1], ChangeNotice::Kind::Redo));
    return true;
}

// The range spans the lowest and highest strang the step touched, with strang 0 left out; the
// first strang replaces the empty range 0..-1. Example: strangs 7 and 3 give 3..7, so touches
// counts the strangs between them too.
ChangeNotice ChangeHistory::noticeOf(const Step& step, ChangeNotice::Kind kind) const {
    ChangeNotice n;
    n.kind = kind;
    n.head = step.head.first != nullptr;
    n.valves = !step.valves.empty();
    for (const auto& [i, images] : step.strangs) {
        if (i == 0) continue;
        if (n.lastStrang < n.firstStrang) n.firstStrang = n.lastStrang = i;
        n.firstStrang = std::min(n.firstStrang, i);
        n.lastStrang = std::max(n.lastStrang, i);
    }
    n.section = step.section;
    return n;
}

void ChangeHistory::setLimit(std::size_t steps) {
    // At least one step is kept; a smaller limit drops the oldest steps at once.
    limit_ = std::max<std::size_t>(steps, 1);
    dropOldest();
}

// Each erase shifts the positions by one, so index_ and saved_ follow. A saved state at 0 was the
// state before the erased step and leaves as kNone. Example: limit 2, three steps, index_ 3 and
// saved_ 1 give index_ 2 and saved_ 0.
void ChangeHistory::dropOldest() {
    while (steps_.size() > limit_) {
        steps_.erase(steps_.begin());
        if (index_ > 0) --index_;
        saved_ = saved_ == kNone || saved_ == 0 ? kNone : saved_ - 1;
    }
}

std::size_t ChangeHistory::memoryUse() const {
    // Images of the present project are not the history's cost; what only steps hold is.
    std::unordered_set<const void*> seen;
    // The present images go into seen first, so step images that are also current are skipped.
    // Each further image, section array or section is counted once, however many steps share it.
    for (const StrangPtr& st : strangs_) {
        seen.insert(st.get());
        seen.insert(st->secs.get());
        for (const SectionPtr& x : *st->secs) seen.insert(x.get());
    }
    for (const ValvePtr& v : valves_)
        if (v) seen.insert(v.get());
    seen.insert(head_.get());
    // QString capacity counts UTF-16 code units of two bytes each.
    const auto text = [](const QString& t) { return std::size_t(t.capacity()) * 2; };
    const auto sectionBytes = [&](const Section& x) {
        std::size_t b = sizeof(Section) + 32;
        for (const QString* t : {&x.Tsbez, &x.Tsbem, &x.Pte, &x.Flow, &x.Ve}) b += text(*t);
        for (const ZetaItem& z : x.zeta) b += text(z.Zetxt);
        return b;
    };
    std::size_t bytes = 0;
    for (const Step& st : steps_) {
        bytes += sizeof(Step) + text(st.label);
        bytes += st.strangs.capacity() * sizeof(st.strangs[0]);
        bytes += st.valves.capacity() * sizeof(st.valves[0]);
        for (const auto& [i, images] : st.strangs)
            for (const StrangPtr& img : {images.first, images.second}) {
                if (!seen.insert(img.get()).second) continue;
                bytes += sizeof(StrangImage) + 32 + text(img->Rbez);
                if (seen.insert(img->secs.get()).second)
                    bytes += sizeof(StrangImage::Sections) + 32;
                for (const SectionPtr& x : *img->secs)
                    if (seen.insert(x.get()).second) bytes += sectionBytes(*x);
            }
        for (const auto& [n, images] : st.valves)
            for (const ValvePtr& img : {images.first, images.second})
                if (seen.insert(img.get()).second) bytes += sizeof(ValveSlot) + 32;
        for (const HeadPtr& img : {st.head.first, st.head.second})
            if (img && seen.insert(img.get()).second)
                bytes += sizeof(HeadImage) + 32 + std::size_t(img->texts.size()) * 16;
    }
    return bytes;
}

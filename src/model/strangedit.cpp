#include "strangedit.h"

#include "project.h"
#include "records.h"

#include <algorithm>

namespace {

int countOf(const Strang& st) {
    return std::clamp<int>(st.Nts, 0, kSections);
}

// Strangs move as a whole; a reference number names the strang it pointed at before the
// move, so it is mapped to where that strang went. (Finding the reference again by its name
// would pick the first strang of the same name, which need not be the one meant, and an
// unnamed reference strang could not be found at all.)
template <class Map> void followReferences(Project& p, Map newNumber) {
    for (int i = 1; i <= kStrangs; ++i) {
        qint16& r = p.strang[i].Stref;
        if (r >= 1 && r <= kStrangs) r = static_cast<qint16>(newNumber(r));
    }
}

} // namespace

// The fields the file holds: every one but the point-balance flag.
void clearSection(Section& x) {
    records::clearFields(records::kSection, x);
}

void copySection(Section& to, const Section& from) {
    records::copyFields(records::kSection, to, from);
}

void ClearStrang(Project& p, int i) {
    Strang& st = p.strang[i];
    for (Section& x : st.sec) clearSection(x);
    const float dpRef = st.DpRef; // stays until the next calculation sets it
    records::clearFields(records::kStrang, st);
    st.Nts = 0;
    st.DpRef = dpRef;
}

void CopyStrang(Project& p, int from, int to) {
    const Strang& a = p.strang[from];
    Strang& b = p.strang[to];
    const int count = countOf(a);
    for (int j = 0; j <= count; ++j)
        records::copyFields(records::kSection, b.sec[j], a.sec[j], /*inputsOnly=*/true);
    b.Stref = a.Stref;
    b.Nts = a.Nts;
    b.Rbez = a.Rbez;
}

void insertStrang(Project& p, int k) {
    if (k < 1 || k > kStrangs) return;
    ClearStrang(p, kStrangs);
    for (int n = kStrangs; n >= k + 1; --n) {
        CopyStrang(p, n - 1, n);
        ClearStrang(p, n - 1);
    }
    // A reference to the free strang 120 keeps its number: that strang had nowhere to go.
    followReferences(p, [k](int r) { return r >= k && r < kStrangs ? r + 1 : r; });
}

void deleteStrang(Project& p, int k) {
    if (k < 1 || k > kStrangs) return;
    for (int n = k; n <= kStrangs - 1; ++n) {
        ClearStrang(p, n);
        CopyStrang(p, n + 1, n);
    }
    ClearStrang(p, kStrangs);
    followReferences(p, [k](int r) { return r == k ? 0 : r > k ? r - 1 : r; });
}

bool insertSectionAt(Project& p, int s, int k, SectionMark& mark) {
    Strang& st = p.strang[s];
    const int count = countOf(st);
    if (count >= kSections || k < 1 || k > count + 1) return false;
    for (int n = kSections; n >= k + 1; --n) copySection(st.sec[n], st.sec[n - 1]);
    // The marked section has moved up with the others; one that was pushed off the end
    // (an empty slot beyond the count) leaves nothing to copy.
    if (mark.strang == s && mark.section > k) ++mark.section;
    const bool marked = mark.strang >= 1 && mark.strang <= kStrangs && mark.section >= 1 &&
                        mark.section <= kSections;
    Section& x = st.sec[k];
    if (marked) {
        copySection(x, p.strang[mark.strang].sec[mark.section]);
        x.Pte.clear();
        x.Ve.clear();
        x.Ok = false;
    } else {
        clearSection(x);
        x.Tsbez = QStringLiteral(">");
    }
    mark = SectionMark{};
    st.Nts = static_cast<qint16>(count + 1);
    return true;
}

bool deleteSection(Project& p, int s, int k, SectionMark& mark) {
    Strang& st = p.strang[s];
    const int count = countOf(st);
    if (k < 1 || k > count) return false;
    if (k == 1) st.sec[0].Pte = st.sec[1].Pte;
    for (int n = k; n <= kSections - 1; ++n) copySection(st.sec[n], st.sec[n + 1]);
    clearSection(st.sec[kSections]);
    if (mark.strang == s) {
        if (mark.section == k)
            mark = SectionMark{};
        else if (mark.section > k)
            --mark.section;
    }
    st.Nts = static_cast<qint16>(count - 1);
    return true;
}

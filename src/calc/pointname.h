#pragma once

#include <QString>
#include <array>

namespace calc {

// Point names are compared exactly, character by character. They have at most four
// characters, and the network calculation compares them some million times: an inline
// comparison is several times faster than QString's general one here.
inline bool samePoint(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    if (pa == pb) return true; // shared copies
    for (qsizetype k = 0; k < n; ++k)
        if (pa[k] != pb[k]) return false;
    return true;
}

// A point name packed for many comparisons against each other: names of up to four
// characters compare as one integer, longer ones (invalid, but compared all the same)
// through their text.
struct PointKey {
    const QString* text = nullptr;
    qsizetype size = 0;
    quint64 bits = 0;

    PointKey() = default;
    explicit PointKey(const QString& t) : text(&t), size(t.size()) {
        if (size > 4) return;
        for (qsizetype k = 0; k < size; ++k) bits |= quint64(t[k].unicode()) << (16 * k);
    }
    bool operator==(const PointKey& o) const {
        return size == o.size && (size <= 4 ? bits == o.bits : samePoint(*text, *o.text));
    }
};

// A set of at most 51 packed point names (of up to four characters), open addressing.
class PointSet {
  public:
    void insert(const PointKey& k) {
        const size_t h = find(k);
        slots_[h] = {k.bits, k.size};
        used_[h / 64] |= quint64(1) << (h % 64);
    }
    bool contains(const PointKey& k) const { return used(find(k)); }

  private:
    struct Slot {
        quint64 bits;
        qsizetype size;
    };
    bool used(size_t h) const { return (used_[h / 64] >> (h % 64)) & 1; }
    // The slot holding k, or the free slot where it belongs.
    size_t find(const PointKey& k) const {
        // Names differ in few bits (consecutive labels): mixed well before taking seven.
        quint64 m = k.bits ^ quint64(k.size);
        m = (m ^ (m >> 33)) * 0xFF51AFD7ED558CCDull;
        size_t h = size_t((m ^ (m >> 33)) & (kSlots - 1));
        while (used(h) && (slots_[h].bits != k.bits || slots_[h].size != k.size))
            h = (h + 1) % kSlots;
        return h;
    }
    static constexpr size_t kSlots = 128;
    // Only slots marked used are read: a set is made for every strang of a network run, and
    // clearing all slots would cost more than the look-ups.
    std::array<quint64, kSlots / 64> used_{};
    std::array<Slot, kSlots> slots_;
};

} // namespace calc

/*
 * Gives Project its own allocation. On Linux without an address sanitizer, it maps anonymous
 * memory and keeps a part that starts on a 2 MiB boundary; elsewhere it uses the global allocator.
 * It also converts a valve between ValveSlot and the editor's ValveBuffer field by field,
 * presetting rows included.
 */
#include "project.h"

#include <new>

// A sanitizer build takes the ordinary allocator, which guards a project's ends.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVEX_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KALVEX_ADDRESS_SANITIZER
#endif

#if defined(__linux__) && !defined(KALVEX_ADDRESS_SANITIZER)
#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

// Rounds up to a multiple of 4096: 5000 gives 8192. Both operator new and operator delete use it,
// so both reach the same length.
std::size_t mappedLength(std::size_t size) {
    return (size + 4095) & ~std::size_t(4095);
}

} // namespace

void* Project::operator new(std::size_t size) {
    // A region aligned to a large page, so that the kernel can back it with one.
    const std::size_t length = mappedLength(size);
    // Mapping kLargePage more than needed leaves room for an aligned start. The unaligned head and
    // the tail past start + length are then unmapped. Example: first at 0x201000 gives start
    // 0x400000, and 0x1FF000 bytes before it are unmapped.
    void* raw = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (first + kLargePage - 1) & ~(kLargePage - 1);
    if (start > first) munmap(raw, start - first);
    const std::uintptr_t end = first + length + kLargePage;
    if (end > start + length) munmap(reinterpret_cast<void*>(start + length), end - start - length);
    void* p = reinterpret_cast<void*>(start);
    madvise(p, length, MADV_HUGEPAGE); // a hint: without large pages it is ordinary memory
    return p;
}

void Project::operator delete(void* p, std::size_t size) {
    // Unmaps exactly what operator new kept: length bytes from the aligned start.
    munmap(p, mappedLength(size));
}

#else

void* Project::operator new(std::size_t size) {
    return ::operator new(size);
}

void Project::operator delete(void* p, std::size_t) {
    ::operator delete(p);
}

#endif

ValveBuffer bufferOf(const ValveSlot& v) {
    ValveBuffer b;
    b.Fab = v.Vfab;
    b.Kvs = v.Vkvs;
    b.KvRho0 = v.Vrho0;
    b.KvDp0 = v.Vdp0;
    b.StgrV = v.Vtyp;
    for (int r = 0; r < kPresetRows; ++r) {
        b.Mkv[r] = v.preset[r].VeKv;
        b.Ein[r] = v.preset[r].VeTxt;
    }
    return b;
}

// The inverse of bufferOf: every ValveSlot field and every presetting row goes back under its slot
// name.
ValveSlot slotOf(const ValveBuffer& b) {
    ValveSlot v;
    v.Vfab = b.Fab;
    v.Vkvs = b.Kvs;
    v.Vrho0 = b.KvRho0;
    v.Vdp0 = b.KvDp0;
    v.Vtyp = b.StgrV;
    for (int r = 0; r < kPresetRows; ++r) {
        v.preset[r].VeKv = b.Mkv[r];
        v.preset[r].VeTxt = b.Ein[r];
    }
    return v;
}

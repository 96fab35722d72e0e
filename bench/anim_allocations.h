#pragma once
// Counts every heap allocation of the program that includes this (once), so a steady frame can
// be shown to make none. Replacement allocation functions must not be inline: include it in one file.
#include <atomic>
#include <cstdlib>
#include <new>

namespace AnimBench {
inline std::atomic<long long> allocations{0};

[[gnu::noinline]] inline void* Allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] inline void Release(void* p) noexcept { std::free(p); }
}  // namespace AnimBench

void* operator new(std::size_t size) { return AnimBench::Allocate(size); }
void* operator new[](std::size_t size) { return AnimBench::Allocate(size); }
void operator delete(void* p) noexcept { AnimBench::Release(p); }
void operator delete[](void* p) noexcept { AnimBench::Release(p); }
void operator delete(void* p, std::size_t) noexcept { AnimBench::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { AnimBench::Release(p); }

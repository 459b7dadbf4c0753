// failing_alloc.h - an allocator that fails the k-th allocation on request,
// for out-of-memory tests.
//
// A test program links with -Wl,--wrap=malloc -Wl,--wrap=calloc
// -Wl,--wrap=free, so that every malloc, calloc and free of its objects and
// of the libraries linked statically into it comes here, and includes this
// header in exactly one of its sources.
#ifndef TARNQUILL_TEST_FAILING_ALLOC_H
#define TARNQUILL_TEST_FAILING_ALLOC_H

#include <cstddef>

extern "C" {
void *__real_malloc(size_t n);
void *__real_calloc(size_t n, size_t size);
void __real_free(void *p);
}

namespace failing_alloc {

inline long fail_at = 0;     // the allocation to fail, counted from arm(); 0: none
inline long since_armed = 0; // allocations since arm()
inline long allocations = 0; // every allocation, for measuring
inline long outstanding = 0; // obtained and not yet released

// Fails the k-th allocation from now (k >= 1); k = 0 fails none.
inline void arm(long k) {
    since_armed = 0;
    fail_at = k;
}

inline void disarm() {
    fail_at = 0;
}

inline bool fail_now() {
    allocations++;
    return fail_at != 0 && ++since_armed == fail_at;
}

inline void *counted(void *p) {
    if (p) outstanding++;
    return p;
}

} // namespace failing_alloc

extern "C" {
void *__wrap_malloc(size_t n) {
    using namespace failing_alloc;
    return fail_now() ? nullptr : counted(__real_malloc(n));
}
void *__wrap_calloc(size_t n, size_t size) {
    using namespace failing_alloc;
    return fail_now() ? nullptr : counted(__real_calloc(n, size));
}
void __wrap_free(void *p) {
    if (p) failing_alloc::outstanding--;
    __real_free(p);
}
}

#endif

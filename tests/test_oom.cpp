// Running out of memory: every allocation of every creator is made to fail
// in turn.  The creator must return null (initscr: end the program with
// status 1) having released everything it obtained.

#include "screen.h"

#include <cstdlib>

// The linker sends the program's malloc, calloc and free here (--wrap).
extern "C" {
void *__real_malloc(size_t n);
void *__real_calloc(size_t n, size_t size);
void __real_free(void *p);
}

namespace {

long fail_at = 0; // the allocation to fail, counted from 1; 0: none
long allocations = 0;
long outstanding = 0;

void *counted(void *p) {
    if (p) outstanding++;
    return p;
}

bool fail_now() {
    return fail_at != 0 && ++allocations == fail_at;
}

} // namespace

extern "C" {
void *__wrap_malloc(size_t n) {
    return fail_now() ? nullptr : counted(__real_malloc(n));
}
void *__wrap_calloc(size_t n, size_t size) {
    return fail_now() ? nullptr : counted(__real_calloc(n, size));
}
void __wrap_free(void *p) {
    if (p) outstanding--;
    __real_free(p);
}
}

namespace {

using tqtest::Screen;

// Runs make() with its k-th allocation failing, for every k until it
// succeeds; returns how many allocations a success took.
template <class Make> long fail_each(Make make) {
    for (long k = 1;; k++) {
        long before = outstanding;
        allocations = 0;
        fail_at = k;
        WINDOW *w = make();
        fail_at = 0;
        if (w) {
            delwin(w);
            EXPECT_EQ(outstanding, before);
            return k - 1;
        }
        EXPECT_EQ(outstanding, before) << "allocation " << k << " failed: something leaked";
    }
}

class OutOfMemory : public Screen {};

TEST_F(OutOfMemory, NewwinReleasesEverythingAtEveryFailure) {
    for (int16_t lines : {1, 3, 25}) {
        long made = fail_each([lines] { return newwin(lines, 10, 0, 0); });
        EXPECT_EQ(made, lines + 4); // record, line table, two change arrays, rows
    }
}

TEST_F(OutOfMemory, SubwinReleasesEverythingAtEveryFailure) {
    WINDOW *parent = newwin(10, 10, 2, 2);
    long made = fail_each([parent] { return subwin(parent, 5, 5, 3, 3); });
    EXPECT_EQ(made, 4); // record, line table, two change arrays
    delwin(parent);
}

TEST(OutOfMemoryDeathTest, InitscrEndsTheProgramWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const long needed = 3 * (25 + 4);
    for (long k = 1; k <= needed; k++) {
        EXPECT_EXIT(
            {
                emu_reset(25, 80);
                LINES = COLS = 0;
                fail_at = k;
                allocations = 0;
                initscr();
                std::_Exit(0); // not reached when an allocation failed
            },
            ::testing::ExitedWithCode(1), "")
            << "allocation " << k;
    }
    emu_reset(25, 80);
    LINES = COLS = 0;
    allocations = 0;
    fail_at = needed + 1;
    EXPECT_EQ(initscr(), OK);
    fail_at = 0;
    endwin();
}

} // namespace

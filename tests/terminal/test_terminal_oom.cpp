// test_terminal_oom.cpp - the terminal port when memory runs out: a frame larger than the
// port's fixed block, built while every allocation fails, still reaches the terminal whole
// and right (written in several pieces inside one synchronized output), and the program goes
// on. malloc and realloc are wrapped (linker --wrap) and operator new is replaced, so that
// no allocation of the port can succeed while the test says so.
#include "harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

extern "C" {
void *__real_malloc(size_t n);
void *__real_realloc(void *p, size_t n);
}

namespace {
bool failing = false;
long refused = 0; // allocations refused while failing
} // namespace

extern "C" void *__wrap_malloc(size_t n) {
    if (failing) {
        refused++;
        return nullptr;
    }
    return __real_malloc(n);
}
extern "C" void *__wrap_realloc(void *p, size_t n) {
    if (failing) {
        refused++;
        return nullptr;
    }
    return __real_realloc(p, n);
}

// What the port would get from operator new while failing: nothing (and a C++ port would
// end in std::terminate here).
void *operator new(size_t n) {
    if (failing) {
        refused++;
        throw std::bad_alloc();
    }
    void *p = __real_malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
// What the replaced operator new gave back goes to free (g++ sees a free of memory from new:
// here it is the same allocator).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *p) noexcept {
    free(p);
}
void operator delete(void *p, size_t) noexcept {
    free(p);
}
#pragma GCC diagnostic pop

namespace {

using harness::Pair;

// Every cell of the screen in its own colour and glyph: a frame of tens of kilobytes.
void paint_everything(Pair &p, int seed) {
    for (int r = 0; r < p.rows(); r++)
        for (int c = 0; c < p.cols(); c++)
            p.put_at(r, c, 'A' + (r * 7 + c + seed) % 26, (r * 31 + c * 7 + seed) & 0x7F);
}

size_t count(const std::string &s, const std::string &what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
}

// A frame built without memory shows what the model shows, written in pieces inside one
// synchronized output; with memory the block grows and the frame is one write; without
// memory again, the grown block is kept and serves.
TEST(OutOfMemory, LargeFramesStillReachTheTerminalWhole) {
    Pair p(vt::Mode::truecolor, 43, 132);
    struct Round {
        bool memory;
        bool pieces;
    };
    const Round rounds[] = {{false, true}, {true, false}, {false, false}};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE("round " + std::to_string(i));
        paint_everything(p, i);
        harness::reset_port_writes();
        refused = 0;
        failing = !rounds[i].memory;
        io_flush();
        failing = false;
        std::string out = harness::take_output();
        EXPECT_GT(out.size(), 16384u);
        EXPECT_EQ(vt::check_bytes(out, true), "");
        p.screen().feed(out);
        EXPECT_EQ(p.compare(), "");
        EXPECT_EQ(out.rfind("\x1b[?2026h", 0), 0u) << "the frame opens synchronized output";
        EXPECT_EQ(count(out, "\x1b[?2026h"), 1u);
        EXPECT_EQ(count(out, "\x1b[?2026l"), 1u);
        EXPECT_EQ(out.substr(out.size() - 8), "\x1b[?2026l") << "and closes it at its end";
        if (rounds[i].pieces) {
            EXPECT_GT(refused, 0) << "the frame never asked for memory";
            EXPECT_GT(harness::port_writes(), 1u);
        } else {
            EXPECT_EQ(harness::port_writes(), 1u);
        }
    }
}

} // namespace

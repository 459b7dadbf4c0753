// input.cpp - the keyboard half of the terminal port (first cut: plain bytes as
// character codes; the full decoder follows in keydecode.cpp).
#include "termport.h"

#include "../cursesio.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

[[gnu::used]] static const char ident[] = "@(#)input.cpp 0.1 2026-12-20";

namespace {
int pending = -1;
uint16_t break_state = 1;

bool byte_waiting() {
    if (pending >= 0) return true;
    int fd = term::input_fd();
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return false;
    unsigned char b;
    if (read(fd, &b, 1) != 1) return false;
    if (b == 3) {
        raise(SIGINT);
        return false;
    }
    pending = b;
    return true;
}

uint16_t take_byte() {
    term::take();
    while (!byte_waiting()) {
        term::flush();
        int fd = term::input_fd();
        if (fd < 0) term::lost();
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, -1) < 0) continue;
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL) && !(p.revents & POLLIN)) term::lost();
    }
    uint16_t b = static_cast<uint16_t>(pending);
    pending = -1;
    return b;
}
} // namespace

namespace term {
void poll_input() {
    byte_waiting();
}
} // namespace term

extern "C" {
uint16_t io_getkey(void) {
    return take_byte();
}
uint16_t io_keywaiting(void) {
    term::take();
    return byte_waiting() ? 1 : 0;
}
uint16_t io_consolestatus(void) {
    return io_keywaiting();
}
uint16_t io_consoleread(void) {
    return take_byte();
}
uint16_t io_getbreak(void) {
    term::take();
    return break_state;
}
void io_setbreak(uint16_t flag) {
    term::take();
    break_state = (flag & 0xFF) ? 1 : 0;
}
}

// dostest.cpp - the DOS test programs' shared helpers (see dostest.h).

#include "dostest.h"

#include <string.h>

// Talks to DOS and the BIOS through software interrupts and to the text page through its segment,
// without the C library's streams, so the checker does not depend on the file code it may be
// testing. The log functions share one handle and two counters: log_open sets them, check and
// check_equal count and write through log_text, and log_close reports the totals and turns
// failures into the exit status.
[[gnu::used]] static const char ident[] = "@(#)dostest.cpp 1.0 2026-12-20";

namespace dostest {

// DOS sets the carry flag on failure, and AX then holds an error code instead of a handle. An
// existing file of that name is emptied.
int16_t file_create(const char *name) {
    uint16_t ax = 0x3C00;
    uint8_t failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "c"(0), "d"(name) : "memory");
    return failed ? -1 : static_cast<int16_t>(ax);
}

// DOS takes a size of 0 as an order to cut the file at the current position; for the log that is
// already its end.
void file_write(int16_t handle, const void *data, uint16_t size) {
    uint16_t ax = 0x4000;
    asm volatile("int $0x21" : "+a"(ax) : "b"(handle), "c"(size), "d"(data) : "memory");
}

void file_close(int16_t handle) {
    uint16_t ax = 0x3E00;
    asm volatile("int $0x21" : "+a"(ax) : "b"(handle));
}

namespace {
// Two bytes per cell: row 1, column 2 is at (80 + 2) * 2 = 164.
uint32_t page_offset(int row, int col) {
    return static_cast<uint32_t>((row * 80 + col) * 2);
}
} // namespace

uint16_t page_cell(int row, int col) {
    uint16_t cell;
    // The output register is written before the offset is read, so "=&r" must keep the two apart.
    asm volatile("movw $0xB800, %w0\n\t"
                 "movw %w0, %%fs\n\t"
                 "movw %%fs:(%1), %w0"
                 : "=&r"(cell)
                 : "r"(page_offset(row, col))
                 : "memory");
    return cell;
}

void page_set_cell(int row, int col, uint16_t cell) {
    uint16_t seg = 0xB800;
    asm volatile("movw %w0, %%fs\n\t"
                 "movw %w1, %%fs:(%2)"
                 :
                 : "r"(seg), "r"(cell), "r"(page_offset(row, col))
                 : "memory");
}

Cursor cursor() {
    uint16_t ax = 0x0300, cx, dx;
    asm volatile("int $0x10" : "+a"(ax), "=c"(cx), "=d"(dx) : "b"(0));
    return Cursor{static_cast<uint8_t>(dx >> 8), static_cast<uint8_t>(dx), cx};
}

void set_cursor(int row, int col, uint16_t shape) {
    uint16_t ax = 0x0200;
    // DH is the row and DL the column: row 12, column 30 gives 0C1Eh.
    asm volatile("int $0x10"
                 : "+a"(ax)
                 : "b"(0), "d"(static_cast<uint16_t>((row & 0xFF) << 8 | (col & 0xFF))));
    ax = 0x0100;
    asm volatile("int $0x10" : "+a"(ax) : "c"(shape));
}

bool store_key(uint16_t word) {
    uint16_t ax = 0x0500;
    asm volatile("int $0x16" : "+a"(ax) : "c"(word));
    return (ax & 0xFF) == 0;
}

// Function 01h only looks and sets the zero flag when nothing waits. Function 00h would wait for a
// key, so it is called only once one is known to be there.
void drop_keys() {
    for (;;) {
        uint16_t ax = 0x0100;
        uint8_t none;
        asm volatile("int $0x16" : "=@ccz"(none), "+a"(ax));
        if (none) return;
        ax = 0x0000;
        asm volatile("int $0x16" : "+a"(ax));
    }
}

void fresh_machine() {
    // AL = 0 blanks the whole window, here (0, 0) to row 18h, column 4Fh, with attribute 07h. EBP
    // is saved by hand because some BIOSes lose BP when scrolling.
    uint16_t ax = 0x0600;
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(ax)
                 : "b"(0x0700), "c"(0), "d"(0x184F));
    set_cursor(0, 0, 0x0607);
    ax = 0x3301;
    asm volatile("int $0x21" : "+a"(ax) : "d"(0));
    drop_keys();
}

namespace {
// -1 means no log is open: log_text then drops its text, while checks are still counted.
int16_t log_handle = -1;
long checks, failures;
} // namespace

void log_open(const char *name) {
    log_handle = file_create(name);
    checks = failures = 0;
}

void log_text(const char *text) {
    if (log_handle >= 0) file_write(log_handle, text, static_cast<uint16_t>(strlen(text)));
}

void log_number(long value) {
    // Just enough for "-2147483648", 11 characters, and the NUL.
    char buf[12];
    char *p = buf + sizeof buf;
    *--p = 0;
    // Negated as unsigned, because the lowest long has no positive counterpart.
    unsigned long v = value < 0 ? 0UL - static_cast<unsigned long>(value) : value;
    do *--p = static_cast<char>('0' + v % 10);
    while (v /= 10);
    if (value < 0) *--p = '-';
    log_text(p);
}

void log_figure(const char *name, long value) {
    log_text(name);
    log_text(" ");
    log_number(value);
    log_text("\r\n");
}

void log_hex(uint32_t value) {
    char buf[12] = "0x";
    int n = 2;
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
        int d = value >> shift & 15;
        // Leading zeros are skipped, but the last digit is always written, so 0 gives "0x0" and
        // 2A0h gives "0x2A0".
        if (d || started || shift == 0) {
            buf[n++] = "0123456789ABCDEF"[d];
            started = true;
        }
    }
    buf[n] = 0;
    log_text(buf);
}

bool check(bool ok, const char *what) {
    checks++;
    if (!ok) failures++;
    log_text(ok ? "ok - " : "not ok - ");
    log_text(what);
    log_text("\r\n");
    return ok;
}

bool check_equal(long got, long expected, const char *what) {
    checks++;
    bool ok = got == expected;
    if (!ok) failures++;
    log_text(ok ? "ok - " : "not ok - ");
    log_text(what);
    if (!ok) {
        log_text(": got ");
        // Both values are shown as 32-bit patterns, so -1 appears as 0xFFFFFFFF.
        log_hex(static_cast<uint32_t>(got));
        log_text(", expected ");
        log_hex(static_cast<uint32_t>(expected));
    }
    log_text("\r\n");
    return ok;
}

int log_close() {
    log_text("end: ");
    log_number(checks);
    log_text(" checks, ");
    log_number(failures);
    log_text(" failed\r\n");
    if (log_handle >= 0) file_close(log_handle);
    log_handle = -1;
    return failures ? 1 : 0;
}

} // namespace dostest

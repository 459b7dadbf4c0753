// typekeys.cpp - TYPEKEYS.COM: stores keystrokes in the BIOS keyboard
// buffer (int 16h function 05h) for the next program of the batch, as if
// they had been typed ahead.  The command line gives them as hexadecimal
// BIOS words, scan code high and character low: "TYPEKEYS 2D78 011B" is
// x then Escape.  Exit status 1 when a word is malformed or the buffer is
// full.

#include "dostest.h"

[[gnu::used]] static const char ident[] = "@(#)typekeys.cpp 1.0 2026-12-20";

int main() {
    // The command tail: its length at PSP offset 80h, the text from 81h.
    const uint8_t *tail = reinterpret_cast<const uint8_t *>(0x81);
    int length = *reinterpret_cast<const uint8_t *>(0x80);
    uint16_t word = 0;
    int digits = 0;
    for (int i = 0; i <= length; i++) {
        int c = i < length ? tail[i] : ' ';
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
        if (d >= 0 && digits < 4) {
            word = static_cast<uint16_t>(word << 4 | d);
            digits++;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (digits == 4 && !dostest::store_key(word)) return 1;
            if (digits != 0 && digits != 4) return 1;
            word = 0;
            digits = 0;
        } else {
            return 1;
        }
    }
    return 0;
}

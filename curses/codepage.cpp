// codepage.cpp - code page 437 and Unicode for the library's modules: the lookups of
// port/cp437.h out of line, so that a program carries one copy of their tables, whichever of
// the modules that need them (UTF-8 text, the wide characters) it links.

#include "cursesp.h"

#include "../port/cp437.h"

[[gnu::used]] static const char ident[] = "@(#)codepage.cpp 1.0 2026-12-20";

namespace tarnquill {

int code_nearest(uint32_t cp) {
    return cp437_nearest(cp);
}

int code_compose(int code, uint32_t mark) {
    return cp437_compose(code, mark);
}

uint32_t code_glyph(int code) {
    return cp437_glyph[code & 0xFF];
}

} // namespace tarnquill

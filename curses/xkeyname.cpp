// xkeyname.cpp - the X/Open profile's names of keys and characters:
// keyname and unctrl, in a module of their own so that a program that reads
// keys without naming them carries no table of names.  The names are in one
// static buffer, which the next call overwrites.

#include "xopenp.h"

[[gnu::used]] static const char ident[] = "@(#)xkeyname.cpp 1.0 2027-01-10";

using namespace tarnquill;
using namespace tarnquill::xo;

namespace {

// The names of the key codes from KEY_DL on, in order of code.
constexpr const char *editing_names[] = {
    "KEY_DL",        "KEY_IL",       "KEY_DC",       "KEY_IC",       "KEY_EIC",
    "KEY_CLEAR",     "KEY_EOS",      "KEY_EOL",      "KEY_SF",       "KEY_SR",
    "KEY_NPAGE",     "KEY_PPAGE",    "KEY_STAB",     "KEY_CTAB",     "KEY_CATAB",
    "KEY_ENTER",     "KEY_SRESET",   "KEY_RESET",    "KEY_PRINT",    "KEY_LL",
    "KEY_A1",        "KEY_A3",       "KEY_B2",       "KEY_C1",       "KEY_C3",
    "KEY_BTAB",      "KEY_BEG",      "KEY_CANCEL",   "KEY_CLOSE",    "KEY_COMMAND",
    "KEY_COPY",      "KEY_CREATE",   "KEY_END",      "KEY_EXIT",     "KEY_FIND",
    "KEY_HELP",      "KEY_MARK",     "KEY_MESSAGE",  "KEY_MOVE",     "KEY_NEXT",
    "KEY_OPEN",      "KEY_OPTIONS",  "KEY_PREVIOUS", "KEY_REDO",     "KEY_REFERENCE",
    "KEY_REFRESH",   "KEY_REPLACE",  "KEY_RESTART",  "KEY_RESUME",   "KEY_SAVE",
    "KEY_SBEG",      "KEY_SCANCEL",  "KEY_SCOMMAND", "KEY_SCOPY",    "KEY_SCREATE",
    "KEY_SDC",       "KEY_SDL",      "KEY_SELECT",   "KEY_SEND",     "KEY_SEOL",
    "KEY_SEXIT",     "KEY_SFIND",    "KEY_SHELP",    "KEY_SHOME",    "KEY_SIC",
    "KEY_SLEFT",     "KEY_SMESSAGE", "KEY_SMOVE",    "KEY_SNEXT",    "KEY_SOPTIONS",
    "KEY_SPREVIOUS", "KEY_SPRINT",   "KEY_SREDO",    "KEY_SREPLACE", "KEY_SRIGHT",
    "KEY_SRSUME",    "KEY_SSAVE",    "KEY_SSUSPEND", "KEY_SUNDO",    "KEY_SUSPEND",
    "KEY_UNDO",      "KEY_MOUSE",    "KEY_RESIZE"};
static_assert(sizeof editing_names / sizeof editing_names[0] == KEY_RESIZE - KEY_DL + 1);
constexpr const char *cursor_names[] = {"KEY_BREAK", "KEY_DOWN", "KEY_UP",       "KEY_LEFT",
                                        "KEY_RIGHT", "KEY_HOME", "KEY_BACKSPACE"};

char name_buf[12];

// text, then the number n (0 to 999) and a closing parenthesis when n >= 0.
const char *name_of(const char *text, int n) {
    int i = 0;
    for (; text[i]; i++) name_buf[i] = text[i];
    if (n >= 0) {
        if (n >= 100) name_buf[i++] = static_cast<char>('0' + n / 100);
        if (n >= 10) name_buf[i++] = static_cast<char>('0' + n / 10 % 10);
        name_buf[i++] = static_cast<char>('0' + n % 10);
        name_buf[i++] = ')';
    }
    name_buf[i] = '\0';
    return name_buf;
}

} // namespace

// A character as it shows: itself, ^X for a control character, ^? for DEL.
const char *unctrl(chtype c) {
    unsigned ch = c & A_CHARTEXT;
    if (ch < 32) {
        char t[3] = {'^', static_cast<char>(ch + 64), '\0'};
        return name_of(t, -1);
    }
    if (ch == 127) return name_of("^?", -1);
    char t[2] = {static_cast<char>(ch), '\0'};
    return name_of(t, -1);
}

const char *keyname(int c) {
    if (c >= 0 && c < 256) return unctrl(static_cast<chtype>(c));
    if (c >= KEY_BREAK && c < KEY_F0) return cursor_names[c - KEY_BREAK];
    if (c >= KEY_F0 && c < KEY_DL) return name_of("KEY_F(", c - KEY_F0);
    if (c >= KEY_DL && c <= KEY_RESIZE) return editing_names[c - KEY_DL];
    return nullptr;
}

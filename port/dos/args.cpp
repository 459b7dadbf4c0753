// args.cpp - main's arguments, from the command tail DOS keeps in the
// program segment prefix (its length at offset 80h, the text from 81h, at
// most 127 characters ending in CR) and, from DOS 3.0 on, the program's
// own path after the environment.
//
// The start-up calls rt_enter_main; without this module the linker script
// makes that main itself, so a program that does not link this module
// (the demonstration) carries none of it.  Arguments are separated by
// spaces and tabs; DOS knows no quoting, and neither does this.  argv[0] is
// the program's path, or "" before DOS 3.0; argv[argc] is NULL.

#include <stdint.h>

[[gnu::used]] static const char ident[] = "@(#)args.cpp 1.0 2026-12-20";

extern "C" int rt_main(int argc, char **argv) __asm__("main");

namespace {
char tail[128];
char path[80];
char *argv[66]; // the path, at most 64 words of a 127-character tail, NULL

// The program's path: after the environment's strings (ended by an empty
// one), a count of 1 and the path.  The environment's segment is the word
// at offset 2Ch of the PSP.
void find_path() {
    uint16_t env = *reinterpret_cast<const uint16_t *>(0x2C);
    uint16_t at = 0;
    auto byte = [env](uint16_t offset) {
        uint8_t b;
        asm volatile("movw %w1, %%fs\n\t"
                     "movb %%fs:(%2), %0"
                     : "=q"(b)
                     : "r"(env), "r"(static_cast<uint32_t>(offset)));
        return b;
    };
    while (at < 0x7FF0 && (byte(at) || byte(static_cast<uint16_t>(at + 1)))) at++;
    at = static_cast<uint16_t>(at + 2);
    if (byte(at) != 1 || byte(static_cast<uint16_t>(at + 1)) != 0) return;
    at = static_cast<uint16_t>(at + 2);
    for (unsigned i = 0; i + 1 < sizeof path && (path[i] = static_cast<char>(byte(at))); i++) at++;
}
} // namespace

extern "C" int rt_enter_main() {
    int length = *reinterpret_cast<const uint8_t *>(0x80);
    const char *text = reinterpret_cast<const char *>(0x81);
    int argc = 1;
    find_path();
    argv[0] = path;
    for (int i = 0; i < length && i < 127 && text[i] != '\r'; i++) tail[i] = text[i];
    for (char *p = tail; *p;) {
        while (*p == ' ' || *p == '\t') *p++ = '\0';
        if (!*p) break;
        argv[argc++] = p;
        while (*p && *p != ' ' && *p != '\t') p++;
    }
    argv[argc] = nullptr;
    return rt_main(argc, argv);
}

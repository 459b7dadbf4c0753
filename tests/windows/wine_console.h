// wine_console.h - the console of the test programs that run under Wine: its input and
// output, whatever the standard handles are.
#ifndef TARNQUILL_TEST_WINE_CONSOLE_H
#define TARNQUILL_TEST_WINE_CONSOLE_H

#include <windows.h>

inline HANDLE open_console(const wchar_t *name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

inline HANDLE con_in() {
    static HANDLE h = open_console(L"CONIN$");
    return h;
}

inline HANDLE con_out() {
    static HANDLE h = open_console(L"CONOUT$");
    return h;
}

#endif

// wine_run.cpp - runs a program in this console and reports what it left there.
//
//   wine_run REPORT PROGRAM [ARGUMENTS]
//
// Writes "ready" into REPORT, waits (at most a minute) until a file named "go" appears in the
// current folder (the test types keys ahead meanwhile: they wait in the console's input
// buffer), runs PROGRAM in the same console, waits for it and writes into REPORT:
//   status N                         its exit status
//   given-back yes | no WHAT         the console's modes, cursor size and visibility and
//                                    colours as before the program ran
//   cursor ROW COL VISIBLE           the cursor, in the window
//   size ROWS COLS
//   row HHHH HHHH ...                every row of the window: each cell as attribute byte
//                                    and code page 437 code, in hexadecimal
//   done
// Ctrl-C and Ctrl-Break are the program's: this program ignores them.

#include "pckeys.h"

#include "wine_console.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL WINAPI ignore_break(DWORD type) {
    return type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT;
}

struct State {
    DWORD in_mode = 0, out_mode = 0;
    CONSOLE_CURSOR_INFO cursor{};
    WORD attributes = 0;
};

State state_of(HANDLE in, HANDLE out) {
    State s;
    GetConsoleMode(in, &s.in_mode);
    GetConsoleMode(out, &s.out_mode);
    GetConsoleCursorInfo(out, &s.cursor);
    CONSOLE_SCREEN_BUFFER_INFO bi;
    GetConsoleScreenBufferInfo(out, &bi);
    s.attributes = bi.wAttributes;
    return s;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    FILE *report = std::fopen(argv[1], "wb");
    if (!report) return 2;
    SetConsoleCtrlHandler(ignore_break, TRUE);
    HANDLE in = con_in(), out = con_out();
    State before = state_of(in, out);
    std::fprintf(report, "ready\n");
    std::fflush(report);
    for (int i = 0; i < 3000 && GetFileAttributesA("go") == INVALID_FILE_ATTRIBUTES; i++) Sleep(20);

    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string command = std::string("\"") + argv[2] + "\"";
    for (int i = 3; i < argc; i++) command += std::string(" ") + argv[i];
    DWORD status = 255;
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                       &pi)) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        GetExitCodeProcess(pi.hProcess, &status);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    std::fprintf(report, "status %lu\n", status);

    State after = state_of(in, out);
    std::string differ;
    if (after.in_mode != before.in_mode) differ += " input-mode";
    if (after.out_mode != before.out_mode) differ += " output-mode";
    if (after.cursor.dwSize != before.cursor.dwSize) differ += " cursor-size";
    if (after.cursor.bVisible != before.cursor.bVisible) differ += " cursor-visibility";
    if (after.attributes != before.attributes) differ += " colours";
    std::fprintf(report, "given-back %s%s\n", differ.empty() ? "yes" : "no", differ.c_str());

    CONSOLE_SCREEN_BUFFER_INFO bi;
    GetConsoleScreenBufferInfo(out, &bi);
    int rows = bi.srWindow.Bottom - bi.srWindow.Top + 1;
    int cols = bi.srWindow.Right - bi.srWindow.Left + 1;
    std::fprintf(report, "cursor %d %d %d\n", bi.dwCursorPosition.Y - bi.srWindow.Top,
                 bi.dwCursorPosition.X - bi.srWindow.Left, after.cursor.bVisible ? 1 : 0);
    std::fprintf(report, "size %d %d\n", rows, cols);
    static CHAR_INFO cells[255 * 255];
    SMALL_RECT region = bi.srWindow;
    COORD size = {static_cast<SHORT>(cols), static_cast<SHORT>(rows)};
    if (rows <= 255 && cols <= 255 && ReadConsoleOutputW(out, cells, size, COORD{0, 0}, &region)) {
        for (int r = 0; r < rows; r++) {
            std::fprintf(report, "row");
            for (int c = 0; c < cols; c++) {
                const CHAR_INFO &ci = cells[r * cols + c];
                int code = pc_code_from_unicode(ci.Char.UnicodeChar);
                std::fprintf(report, " %02X%02X", ci.Attributes & 0xFF, code < 0 ? 0x3F : code);
            }
            std::fprintf(report, "\n");
        }
    }
    std::fprintf(report, "done\n");
    std::fclose(report);
    return 0;
}

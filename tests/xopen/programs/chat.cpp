// chat.cpp - the screen of a chat program, in C++: a log that scrolls, a
// status bar, and an input line read with wgetnstr.  Each line typed goes
// into the log with an answer from a parrot (the line in capitals);
// "/color N" writes your lines in colour pair N (1-3), "/clear" empties the
// log, "/quit" ends.
#include <curses.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Holds the curses session for its lifetime: building it starts curses, destroying it ends it. The
// methods only queue their windows with wnoutrefresh, so the caller must follow with doupdate.
struct Screen {
    WINDOW *log = nullptr, *status = nullptr, *input = nullptr;
    std::vector<std::string> said;
    short colour = 0;

    Screen() {
        initscr();
        start_color();
        init_pair(1, COLOR_GREEN, COLOR_BLACK);
        init_pair(2, COLOR_YELLOW, COLOR_BLACK);
        init_pair(3, COLOR_MAGENTA, COLOR_BLACK);
        init_pair(4, COLOR_BLACK, COLOR_WHITE);
        int rows, cols;
        getmaxyx(stdscr, rows, cols);
        // On a 24-row terminal the log gets rows 0-21, the status bar row 22 and the input line
        // row 23.
        log = newwin(rows - 2, cols, 0, 0);
        status = newwin(1, cols, rows - 2, 0);
        input = newwin(1, cols, rows - 1, 0);
        // Without this the newline that ends an entry on the bottom row could not move the log up.
        scrollok(log, TRUE);
        idlok(log, TRUE);
        wbkgd(status, COLOR_PAIR(4));
        keypad(input, TRUE);
    }
    ~Screen() {
        delwin(input);
        delwin(status);
        delwin(log);
        endwin();
    }

    void bar() {
        werase(status);
        mvwprintw(status, 0, 1, "%zu lines said", said.size());
        // The text is 12 characters long, so starting 14 from the right edge leaves two blank
        // columns after it.
        mvwaddstr(status, 0, getmaxx(status) - 14, "/quit to end");
        wnoutrefresh(status);
    }

    // The name is written with attrs and the pair, the text with the pair alone; the pair goes
    // back to 0 afterwards.
    void add(const char *who, const std::string &text, short pair, attr_t attrs) {
        wattr_set(log, attrs, pair, nullptr);
        wprintw(log, "<%s> ", who);
        wattr_set(log, A_NORMAL, 0, nullptr);
        wcolor_set(log, pair, nullptr);
        waddstr(log, text.c_str());
        waddch(log, '\n');
        wcolor_set(log, 0, nullptr);
        wnoutrefresh(log);
    }

    std::string read() {
        char buf[200];
        werase(input);
        waddstr(input, "> ");
        echo();
        // One byte of buf is kept for the terminating null, so a line holds at most 199 bytes.
        int r = wgetnstr(input, buf, sizeof buf - 1);
        noecho();
        // A failed read counts as "/quit", so the loop in main ends instead of reading again
        // without end.
        return r == ERR ? std::string("/quit") : std::string(buf);
    }
};

} // namespace

int main() {
    // Declared outside the block because Screen must be destroyed, and endwin called, before the
    // printf.
    std::size_t said = 0;
    {
        Screen s;
        bool running = true;
        s.bar();
        doupdate();
        while (running) {
            std::string line = s.read();
            if (line == "/quit") {
                running = false;
            } else if (line == "/clear") {
                // Only the window is emptied; said stays, so the count in the bar goes on.
                wclear(s.log);
                wnoutrefresh(s.log);
            } else if (line.compare(0, 7, "/color ") == 0) {
                // "/color 5" gives pair 1; a word that is no number gives 0.
                s.colour = static_cast<short>(std::atoi(line.c_str() + 7) % 4);
            } else if (!line.empty()) {
                s.said.push_back(line);
                s.add("you", line, s.colour, A_BOLD);
                std::string loud;
                for (char c : line)
                    loud += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                s.add("parrot", loud, 2, A_NORMAL);
            }
            s.bar();
            doupdate();
        }
        said = s.said.size();
    }
    std::printf("chat: %zu lines said, isendwin %s\n", said, isendwin() ? "true" : "false");
    return 0;
}

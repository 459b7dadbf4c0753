// life.cpp - the terminal's life cycle: taking it (termios raw mode, signal handlers, the exit
// handler), noticing resizes, stops and continues, writing frames out, and giving it back on
// every way a program ends.
//
// Data model
//   in_fd, out_fd   where keys are read from and frames written to (standard input and
//                   output, or what a test gave to term::use_fds)
//   tty_fd          the terminal whose termios the port changed, or -1; saved_tio the user's
//                   settings, read once, the first time the port takes that terminal, and never
//                   again: a later take (after endwin, a stop, a burst of stops) finds the
//                   port's own raw settings there as often as the user's
//   held            the program has the terminal (from a take until io_release or an end):
//                   the signal and exit paths give it back while this is set, even when a
//                   stop gave it back already, since the frame a stop interrupted may have
//                   gone on writing
//   taken           the terminal is set raw for the port (held, and no stop gave it back);
//                   the flags winch, resumed, continued are set by signal handlers and acted
//                   on by the next take()
//   wake_pipe       written by the handlers of resize, stop and continue, polled by the waits
//                   of the input side (term::wake_fd), so that no signal is missed between a
//                   wait's last look at the flags and its poll()
//   farewell        two prepared byte strings (one being rewritten while the other may be
//                   written by a signal handler), the index of the current one
// What a signal handler reads is set before `held` and `taken` are raised, together with
// the raw mode, with every signal blocked.
//
// Mouse reporting (io_mousemode), while the program has it on and the keys are read from the
// terminal (or the output is no terminal but a recording):
//   CSI ?1000 h     presses and releases (IO_MOUSE_BUTTONS), or
//   CSI ?1002 h     those and motion while a button is held (IO_MOUSE_DRAG)
//   CSI ?1006 h     in the SGR form, which has no limit of 223 columns
// sent when it is turned on and whenever the port takes the terminal again.  A terminal whose
// keys nobody reads (standard input redirected) is not asked: its reports would wait in its
// input and reach the shell after the program.
//
// Sequences sent when the terminal is given back (io_release, exit, a signal):
//   CSI ?1006 l, CSI ?1002 l, CSI ?1000 l   mouse reporting off, while it is on
//   CSI ?2026 l     end of synchronized output, once it was ever used
//   CSI m           rendition reset
//   DECAWM          CSI ?7 h: auto-wrap on (the port keeps it on and tracks the wrap)
//   DECTCEM         CSI ?25 h: cursor visible
//   DECSCUSR        CSI 0 SP q: default cursor shape, once a block was set
//   CSI ?1049 l     the shell's screen back, when the program had the alternate screen
//                   (io_option; CSI ?1049 h at each take); the farewell then leaves the
//                   cursor where the shell had it
//   CUP             CSI r H: the start of the last line (exit and signals only; io_release
//                   leaves the cursor where the library put it)

#include "output.h"
#include "termport.h"

#include "../cursesio.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

[[gnu::used]] static const char ident[] = "@(#)life.cpp 1.0 2026-12-20";

namespace term {
namespace {

// Descriptors and the life cycle.  What a signal handler reads is set before
// `taken` is raised.
int in_fd = STDIN_FILENO, out_fd = STDOUT_FILENO;
int tty_fd = -1; // the terminal whose termios the port changed, or -1
bool out_is_tty = false;
bool keys_from_tty = false;   // keys are read from tty_fd (else it is only the screen)
bool raw_file_output = false; // tests: the output file stands for a terminal without OPOST
struct termios saved_tio;
int saved_for = -1; // the descriptor saved_tio was read from, or -1
volatile sig_atomic_t held = 0;
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t winch = 0;
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t continued = 0;
// Set with each of the four above (and first): take() has something to do. Cleared by take()
// before it looks at them, so that a signal meanwhile sets it again.
volatile sig_atomic_t attention = 1;
bool ever_taken = false;
bool atexit_done = false;
bool exiting = false;    // in the exit handler: exit() may not be called again
bool in_fd_open = false; // the keyboard's descriptor is open (asked at take)
int wake_pipe[2] = {-1, -1};
uint16_t mouse_mode = IO_MOUSE_OFF; // the reporting the program asked for
uint16_t signal_mode = 0;           // IO_OPTION_SIGNAL_KEYS: 1 the terminal's signal keys act

constexpr char mouse_off[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// The reporting the terminal is asked for: the program's, unless the output is a terminal the
// keys are not read from.
// The alternate screen (xterm's 1049: the cursor saved, the screen switched and cleared).
constexpr char alternate_on[] = "\x1b[?1049h", alternate_off[] = "\x1b[?1049l";

uint16_t reported_mode() {
    return out_is_tty && !keys_from_tty ? IO_MOUSE_OFF : mouse_mode;
}

// Turns the terminal's reporting on as reported_mode() says.
void send_mouse_on() {
    uint16_t mode = reported_mode();
    if (mode == IO_MOUSE_OFF) return;
    const char *on = mode == IO_MOUSE_DRAG ? "\x1b[?1002h\x1b[?1006h" : "\x1b[?1000h\x1b[?1006h";
    write_all(on, strlen(on));
}

// Async-signal-safe: one byte into the wake-up pipe (non-blocking: a full pipe wakes anyway).
void wake() {
    if (wake_pipe[1] < 0) return;
    int saved = errno;
    char b = 1;
    if (write(wake_pipe[1], &b, 1) < 0) {
    }
    errno = saved;
}

void open_wake_pipe() {
    if (wake_pipe[0] >= 0) return;
    int p[2];
    if (pipe(p) != 0) return;
    for (int fd : p) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    wake_pipe[0] = p[0];
    wake_pipe[1] = p[1];
}

// The bytes that give the terminal back from a signal handler or at exit:
// rendition reset, auto-wrap on, cursor visible and in its default shape,
// cursor at the start of the last line.  Prepared in the normal flow.
Bytes farewell[2];
volatile sig_atomic_t farewell_index = 0;

// What the terminal gets back whatever a frame left set: no mouse reporting, no synchronized
// output, plain rendition, auto-wrap, a visible cursor of the default shape.
void add_defaults(Bytes &b) {
    if (reported_mode() != IO_MOUSE_OFF) b.add(mouse_off);
    if (display.used_sync) b.add("\x1b[?2026l");
    b.add("\x1b[m\x1b[?7h\x1b[?25h");
    if (display.block) b.add("\x1b[0 q");
    if (display.alternate && out_is_tty) b.add(alternate_off);
}

// ---------------------------------------------------------------------------
// Size

int env_int(const char *name) {
    const char *v = getenv(name);
    if (!v || !*v) return 0;
    char *end;
    long n = strtol(v, &end, 10);
    return *end || n <= 0 ? 0 : n > 10000 ? 10000 : static_cast<int>(n);
}

// The terminal's size: asked of the output terminal; for output that is not a
// terminal, COLUMNS and LINES from the environment, else 80 x 25.
void terminal_size(int &rows, int &cols) {
    struct winsize ws {};
    rows = cols = 0;
    if (ioctl(out_fd, TIOCGWINSZ, &ws) == 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    }
    if (rows <= 0) rows = env_int("LINES");
    if (cols <= 0) cols = env_int("COLUMNS");
    if (rows <= 0) rows = 25;
    if (cols <= 0) cols = 80;
}

// Reads the size; a change makes everything on the screen unknown and asks
// for it to be cleared and painted again, since terminals rewrap or scroll
// their contents when they resize, and a change of the size the port reports
// queues the resize word.  `signalled`: SIGWINCH came, so the terminal may
// have rewrapped its contents even if the size is back to what it was.
void check_size(bool signalled) {
    int rows, cols;
    terminal_size(rows, cols);
    bool full_rows = rows <= max_screen, full_cols = cols <= max_screen;
    if (!full_rows) rows = max_screen;
    if (!full_cols) cols = max_screen;
    if (rows == display.rows && cols == display.cols && full_rows == display.full_rows &&
        full_cols == display.full_cols) {
        if (signalled) {
            forget_screen();
            display.clear_first = true;
        }
        return;
    }
    if (display.rows > 0 && (rows != display.rows || cols != display.cols)) term::note_resize();
    display.rows = rows;
    display.cols = cols;
    display.full_rows = full_rows;
    display.full_cols = full_cols;
    forget_screen();
    display.clear_first = true;
    prepare_farewell();
}

// How often a screen update looks at the keyboard: at most every look_ms milliseconds of the
// coarse clock, read at every update that writes a frame and at every idle_looks-th that has
// nothing to write.
constexpr int64_t look_ms = 8;
constexpr unsigned idle_looks = 16;
int64_t last_look = -look_ms;
unsigned idle_updates = 0;

int64_t coarse_ms() {
    timespec ts;
#ifdef CLOCK_MONOTONIC_COARSE
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
#else
    clock_gettime(CLOCK_MONOTONIC, &ts);
#endif
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Whether the keyboard is to be looked at now: look_ms since the last look.
bool look_due() {
    int64_t now = coarse_ms();
    if (now - last_look < look_ms) return false;
    last_look = now;
    return true;
}

// The rest of a screen update (io_flush): the frame, when there is one, and the keyboard, when
// it is time.
[[gnu::noinline]] void flush_and_look(bool idle) {
    bool look = look_due();
    if (!display.size_by_signal && (!idle || look)) {
        check_size(false);
        idle = idle && !display.clear_first;
    }
    if (!idle) {
        render();
        frame_out();
    }
    if (look) term::poll_input();
}

} // namespace

// ---------------------------------------------------------------------------
// Writing

void write_all(const char *p, size_t n) {
    while (n > 0 && !display.broken) {
        ssize_t w = write(out_fd, p, n);
        if (w > 0) {
            p += w;
            n -= static_cast<size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd pf{out_fd, POLLOUT, 0};
            poll(&pf, 1, -1);
            continue;
        }
        // The terminal has gone (EIO after a hang-up) or the output cannot
        // take more: nothing later can reach it either.
        display.broken = true;
        if (out_is_tty && errno == EIO && !exiting) term::hung_up();
    }
}

namespace {

// ---------------------------------------------------------------------------
// Taking and giving back

// Async-signal-safe: write and tcsetattr only.
void give_back_quickly() {
    if (!held) return;
    taken = 0;
    attention = 1;
    const Bytes &b = farewell[farewell_index];
    const char *p = b.b;
    ssize_t n = b.n;
    while (n > 0) {
        ssize_t w = write(out_fd, p, static_cast<size_t>(n));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        p += w;
        n -= w;
    }
    if (tty_fd >= 0) tcsetattr(tty_fd, TCSANOW, &saved_tio);
}

// The signals after which the terminal is given back: every one whose default action ends
// the program.  Those get the handler only while nobody else handles them; the faults always
// get it, and pass on to the handler that was there (a sanitizer's, a debugger helper's)
// after giving the terminal back.
constexpr int fault_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// What a signal had before the port's handler, while the port's is there (ours[sig]): most had
// the default with no flags and no mask (kept_whole[sig] false), which needs no record; any
// other is kept whole in old_action[sig].  A start so touches none of old_action's 8 KiB but
// for the signals a program (or a sanitizer) had set.
struct sigaction old_action[NSIG];
bool ours[NSIG];
bool kept_whole[NSIG];

// The action to put back for sig: its record, or the plain default.  (Async-signal-safe.)
const struct sigaction *action_before(int sig, struct sigaction &plain) {
    if (kept_whole[sig]) return &old_action[sig];
    plain = {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    return &plain;
}
alignas(16) char alt_stack[64 * 1024];

bool is_fault(int sig) {
    for (int s : fault_signals)
        if (s == sig) return true;
    return false;
}

// Whether a signal that is no fault ends the program by default: all but those nothing can
// catch, the stops (SIGTSTP has a handler of its own) and those ignored or that continue.
// Listing the exceptions rather than the signals takes in SIGTRAP, SIGPROF, SIGIO, SIGPWR,
// SIGSTKFLT and the real-time ones, and whatever a system adds.  Numbers the C library keeps
// for its threads (32 and 33 on Linux) refuse a handler, and install leaves them.
bool ends_by_default(int sig) {
    switch (sig) {
    case SIGKILL:
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCHLD:
    case SIGCONT:
    case SIGURG:
    case SIGWINCH:
#ifdef SIGINFO
    case SIGINFO: // BSD: ignored by default
#endif
        return false;
    default: return !is_fault(sig);
    }
}

void on_fatal(int sig, siginfo_t *info, void *) {
    int saved = errno;
    give_back_quickly();
    // What was there before, then the signal does what it does: the default
    // action (the exit status tells the signal) or the earlier handler.
    struct sigaction plain;
    sigaction(sig, action_before(sig, plain), nullptr);
    ours[sig] = false;
    // A fault with a cause comes back when the instruction runs again; a sent
    // signal is sent again, and arrives when this handler returns.
    if (!(is_fault(sig) && info && info->si_code > 0)) raise(sig);
    errno = saved;
}

void on_winch(int) {
    winch = 1;
    attention = 1;
    wake();
}

void on_continue(int) {
    continued = 1;
    attention = 1;
    wake();
}

// Stopped from outside (kill -TSTP, or Ctrl-Z while the terminal's signal keys act): give
// the terminal back, stop, and take it again with a full repaint once continued.
void on_stop(int) {
    int saved = errno;
    bool had = held;
    give_back_quickly();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction mine;
    sigaction(SIGTSTP, &dfl, &mine);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr); // the stop happens here
    sigprocmask(SIG_BLOCK, &set, nullptr);
    sigaction(SIGTSTP, &mine, nullptr);
    if (had) {
        resumed = 1;
        attention = 1;
    }
    wake();
    errno = saved;
}

// Sets the port's handler for sig and keeps what was there, in one call; a handler the program
// set itself (or SIG_IGN) is put straight back unless `always`.  Runs with every signal blocked
// (install_handlers), so none arrives between the two calls of that case.
void install(int sig, void (*fn)(int, siginfo_t *, void *), void (*plain)(int), bool always) {
    if (ours[sig]) return;
    struct sigaction act {};
    sigfillset(&act.sa_mask);
    if (fn) {
        act.sa_sigaction = fn;
        act.sa_flags = SA_SIGINFO | SA_ONSTACK;
    } else {
        act.sa_handler = plain;
        act.sa_flags = SA_RESTART;
        sigemptyset(&act.sa_mask);
    }
    struct sigaction was;
    if (sigaction(sig, &act, &was) != 0) return;
    bool dfl = !(was.sa_flags & SA_SIGINFO) && was.sa_handler == SIG_DFL;
    if (!dfl && !always) {
        sigaction(sig, &was, nullptr);
        return;
    }
    // The mask compares over the bits of the signals there are: the C library fills no more of
    // the record's set than the kernel keeps, and leaves the rest as it was.
    sigset_t none;
    sigemptyset(&none);
    kept_whole[sig] =
        !dfl || was.sa_flags != 0 || memcmp(&was.sa_mask, &none, (NSIG - 1 + 7) / 8) != 0;
    if (kept_whole[sig]) old_action[sig] = was;
    ours[sig] = true;
}

// Every signal is held back while the handlers change: a signal that came between reading a
// handler and setting one would find neither the program's nor the port's in place.
struct SignalsHeld {
    sigset_t old;
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &old);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &old, nullptr); }
};

void install_handlers() {
    SignalsHeld held_back;
    // Faults from a stack overflow need a stack of their own.
    stack_t ss;
    if (sigaltstack(nullptr, &ss) == 0 && (ss.ss_flags & SS_DISABLE)) {
        stack_t mine{};
        mine.ss_sp = alt_stack;
        mine.ss_size = sizeof alt_stack;
        sigaltstack(&mine, nullptr);
    }
    for (int s = 1; s < NSIG; s++)
        if (ends_by_default(s)) install(s, on_fatal, nullptr, false);
    for (int s : fault_signals) install(s, on_fatal, nullptr, true);
    install(SIGTSTP, nullptr, on_stop, false);
    open_wake_pipe();
    install(SIGWINCH, nullptr, on_winch, false);
    install(SIGCONT, nullptr, on_continue, false);
    display.size_by_signal = ours[SIGWINCH];
}

// Puts back the handlers that are still ours, one call each: the one that puts the old handler
// back tells whether ours was still there; if the program had set one of its own meanwhile,
// that one goes back in place.
void remove_handlers() {
    SignalsHeld held_back;
    for (int s = 1; s < NSIG; s++) {
        if (!ours[s]) continue;
        struct sigaction now, plain;
        if (sigaction(s, action_before(s, plain), &now) == 0) {
            bool still = (now.sa_flags & SA_SIGINFO)
                             ? now.sa_sigaction == on_fatal
                             : now.sa_handler == on_stop || now.sa_handler == on_winch ||
                                   now.sa_handler == on_continue;
            if (!still) sigaction(s, &now, nullptr);
        }
        ours[s] = false;
    }
}

void at_exit() {
    if (!held) return;
    exiting = true;
    // A program that ends without endwin: its last frame, then the terminal
    // back with the cursor at the start of the last line, as endwin leaves it.
    term::flush();
    give_back_quickly();
    remove_handlers();
}

// Raw mode: no signals from keys (Ctrl-C arrives as 0x03 and the input side
// raises SIGINT itself), no line editing, no echo, no literal-next or
// discard keys (IEXTEN), no flow control, CR not turned into LF, no output
// processing; a read returns as soon as one byte is there.  The rest of the
// settings stay as they were.  When the keys come from elsewhere (standard
// input redirected), nobody reads this terminal: its signal keys stay as the
// user had them, so that Ctrl-C, Ctrl-\ and Ctrl-Z still act.  So they do, and
// Ctrl-S and Ctrl-Q stop and start the output, when the program asked for the
// terminal's signal keys (IO_OPTION_SIGNAL_KEYS 1).
void make_raw(struct termios &t) {
    tcflag_t isig = keys_from_tty && signal_mode != 1 ? 0 : saved_tio.c_lflag & ISIG;
    tcflag_t ixon = signal_mode == 1 ? saved_tio.c_iflag & IXON : 0;
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    t.c_lflag |= isig;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    t.c_iflag |= ixon;
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

// TERM=dumb (and the dumb-* variants): a terminal that cannot place the cursor.
bool dumb_terminal() {
    const char *t = getenv("TERM");
    return t && (strcmp(t, "dumb") == 0 || strncmp(t, "dumb-", 5) == 0);
}

// Refuses a dumb terminal before anything reaches it: one line on standard error, status 1.
[[noreturn]] void refuse_dumb_terminal() {
    const char text[] = "This program needs a terminal that can place the cursor (xterm control "
                        "sequences); TERM is dumb.\n";
    const char *p = text;
    size_t n = sizeof text - 1;
    while (n > 0) {
        ssize_t w = write(STDERR_FILENO, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        p += w;
        n -= static_cast<size_t>(w);
    }
    exit(1);
}

void take_now() {
    // Raw mode on the terminal keys come from (else on the output terminal).
    out_is_tty = isatty(out_fd);
    if (out_is_tty && dumb_terminal()) refuse_dumb_terminal();
    tty_fd = -1;
    if (in_fd >= 0 && isatty(in_fd))
        tty_fd = in_fd;
    else if (out_is_tty)
        tty_fd = out_fd;
    keys_from_tty = tty_fd >= 0 && tty_fd == in_fd;
    in_fd_open = in_fd >= 0 && fcntl(in_fd, F_GETFD) >= 0;
    if (tty_fd >= 0 && tty_fd != saved_for) {
        saved_for = -1;
        if (tcgetattr(tty_fd, &saved_tio) == 0)
            saved_for = tty_fd;
        else
            tty_fd = -1;
    }

    bool first = !ever_taken;
    ever_taken = true;
    bool utf8 = locale_is_utf8();
    Colours colours = colours_from_environment();
    if (first || utf8 != display.utf8 || colours != display.colours) {
        display.utf8 = utf8;
        display.colours = colours;
        build_tables();
    }
    // A size that changed while the terminal was given back is a resize too.
    int old_rows = display.rows, old_cols = display.cols;
    display.rows = display.cols = 0;
    display.broken = false;
    check_size(false); // (never the size it was: everything is forgotten, once)
    if (!first && (display.rows != old_rows || display.cols != old_cols)) term::note_resize();
    display.pen = pen_unknown;
    display.visible = true;
    display.block = false;
    display.used_sync = false;
    // The first take leaves the screen as it is (the library clears it when
    // it first updates); taking it again after giving it back, the screen
    // may hold anything.
    display.clear_first = !first;
    prepare_farewell();

    install_handlers();
    if (!atexit_done) {
        atexit(at_exit);
        atexit_done = true;
    }
    // Taken and raw together: no handler may see the one without the other (a stop in between
    // would give the terminal back, and the raw mode set after it would stay).
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    held = 1;
    taken = 1;
    if (tty_fd >= 0) {
        struct termios raw = saved_tio;
        make_raw(raw);
        tcsetattr(tty_fd, TCSANOW, &raw);
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    // LF moves straight down unless the output terminal adds a CR to it; output that is not a
    // terminal is a recording, which a terminal that does add one may play back.
    display.lf_moves_down = out_is_tty || raw_file_output;
    struct termios ot;
    if (out_is_tty && tcgetattr(out_fd, &ot) == 0 && (ot.c_oflag & OPOST) &&
        (ot.c_oflag & (ONLCR | ONLRET)))
        display.lf_moves_down = false;
    if (display.alternate && out_is_tty) write_all(alternate_on, sizeof alternate_on - 1);
    send_mouse_on();
}

// Continued after a stop the port could not see (SIGSTOP): whoever had the
// terminal meanwhile may have changed its settings and its screen.
void retake_after_continue() {
    if (tty_fd >= 0) {
        struct termios now;
        if (tcgetattr(tty_fd, &now) == 0) {
            make_raw(now);
            tcsetattr(tty_fd, TCSANOW, &now);
        }
    }
    // Whoever had the terminal may have reset its modes.
    send_mouse_on();
    forget_screen();
    display.clear_first = true;
}

} // namespace

void prepare_farewell() {
    int next = 1 - farewell_index;
    Bytes &b = farewell[next];
    b = Bytes{};
    add_defaults(b);
    // (The alternate screen gives back the shell's cursor where it was.)
    if (!(display.alternate && out_is_tty)) {
        b.add("\x1b[");
        b.num(static_cast<unsigned>(display.rows));
        b.add('H');
    }
    // The bytes are in place before a handler can see the new index.
    __atomic_signal_fence(__ATOMIC_SEQ_CST);
    farewell_index = next;
}

// ---------------------------------------------------------------------------
// What the two halves share

namespace {

// What take() does when there is something to do.
[[gnu::noinline]] void take_changes() {
    attention = 0;
    if (resumed) {
        // Continued after a stop the port gave the terminal back for.
        resumed = 0;
        continued = 0;
    }
    if (!taken) take_now();
    if (continued) {
        continued = 0;
        retake_after_continue();
    }
    if (winch) {
        winch = 0;
        check_size(true);
    }
}

} // namespace

void take() {
    if (attention) take_changes();
}

void flush() {
    take();
    if (!display.size_by_signal) check_size(false);
    render();
    frame_out();
}

int wake_fd() {
    return ours[SIGWINCH] || ours[SIGTSTP] || ours[SIGCONT] ? wake_pipe[0] : -1;
}

void drain_wake() {
    char buf[64];
    if (wake_pipe[0] >= 0)
        while (read(wake_pipe[0], buf, sizeof buf) > 0) {
        }
}

int input_fd() {
    return in_fd_open ? in_fd : -1;
}

void give_back() {
    if (!held) return;
    // Whatever a frame left set, the terminal gets its defaults back; the
    // cursor stays where the last frame put it.
    frame_discard();
    display.bell = false; // a bell not yet written goes with the frame
    Bytes b;
    add_defaults(b);
    write_all(b.b, static_cast<size_t>(b.n));
    sigset_t all, old;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old);
    held = 0;
    taken = 0;
    attention = 1;
    if (tty_fd >= 0) tcsetattr(tty_fd, TCSANOW, &saved_tio);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    remove_handlers();
}

void hung_up() {
    display.broken = true; // nothing more reaches the terminal
    give_back();           // the program's own handlers are back
    struct sigaction now;
    if (sigaction(SIGHUP, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
        now.sa_handler == SIG_DFL) {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGHUP);
        sigprocmask(SIG_UNBLOCK, &set, nullptr);
        raise(SIGHUP);
    }
    exit(1);
}

void lost() {
    // The keys have ended, not the screen: it gets its defaults back like any other end.
    give_back();
    exit(1);
}

void repaint_if_needed() {
    take();
    if (!display.size_by_signal) check_size(false);
    if (display.clear_first) flush();
}

void set_mouse(uint16_t mode) {
    take();
    if (mode == mouse_mode) return;
    flush();
    if (reported_mode() != IO_MOUSE_OFF) write_all(mouse_off, sizeof mouse_off - 1);
    mouse_mode = mode;
    // The farewell turns reporting off before the terminal is asked to report: a stop or an
    // ending signal that lands right after the request must not leave it on.
    prepare_farewell();
    send_mouse_on();
}

// The alternate screen unless TARNQUILL_NO_ALTSCREEN is set (not empty): then the program
// draws over the shell's screen as programs of the library's own interface do.  A switch
// while the terminal is taken happens at once, and the screen is painted anew.  What was drawn
// and not yet written goes to the screen it was drawn on first, but nothing else: the cursor is
// not placed on the screen left (xterm's 1049 saves the shell's cursor where it stands, and
// gives it back there), only on the new one by the next frame.
uint16_t set_display_option(uint16_t option, uint16_t value) {
    take();
    if (option == IO_OPTION_ALTERNATE) {
        if (value == IO_OPTION_ASK) return display.alternate;
        const char *no = getenv("TARNQUILL_NO_ALTSCREEN");
        bool on = value != 0 && !(no && *no);
        if (on != display.alternate) {
            if (display.frame_due || display.bell) flush();
            if (out_is_tty)
                on ? write_all(alternate_on, sizeof alternate_on - 1)
                   : write_all(alternate_off, sizeof alternate_off - 1);
            display.alternate = on;
            forget_screen();
            display.clear_first = true;
            prepare_farewell();
        }
        return display.alternate;
    }
    if (option == IO_OPTION_REPAINT_ROW) {
        if (value >= display.rows) return IO_OPTION_ASK;
        forget_row(value);
        return value;
    }
    if (option == IO_OPTION_DEFAULT_COLOURS) {
        if (value == IO_OPTION_ASK) return display.default_colours;
        bool on = value != 0;
        if (on != display.default_colours) {
            display.default_colours = on;
            build_tables();
            forget_screen();
        }
        return display.default_colours;
    }
    return IO_OPTION_ASK;
}

void set_signal_keys(uint16_t mode) {
    if (mode == signal_mode) return;
    SignalsHeld held_back; // no stop may give the terminal back between the test and the set
    signal_mode = mode;
    if (!taken || tty_fd < 0) return;
    struct termios raw = saved_tio;
    make_raw(raw);
    tcsetattr(tty_fd, TCSANOW, &raw);
}

uint16_t signal_keys() {
    return signal_mode;
}

void use_fds(int input, int output) {
    in_fd = input;
    out_fd = output;
}

void treat_output_as_raw_terminal(bool on) {
    raw_file_output = on;
}

} // namespace term

using namespace term;

// ---------------------------------------------------------------------------
// The port operations

extern "C" {

uint16_t io_columns(void) {
    term::take();
    return static_cast<uint16_t>(display.cols);
}

uint16_t io_rows(void) {
    term::take();
    return static_cast<uint16_t>(display.rows);
}

// A screen update brings the screen up to date and looks at the keyboard for a Ctrl-C typed
// meanwhile, delivered then with the screen up to date.  It asks the kernel nothing it need
// not: the keyboard is looked at (and, when the program handles SIGWINCH itself, the size
// asked) at most every few milliseconds, by the coarse monotonic clock, which needs no system
// call, read at every update that writes a frame and at every 16th that has nothing to write.
// An update with nothing to write makes no system call at all, and a Ctrl-C typed during long
// drawing still ends the program within a few milliseconds.
void io_flush(void) {
    term::take();
    // (A clear asked for always comes with every row marked: frame_due says it too.)
    bool idle = !display.frame_due && !display.cursor_moved && !display.bell;
    // Most idle updates end here, having read no clock.
    if (idle && ++idle_updates % idle_looks != 0) return;
    flush_and_look(idle);
}

void io_release(void) {
    if (!held) return;
    term::flush();
    term::give_back();
}

// A line for the user on standard error.  The terminal is given back first,
// so that the line is not written into a raw screen and stays readable.
void io_message(const char *text) {
    io_release();
    size_t size = strlen(text);
    for (size_t done = 0; done <= size;) {
        // The text, then its newline.
        const char *from = done < size ? text + done : "\n";
        size_t n = done < size ? size - done : 1;
        ssize_t put = write(STDERR_FILENO, from, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        done += static_cast<size_t>(put);
    }
}

} // extern "C"

// peers_run.cpp - the side-by-side benchmark: Tarnquill, termbox and libtickit on the same
// workloads (frames.h) at several screen sizes, each program in a pseudo-terminal of that size
// whose master side this harness drains continuously, and one table of what a frame costs in
// each.
//
//   bytes/frame    counted at the pseudo-terminal between the program's start and end marks
//   writes/frame   write() and writev() calls the library made (peer_main.cpp counts them)
//   calls/frame    all the library's calls that reach the terminal or the signal state:
//                  writes, reads, polls, selects, ioctls, sigactions, sigprocmasks
//   CPU/frame      process CPU (user and system) of the loop, less the generator's own;
//                  the least and the median of --reps runs, the programs taking turns
//   instr/frame    with --callgrind: instructions executed inside the library's per-frame
//                  call (valgrind --tool=callgrind --toggle-collect=lib_frame; for startup
//                  peer_startup), which do not vary from run to run
//   peak KiB       the program's peak resident memory (VmHWM) above that of the baseline
//                  program (peer_none: the same loop with no library), the least of the runs
//
// Each library's line after Tarnquill's gives Tarnquill's figures as ratios of that library's:
// CPU least over least, and in brackets the range of the ratio of the runs taken in turn
// (run r of Tarnquill against run r of the peer).  The startup workload is one pass of taking
// the terminal and giving it back (lib_open, lib_close) per run.
//
// Every run's final screen, as libvterm decodes the bytes, is compared with the screen the
// workload ends on (glyphs everywhere; colours, with the terminal's default taken as light
// grey on black); a run that draws a wrong screen is reported and makes the exit status 1.
// For letters the table also gives the shortest possible output: per frame the cheapest
// cursor move from where the last glyph left the cursor (none, CR, BS, LF, RI, the relative
// moves, CHA, CUP, or reprinting the cells in between), plus the glyph.
//
// Usage: peers_run [--reps N] [--callgrind] [--only W,W...] [--size RxC,...] DIR
//   (DIR holds peer_tarnquill, peer_termbox, peer_tickit, peer_none; missing peers are left
//   out.  Without --size: every workload at 25x80 and 60x200, and cell at 255x255 only.)
#include "frames.h"
#include "peer.h"

#include "cp437.h"

#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Plan {
    peers::Workload w;
    int rows, cols;
};

struct Result {
    bool ok = false;
    std::string error;
    double bytes = 0, writes = 0, calls = 0, sigactions = 0, cpu_ns = 0, gen_ns = 0, instr = 0;
    long hwm_kb = -1;
    int frames = 0;
};

// ---------------------------------------------------------------------------
// The final screen

// The screen as text (ASCII, '?' for the rest), for a failure message.
std::string screen_text(VTermScreen *vs, int rows, int cols) {
    std::string s = "; the screen shows:\n";
    for (int y = 0; y < rows; y++) {
        for (int x = 0; x < cols; x++) {
            VTermScreenCell c;
            vterm_screen_get_cell(vs, VTermPos{y, x}, &c);
            uint32_t ch = c.chars[0];
            s += ch == 0 ? ' ' : ch < 0x7F ? static_cast<char>(ch) : '?';
        }
        s += '\n';
    }
    return s;
}

std::string check_screen(VTermScreen *vs, const Plan &plan) {
    static peers::Screen want;
    peers::final_screen(plan.w, plan.rows, plan.cols, want);
    for (int y = 0; y < plan.rows; y++)
        for (int x = 0; x < plan.cols; x++) {
            VTermScreenCell c;
            vterm_screen_get_cell(vs, VTermPos{y, x}, &c);
            unsigned got = c.chars[0] ? c.chars[0] : ' ';
            peers::Cell e = want.at[y][x];
            unsigned glyph = cp437_glyph[e.ch];
            int fg = VTERM_COLOR_IS_DEFAULT_FG(&c.fg) ? 7
                     : VTERM_COLOR_IS_INDEXED(&c.fg)  ? c.fg.indexed.idx
                                                      : -1;
            int bg = VTERM_COLOR_IS_DEFAULT_BG(&c.bg) ? 0
                     : VTERM_COLOR_IS_INDEXED(&c.bg)  ? c.bg.indexed.idx
                                                      : -1;
            int want_fg = peers::ansi_of_pc[e.attr & 7],
                want_bg = peers::ansi_of_pc[e.attr >> 4 & 7];
            bool same = got == glyph && bg == want_bg && (glyph == ' ' || fg == want_fg) &&
                        !c.attrs.reverse && !c.attrs.blink;
            if (!same) {
                char m[160];
                snprintf(m, sizeof m,
                         "wrong screen at row %d column %d: U+%04X fg %d bg %d, want U+%04X fg %d "
                         "bg %d",
                         y, x, got, fg, bg, glyph, want_fg, want_bg);
                return m + (plan.cols <= 120 ? screen_text(vs, plan.rows, plan.cols) : "");
            }
        }
    return "";
}

// ---------------------------------------------------------------------------
// One run

void on_reply(const char *s, size_t len, void *user) {
    // The terminal's answers to the library's questions go back to it.
    int fd = *static_cast<int *>(user);
    while (len > 0) {
        ssize_t w = write(fd, s, len);
        if (w <= 0) return;
        s += w;
        len -= static_cast<size_t>(w);
    }
}

double parse(const std::string &report, const char *key) {
    size_t at = report.find(std::string(key) + " ");
    if (at == std::string::npos) return -1;
    return atof(report.c_str() + at + strlen(key) + 1);
}

// Instructions inside the function collected, from callgrind's output file.
double callgrind_instructions(const std::string &file) {
    FILE *f = fopen(file.c_str(), "r");
    if (!f) return -1;
    char line[512];
    double total = -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "summary:", 8) == 0 || strncmp(line, "totals:", 7) == 0)
            total = atof(line + (line[0] == 's' ? 8 : 7));
    fclose(f);
    return total;
}

std::string size_text(const Plan &p) {
    return std::to_string(p.rows) + "x" + std::to_string(p.cols);
}

Result run(const std::string &program, const Plan &plan, bool callgrind, bool check) {
    Result res;
    int rep[2];
    if (pipe(rep) != 0) {
        res.error = "pipe";
        return res;
    }
    char out_file[] = "/tmp/tarnquill-peers-XXXXXX";
    if (callgrind) {
        int fd = mkstemp(out_file);
        if (fd >= 0) close(fd);
    }
    termios raw{};
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(plan.rows);
    ws.ws_col = static_cast<unsigned short>(plan.cols);
    std::string size = size_text(plan);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, &raw, &ws);
    if (pid < 0) {
        res.error = "forkpty";
        return res;
    }
    if (pid == 0) {
        close(rep[0]);
        if (rep[1] != 3) {
            dup2(rep[1], 3);
            close(rep[1]);
        }
        setenv("TERM", "xterm", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("NO_COLOR");
        unsetenv("COLORTERM");
        unsetenv("LINES");
        unsetenv("COLUMNS");
        const char *wn = peers::name(plan.w);
        if (callgrind) {
            setenv("PEER_ONE_PASS", "1", 1); // callgrind counts every pass of the idle loop
            std::string out = std::string("--callgrind-out-file=") + out_file;
            const char *toggle = plan.w == peers::Workload::startup
                                     ? "--toggle-collect=peer_startup"
                                     : "--toggle-collect=lib_frame";
            execlp("valgrind", "valgrind", "--tool=callgrind", toggle, "--quiet", out.c_str(),
                   program.c_str(), wn, size.c_str(), static_cast<char *>(nullptr));
        } else {
            execl(program.c_str(), program.c_str(), wn, size.c_str(), static_cast<char *>(nullptr));
        }
        _exit(127);
    }
    close(rep[1]);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    VTerm *vt = vterm_new(plan.rows, plan.cols);
    vterm_set_utf8(vt, 1);
    VTermScreen *vs = vterm_obtain_screen(vt);
    vterm_screen_reset(vs, 1);
    vterm_output_set_callback(vt, on_reply, &master);

    const std::string start = PEER_MARK_START, end = PEER_MARK_END;
    std::string all, report;
    size_t fed = 0, searched = 0;
    size_t start_at = std::string::npos, end_at = std::string::npos;
    bool master_open = true, report_open = true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(callgrind ? 1200 : 300);
    while (master_open || report_open) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            res.error = "timed out";
            break;
        }
        pollfd p[2] = {{master_open ? master : -1, POLLIN, 0},
                       {report_open ? rep[0] : -1, POLLIN, 0}};
        if (poll(p, 2, 1000) < 0 && errno != EINTR) break;
        if (p[0].revents) {
            char buf[65536];
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                all.append(buf, static_cast<size_t>(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                master_open = false; // EIO: the program has ended
            }
        }
        if (p[1].revents) {
            char buf[512];
            ssize_t n = read(rep[0], buf, sizeof buf);
            if (n > 0)
                report.append(buf, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                report_open = false;
        }
        // Feed the screen up to the end mark (what follows gives the terminal back), leaving
        // out the start mark: not every terminal knows APC.
        if (start_at == std::string::npos) {
            size_t s = all.find(start);
            if (s != std::string::npos) start_at = s + start.size();
        }
        if (start_at != std::string::npos && end_at == std::string::npos) {
            // From where the last look left off (a frame loop's output runs to megabytes).
            size_t from = std::max(start_at, searched > end.size() ? searched - end.size() : 0);
            size_t e = all.find(end, from);
            if (e != std::string::npos) end_at = e;
            searched = all.size();
        }
        auto tail = [&all](size_t keep) { return all.size() > keep ? all.size() - keep : 0; };
        size_t limit = start_at == std::string::npos ? tail(start.size())
                       : end_at != std::string::npos ? end_at
                                                     : std::max(start_at, tail(end.size()));
        if (start_at != std::string::npos && fed < start_at) {
            size_t mark_at = start_at - start.size();
            if (mark_at > fed) vterm_input_write(vt, all.data() + fed, mark_at - fed);
            fed = start_at;
        }
        if (limit > fed) {
            vterm_input_write(vt, all.data() + fed, limit - fed);
            fed = limit;
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    close(rep[0]);
    if (res.error.empty()) {
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            res.error = "the program failed (status " + std::to_string(status) + ")";
        else if (start_at == std::string::npos || end_at == std::string::npos)
            res.error = "no start or end mark in the output";
        else if (check && plan.w != peers::Workload::startup)
            res.error = check_screen(vs, plan);
    }
    vterm_free(vt);
    if (res.error.empty()) {
        res.frames = static_cast<int>(parse(report, "frames"));
        double f = res.frames > 0 ? res.frames : 1;
        res.bytes = static_cast<double>(end_at - start_at) / f;
        res.writes = parse(report, "writes") / f;
        res.calls = parse(report, "calls") / f;
        res.sigactions = parse(report, "sigactions") / f;
        res.cpu_ns = (parse(report, "cpu_ns") - parse(report, "gen_ns")) / f;
        res.gen_ns = parse(report, "gen_ns") / f;
        res.hwm_kb = static_cast<long>(parse(report, "hwm_kb"));
        if (callgrind) res.instr = callgrind_instructions(out_file) / f;
        int want = plan.w == peers::Workload::startup ? 1 : peers::frames(plan.w);
        res.ok = res.frames == want;
        if (!res.ok) res.error = "bad report: " + report;
    }
    if (callgrind) unlink(out_file);
    return res;
}

// ---------------------------------------------------------------------------
// The shortest possible output for letters

int digits(int n) {
    return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

// CSI n X with n left out when it is 1.
int csi_len(int n) {
    return 3 + (n == 1 ? 0 : digits(n));
}

double letters_shortest(int rows, int cols) {
    static peers::Run run;
    peers::begin(run, peers::Workload::letters, rows, cols);
    int n = peers::frames(peers::Workload::letters);
    int cr = -1, cc = -1; // the cursor after the last glyph; unknown at first
    long total = 0;
    static peers::Screen before;
    for (int i = 0; i < n; i++) {
        before = run.screen;
        peers::Change c = peers::frame(run, i);
        int r = c.top, col = c.left;
        // Reprinting cells r, from..to-1 (all one attribute inside the frame) moves right.
        auto reprint = [&](int from, int to) {
            int len = 0;
            for (int x = from; x < to; x++) {
                if (before.at[r][x].attr != peers::inside_attr) return 1 << 20;
                len += 1; // ASCII inside the frame
            }
            return len;
        };
        int cup = 2 + (r > 0 ? digits(r + 1) : 0) + (col > 0 ? 1 + digits(col + 1) : 0) + 1;
        int best = cup;
        if (cr >= 0) {
            int dr = r - cr;
            int vert = dr == 0  ? 0
                       : dr > 0 ? std::min(dr, csi_len(dr))
                                : std::min(2 * -dr, csi_len(-dr));
            int dc = col - cc;
            int horiz = dc == 0 ? 0 : 1 << 20;
            if (dc > 0) horiz = std::min(csi_len(dc), reprint(cc, col));
            if (dc < 0) horiz = std::min(-dc, csi_len(-dc));
            horiz = std::min(horiz, csi_len(col + 1));                   // CHA
            horiz = std::min(horiz, col == 0 ? 1 : 1 + reprint(0, col)); // CR, then reprint
            best = std::min(best, vert + horiz);
        }
        total += best + 1; // the move and the glyph
        cr = r;
        cc = col + 1;
    }
    return static_cast<double>(total) / n;
}

// ---------------------------------------------------------------------------
// The table

struct Library {
    const char *label, *program;
    std::string path;
    std::vector<std::vector<Result>> runs; // per plan
    std::vector<double> instr;             // per plan
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return 0;
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string fmt_ns(double ns) {
    char b[32];
    if (ns < 10)
        snprintf(b, sizeof b, "%.2f ns", ns);
    else if (ns < 1000)
        snprintf(b, sizeof b, "%.0f ns", ns);
    else
        snprintf(b, sizeof b, "%.1f us", ns / 1000);
    return b;
}

std::vector<std::string> split(const char *s) {
    std::vector<std::string> out;
    std::string cur;
    for (const char *p = s; *p; p++) {
        if (*p == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    out.push_back(cur);
    return out;
}

} // namespace

int main(int argc, char **argv) {
    int reps = 5;
    bool callgrind = false;
    const char *dir = nullptr, *only = nullptr, *sizes = nullptr;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--reps") == 0 && i + 1 < argc)
            reps = atoi(argv[++i]);
        else if (strcmp(argv[i], "--callgrind") == 0)
            callgrind = true;
        else if (strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            sizes = argv[++i];
        else
            dir = argv[i];
    }
    if (!dir || reps < 1) {
        fprintf(stderr, "usage: %s [--reps N] [--callgrind] [--only W,W...] [--size RxC,...] DIR\n",
                argv[0]);
        return 2;
    }
    std::vector<peers::Workload> workloads;
    if (only) {
        for (const std::string &n : split(only)) {
            peers::Workload w;
            if (!peers::from_name(n.c_str(), w)) {
                fprintf(stderr, "peers_run: no workload %s\n", n.c_str());
                return 2;
            }
            workloads.push_back(w);
        }
    } else {
        workloads.assign(std::begin(peers::all_workloads), std::end(peers::all_workloads));
    }
    std::vector<Plan> plans;
    if (sizes) {
        for (const std::string &t : split(sizes)) {
            int r, c;
            if (!peers::size_from_text(t.c_str(), r, c)) {
                fprintf(stderr, "peers_run: no size %s\n", t.c_str());
                return 2;
            }
            for (peers::Workload w : workloads) plans.push_back({w, r, c});
        }
    } else {
        const int both[2][2] = {{25, 80}, {60, 200}};
        for (peers::Workload w : workloads) {
            if (w == peers::Workload::cell) {
                plans.push_back({w, 255, 255});
                continue;
            }
            for (const auto &s : both) plans.push_back({w, s[0], s[1]});
        }
    }
    signal(SIGPIPE, SIG_IGN);
    Library libs[] = {{"Tarnquill", "peer_tarnquill", "", {}, {}},
                      {"termbox", "peer_termbox", "", {}, {}},
                      {"libtickit", "peer_tickit", "", {}, {}}};
    std::vector<Library *> present;
    for (Library &l : libs) {
        l.path = std::string(dir) + "/" + l.program;
        if (access(l.path.c_str(), X_OK) == 0) present.push_back(&l);
        l.runs.resize(plans.size());
        l.instr.assign(plans.size(), 0);
    }
    if (present.empty() || present[0] != &libs[0]) {
        fprintf(stderr, "peers_run: no %s/peer_tarnquill\n", dir);
        return 2;
    }
    std::string baseline = std::string(dir) + "/peer_none";
    bool have_baseline = access(baseline.c_str(), X_OK) == 0;
    std::vector<long> base_kb(plans.size(), -1);
    bool failed = false;
    for (size_t pi = 0; pi < plans.size(); pi++) {
        const Plan &plan = plans[pi];
        for (int r = 0; r < reps; r++)
            for (Library *l : present) {
                Result res = run(l->path, plan, false, true);
                if (!res.ok) {
                    fprintf(stderr, "%s, %s %s: %s\n", l->label, peers::name(plan.w),
                            size_text(plan).c_str(), res.error.c_str());
                    failed = true;
                }
                l->runs[pi].push_back(res);
            }
        if (have_baseline)
            for (int r = 0; r < 2; r++) {
                Result res = run(baseline, plan, false, false);
                if (res.ok && (base_kb[pi] < 0 || res.hwm_kb < base_kb[pi]))
                    base_kb[pi] = res.hwm_kb;
            }
        if (callgrind)
            for (Library *l : present) {
                Result res = run(l->path, plan, true, true);
                if (!res.ok) {
                    fprintf(stderr, "%s, %s %s under callgrind: %s\n", l->label,
                            peers::name(plan.w), size_text(plan).c_str(), res.error.c_str());
                    failed = true;
                }
                l->instr[pi] = res.instr;
            }
    }

    printf("Side by side in a pseudo-terminal, per frame (CPU: least / median of %d runs; peak "
           "KiB above a program with no library)\n",
           reps);
    printf("%-8s %-7s %-10s %9s %6s %7s %22s%s %8s\n", "workload", "size", "library", "bytes",
           "writes", "calls", "CPU", callgrind ? "  instructions" : "", "peak KiB");
    for (size_t pi = 0; pi < plans.size(); pi++) {
        const Plan &plan = plans[pi];
        std::string size = size_text(plan);
        double t_min = 0, t_bytes = 0, t_instr = 0;
        long t_kb = 0;
        std::vector<double> t_cpu;
        for (Library *l : present) {
            std::vector<double> cpu;
            const Result *any = nullptr;
            long kb = -1;
            for (const Result &res : l->runs[pi])
                if (res.ok) {
                    cpu.push_back(res.cpu_ns);
                    any = &res;
                    if (kb < 0 || res.hwm_kb < kb) kb = res.hwm_kb;
                }
            if (!any) {
                printf("%-8s %-7s %-10s   (failed)\n", peers::name(plan.w), size.c_str(), l->label);
                continue;
            }
            if (base_kb[pi] >= 0) kb -= base_kb[pi];
            double lo = *std::min_element(cpu.begin(), cpu.end()), med = median(cpu);
            std::string cpu_s = fmt_ns(lo) + " / " + fmt_ns(med);
            printf("%-8s %-7s %-10s %9.1f %6.3f %7.3f %22s", peers::name(plan.w), size.c_str(),
                   l->label, any->bytes, any->writes, any->calls, cpu_s.c_str());
            if (callgrind) printf("  %12.0f", l->instr[pi]);
            printf(" %8ld", kb);
            if (plan.w == peers::Workload::startup) printf(" (%.0f sigaction)", any->sigactions);
            if (l == present[0]) {
                t_min = lo;
                t_bytes = any->bytes;
                t_instr = l->instr[pi];
                t_kb = kb;
                for (const Result &res : l->runs[pi]) t_cpu.push_back(res.ok ? res.cpu_ns : -1);
            } else {
                double rlo = 1e9, rhi = 0;
                for (size_t r = 0; r < l->runs[pi].size() && r < t_cpu.size(); r++) {
                    const Result &res = l->runs[pi][r];
                    if (!res.ok || t_cpu[r] < 0 || res.cpu_ns <= 0) continue;
                    double q = t_cpu[r] / res.cpu_ns;
                    rlo = std::min(rlo, q);
                    rhi = std::max(rhi, q);
                }
                printf("   T/%s: CPU %.2f [%.2f-%.2f]", l->label, lo > 0 ? t_min / lo : 0.0, rlo,
                       rhi);
                if (any->bytes > 0) printf(", bytes %.2f", t_bytes / any->bytes);
                if (callgrind && l->instr[pi] > 0) printf(", instr %.2f", t_instr / l->instr[pi]);
                if (kb > 0)
                    printf(", peak %.2f", static_cast<double>(t_kb) / static_cast<double>(kb));
            }
            printf("\n");
        }
        if (plan.w == peers::Workload::letters)
            printf("%-8s %-7s %-10s %9.1f   (the shortest possible output)\n", "letters",
                   size.c_str(), "shortest", letters_shortest(plan.rows, plan.cols));
    }
    return failed ? 1 : 0;
}

// tmux_util.h - what the end-to-end tests in tmux share: a private tmux server that runs a
// program in a wrapper shell, short sleeps, and reading the files the wrapper writes.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace tmux_util {

inline void sleep_ms(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

// The whole file, or "" when it is not there.
inline std::string slurp(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline bool have_tmux() {
    return std::system("tmux -V >/dev/null 2>&1") == 0;
}

// A tmux server of its own (named after the test's pid and `mode`) and a folder of its own,
// both gone with it (its socket too). start() runs `command` in a session named `session` in a
// wrapper shell that ignores SIGINT (Ctrl-C is the program's business), runs `first` (shell lines),
// then records `stty -g` in the files before and after the program and its status in status.
struct Server {
    std::string name, dir;
    Server(const std::string &prefix, const std::string &mode) {
        std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
        dir = mkdtemp(tmpl.data()) ? tmpl : "";
        name = prefix + "-" + std::to_string(getpid()) + "-" + mode;
    }
    ~Server() {
        tmux("kill-server");
        std::system(("rm -rf " + dir).c_str());
        // A server that ended with its last session leaves its socket behind.
        const char *tmp = std::getenv("TMUX_TMPDIR");
        std::string socket = std::string(tmp && *tmp ? tmp : "/tmp") + "/tmux-" +
                             std::to_string(getuid()) + "/" + name;
        unlink(socket.c_str());
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    void start(const std::string &session, int rows, int cols, const std::string &command,
               const std::string &first = "") const {
        std::ofstream w(dir + "/wrapper.sh");
        w << "#!/bin/sh\n"
          << "trap : INT\n"
          << first << "stty -g > " << dir << "/before\n"
          << command << "\n"
          << "echo $? > " << dir << "/status.tmp\n"
          << "stty -g > " << dir << "/after\n"
          << "mv " << dir << "/status.tmp " << dir << "/status\n";
        w.close();
        chmod((dir + "/wrapper.sh").c_str(), 0755);
        tmux("new-session -d -s " + session + " -x " + std::to_string(cols) + " -y " +
             std::to_string(rows) + " " + dir + "/wrapper.sh");
    }
    int tmux(const std::string &args) const {
        std::string cmd = "timeout 10 tmux -L " + name + " -f /dev/null " + args + " 2>/dev/null";
        return std::system(cmd.c_str());
    }
    std::string file(const std::string &f) const { return slurp(dir + "/" + f); }
    // Waits (at most 10 s, or ms) until `f` in the folder contains text.
    bool wait_for(const std::string &f, const std::string &text, int ms = 10000) const {
        for (int i = 0; i < ms / 10; i++) {
            if (file(f).find(text) != std::string::npos) return true;
            sleep_ms(10);
        }
        return false;
    }
};

} // namespace tmux_util

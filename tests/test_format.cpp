// The formatter against the host's snprintf: a generated table of
// directives (every conversion with combinations of flags, widths,
// precisions and lengths) over edge and random values must give the same
// text and the same count; then what the sink interface promises.

#include "format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using tarnquill::format_out;
using tarnquill::FormatSink;

struct StringSink {
    FormatSink base;
    std::string text;
    size_t calls = 0;
    size_t stop_after = SIZE_MAX; // characters taken before it stops
};

int string_put(FormatSink *sink, const char *text, size_t n) {
    auto *s = reinterpret_cast<StringSink *>(sink);
    s->calls++;
    s->text.append(text, n);
    return s->text.size() < s->stop_after;
}

// What our formatter makes, with its result checked against the text.
std::string ours(const char *format, ...) {
    StringSink sink{{string_put}, {}};
    va_list args;
    va_start(args, format);
    int n = format_out(&sink.base, format, args);
    va_end(args);
    EXPECT_EQ(n, static_cast<int>(sink.text.size())) << format;
    return sink.text;
}

// What the host's C library makes (the whole result, NUL characters
// included).
std::string theirs(const char *format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int n = vsnprintf(nullptr, 0, format, args);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    va_end(args);
    text.resize(static_cast<size_t>(n));
    return text;
}

// Compares one directive on one value (after any * arguments) and counts
// the differences, printing the first few.
struct Differ {
    long checked = 0, differed = 0;

    template <class... A> void check(const std::string &format, A... args) {
        std::string a = ours(format.c_str(), args...);
        std::string b = theirs(format.c_str(), args...);
        checked++;
        if (a != b && differed++ < 20)
            ADD_FAILURE() << "format \"" << format << "\": ours \"" << a << "\", snprintf \"" << b
                          << "\"";
    }
    ~Differ() { EXPECT_EQ(differed, 0) << "of " << checked << " checked"; }
};

// Every combination of the given flag characters, each in order.
std::vector<std::string> flag_sets(const std::string &flags) {
    std::vector<std::string> out;
    for (unsigned mask = 0; mask < (1u << flags.size()); mask++) {
        std::string f;
        for (size_t i = 0; i < flags.size(); i++)
            if (mask & (1u << i)) f += flags[i];
        out.push_back(f);
    }
    return out;
}

const char *const widths[] = {"", "1", "5", "23", "*"};
const char *const int_precisions[] = {"", ".", ".0", ".1", ".3", ".25", ".*"};

// Each directive of the conversions over flags, widths and precisions,
// calling f(format, uses_star_width, uses_star_precision).
template <class F>
void each_directive(const std::string &flags, const std::vector<std::string> &convs,
                    const std::vector<const char *> &precisions, F f) {
    for (const std::string &fl : flag_sets(flags))
        for (const char *w : widths)
            for (const char *p : precisions)
                for (const std::string &c : convs)
                    f("[%" + fl + w + p + c + "]", *w == '*', std::strchr(p, '*') != nullptr);
}

// The directive with its * arguments (a negative width means '-', a
// negative precision none) and then the value.
template <class T> void check_value(Differ &d, const std::string &format, bool sw, bool sp, T v) {
    if (!sw && !sp) {
        d.check(format, v);
        return;
    }
    for (int w : {7, -9})
        for (int p : {4, -1}) {
            if (sw && sp)
                d.check(format, w, p, v);
            else if (sw && p == 4)
                d.check(format, w, v);
            else if (sp && w == 7)
                d.check(format, p, v);
        }
}

template <class T> std::vector<T> edge_values(std::mt19937_64 &rng) {
    std::vector<T> v = {0,
                        1,
                        7,
                        8,
                        9,
                        10,
                        15,
                        16,
                        99,
                        100,
                        255,
                        std::numeric_limits<T>::max(),
                        static_cast<T>(std::numeric_limits<T>::max() - 1)};
    if (std::numeric_limits<T>::is_signed) {
        for (T x : {T(-1), T(-8), T(-10), T(-99), std::numeric_limits<T>::min(),
                    static_cast<T>(std::numeric_limits<T>::min() + 1)})
            v.push_back(x);
    }
    for (int i = 0; i < 12; i++) v.push_back(static_cast<T>(rng() >> (rng() % 64)));
    return v;
}

template <class S, class U>
void check_integers(Differ &d, const char *length, std::mt19937_64 &rng) {
    const std::vector<const char *> precisions(std::begin(int_precisions),
                                               std::end(int_precisions));
    std::vector<S> signed_values = edge_values<S>(rng);
    each_directive("-+ 0", {std::string(length) + "d", std::string(length) + "i"}, precisions,
                   [&](const std::string &f, bool sw, bool sp) {
                       for (S v : signed_values) check_value(d, f, sw, sp, v);
                   });
    std::vector<U> unsigned_values = edge_values<U>(rng);
    std::vector<std::string> convs;
    for (const char *c : {"u", "o", "x", "X"}) convs.push_back(std::string(length) + c);
    each_directive("-#0+", convs, precisions, [&](const std::string &f, bool sw, bool sp) {
        for (U v : unsigned_values) check_value(d, f, sw, sp, v);
    });
}

TEST(Format, IntegersOfEveryLengthAsSnprintf) {
    std::mt19937_64 rng(11);
    Differ d;
    // hh and h take an int and convert it: values beyond the type too.
    check_integers<int, unsigned>(d, "hh", rng);
    check_integers<int, unsigned>(d, "h", rng);
    check_integers<int, unsigned>(d, "", rng);
    check_integers<long, unsigned long>(d, "l", rng);
    check_integers<long long, unsigned long long>(d, "ll", rng);
    check_integers<ssize_t, size_t>(d, "z", rng);
    check_integers<intmax_t, uintmax_t>(d, "j", rng);
    check_integers<ptrdiff_t, ptrdiff_t>(d, "t", rng);
    EXPECT_GT(d.checked, 100000);
}

TEST(Format, CharactersStringsPointersAndPercentAsSnprintf) {
    Differ d;
    const std::vector<const char *> no_precision = {""};
    each_directive("-", {"c"}, no_precision, [&](const std::string &f, bool sw, bool sp) {
        for (int c : {int{'a'}, int{' '}, 0, 1, 127, 128, 200, 255, 0x141})
            check_value(d, f, sw, sp, c);
    });
    const std::vector<const char *> precisions = {"", ".", ".0", ".1", ".5", ".30", ".*"};
    each_directive("-", {"s"}, precisions, [&](const std::string &f, bool sw, bool sp) {
        for (const char *s : {"", "a", "hello, world", "\xb3\xc4\xda", "with\nnewline"})
            check_value(d, f, sw, sp, s);
    });
    int x = 0;
    each_directive("-", {"p"}, no_precision, [&](const std::string &f, bool sw, bool sp) {
        for (const void *p : {static_cast<const void *>(&x), reinterpret_cast<const void *>(1),
                              reinterpret_cast<const void *>(UINTPTR_MAX)})
            check_value(d, f, sw, sp, p);
    });
    for (const char *f : {"%%", "[%%%%]", "100%% sure", "%d%%", "%%%d"}) d.check(f, 42);
    d.check("no directive at all");
    d.check("%s and %s and %c and %d", "one", "two", 'x', -3);
}

// What the GNU C library gives where the C standard leaves it open: the
// null pointers, and flags that mean nothing for a conversion.
TEST(Format, GnuChoicesWhereTheStandardIsSilent) {
    Differ d;
    for (const char *f : {"[%s]", "[%.3s]", "[%.6s]", "[%10s]", "[%-10.2s]", "[%.*s]"}) {
        if (std::strchr(f, '*'))
            d.check(f, 8, static_cast<const char *>(nullptr));
        else
            d.check(f, static_cast<const char *>(nullptr));
    }
    for (const char *f : {"[%p]", "[%10p]", "[%-10p]", "[%+p]", "[% p]", "[%#p]", "[%.5p]",
                          "[%010p]", "[%-010p]"}) {
        d.check(f, static_cast<const void *>(nullptr));
        d.check(f, reinterpret_cast<const void *>(0x1234));
    }
    d.check("[%5%]");
    d.check("[%-5%]");
    d.check("[%05s]", "ab");
    d.check("[%05c]", 'a');
    d.check("[%#c]", 'a');
    d.check("[%.3c]", 'a');
    d.check("[%#d]", 5);
    d.check("[%#5.3i]", -5);
}

const std::vector<const char *> float_precisions = {"", ".0", ".1", ".6", ".17", ".*"};

std::vector<double> special_doubles() {
    return {0.0,
            -0.0,
            1.0,
            -1.0,
            0.5,
            1.5,
            2.5,
            -2.5,
            0.125,
            0.375,
            9.5,
            0.05,
            0.15,
            0.25,
            0.35,
            1e-5,
            1e-4,
            9.9999e-5,
            0.0001234,
            123456.0,
            999999.5,
            9999995.0,
            1e15,
            1e16,
            1e17,
            1e21,
            1e22,
            1e23,
            9007199254740993.0,
            3.141592653589793,
            2.718281828459045,
            1.0 / 3.0,
            2.0 / 3.0,
            0.1,
            0.2,
            0.3,
            DBL_MAX,
            -DBL_MAX,
            DBL_MIN,
            DBL_TRUE_MIN,
            DBL_EPSILON,
            std::ldexp(1.0, 52),
            std::ldexp(1.0, 53),
            std::ldexp(1.0, 64),
            std::ldexp(1.0, -1022) * 0.75,
            HUGE_VAL,
            -HUGE_VAL,
            std::nan(""),
            -std::nan("")};
}

// The GNU C library drops the zeros that # keeps when %g rounds a value up
// to the power of ten that decides the style (999999.5 with precision 6:
// the standard's 1.00000e+06, its 1.e+06).  The formatter follows the
// standard there; see SharpGKeepsItsZeros.
bool gnu_sharp_g_fault(const std::string &format, double v) {
    return v == 999999.5 && format.find('#') != std::string::npos &&
           (format.find('g') != std::string::npos || format.find('G') != std::string::npos);
}

TEST(Format, FloatingPointAsSnprintfOnEdgeValues) {
    Differ d;
    std::vector<double> values = special_doubles();
    each_directive("-+ #0", {"f", "F", "e", "E", "g", "G"}, float_precisions,
                   [&](const std::string &f, bool sw, bool sp) {
                       for (double v : values)
                           if (!gnu_sharp_g_fault(f, v)) check_value(d, f, sw, sp, v);
                   });
    EXPECT_GT(d.checked, 200000);
}

TEST(Format, SharpGKeepsItsZeros) {
    // The style is chosen by the exponent after rounding to P digits.
    EXPECT_EQ(ours("%#g", 999999.5), "1.00000e+06");
    EXPECT_EQ(ours("%#G", 999999.5), "1.00000E+06");
    EXPECT_EQ(ours("%#.3g", 999.5), "1.00e+03");
    EXPECT_EQ(ours("%g", 999999.5), "1e+06");
    EXPECT_EQ(ours("%#.3g", 99.95), "100.");
    EXPECT_EQ(ours("%#.1g", 9.5), "1.e+01");
}

// Random doubles of every magnitude (random bit patterns) and of ordinary
// ones, through random directives.
TEST(Format, FloatingPointAsSnprintfOnRandomValues) {
    std::mt19937_64 rng(29);
    Differ d;
    const std::string convs = "fFeEgG";
    const std::vector<std::string> flags = flag_sets("-+ #0");
    for (int i = 0; i < 60000; i++) {
        double v;
        if (i % 2) {
            uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
        } else {
            v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 120) - 90);
        }
        std::string f = "%" + flags[rng() % flags.size()];
        if (rng() % 2) f += std::to_string(rng() % 30);
        if (rng() % 3) f += "." + std::to_string(rng() % 24);
        f += convs[rng() % convs.size()];
        d.check(f, v);
    }
}

// The whole exact expansion: the smallest subnormal has 1074 decimals, the
// largest double 309 digits before the point.
TEST(Format, FloatingPointExactToTheLastDigit) {
    Differ d;
    for (double v : {DBL_TRUE_MIN, DBL_MIN, DBL_MAX, 0.1, 1e-300})
        for (const char *f : {"%.1100f", "%.800e", "%.770g", "%#.1000g", "%f", "%.0f"})
            d.check(f, v);
    EXPECT_EQ(ours("%.0f", DBL_MAX).size(), 309u);
}

TEST(Format, DirectivesItDoesNotCarryOutStandAsWritten) {
    // The argument of each is taken, so the next directive gets its own.
    int count = 0;
    EXPECT_EQ(ours("%n|%d", &count, 5), "%n|5");
    EXPECT_EQ(count, 0); // nothing is stored through %n
    EXPECT_EQ(ours("%a|%d", 1.5, 6), "%a|6");
    EXPECT_EQ(ours("%Lf|%d", 1.5L, 7), "%Lf|7");
    EXPECT_EQ(ours("%lc|%d", 65, 8), "%lc|8");
    EXPECT_EQ(ours("%ls|%d", L"w", 9), "%ls|9");
    EXPECT_EQ(ours("%y|%d", 10), "%y|10"); // unknown: no argument taken
    EXPECT_EQ(ours("50%"), "50%");         // the format ends in a directive
    EXPECT_EQ(ours("[%-08"), "[%-08");
}

TEST(Format, WidthAndPrecisionFromArgumentsAtTheirLimits) {
    Differ d;
    d.check("[%*d]", -30, 3);      // a negative width: left-justified
    d.check("[%-*d]", -30, 3);     // the same twice over
    d.check("[%.*d]", INT_MIN, 3); // a negative precision is none
    d.check("[%*.*f]", -12, -5, 2.5);
    d.check("[%0*.*d]", 9, 0, 0);
}

TEST(Format, TheSinkGetsRunsAndMayStopTheFormatting) {
    auto run = [](StringSink &s, const char *format, ...) {
        va_list args;
        va_start(args, format);
        int n = format_out(&s.base, format, args);
        va_end(args);
        return n;
    };
    // Short pieces are gathered: one run for a short result.
    StringSink sink{{string_put}, {}};
    EXPECT_EQ(run(sink, "hello %s world", "big"), 15);
    EXPECT_EQ(sink.text, "hello big world");
    EXPECT_EQ(sink.calls, 1u);
    // A sink that stops after its first run is asked for nothing more, and
    // the result is -1.
    StringSink stopper{{string_put}, {}, 0, 5};
    EXPECT_EQ(run(stopper, "%s %1000000d and more", "abcdefgh", 1), -1);
    EXPECT_EQ(stopper.calls, 1u);
    EXPECT_EQ(stopper.text.substr(0, 9), "abcdefgh ");
    EXPECT_LE(stopper.text.size(), 64u);
    // A long result costs no memory beyond the sink's own: a million
    // characters of padding arrive in runs of at most 64.
    StringSink counter{{string_put}, {}};
    EXPECT_EQ(run(counter, "%1000000d|%s", 7, "end"), 1000004);
    EXPECT_EQ(counter.text.substr(999996), "   7|end");
    EXPECT_GE(counter.calls, 1000000u / 64);
}

// ---------------------------------------------------------------------------
// Widths and precisions over the whole int range.  A result may have
// billions of characters, so texts are held as runs of one character, and
// the C library is asked only at small widths and precisions: its text
// there, grown as one more unit of width or precision grows it (one
// character inserted at one place, checked twice), is the oracle at any
// size.  (The GNU C library itself takes seconds for each result of 2^31
// characters, and some of its answers there are wrong: 0 for
// "%.*e" with INT_MAX.)

// A text as runs of one character.
struct Runs {
    std::vector<std::pair<char, uint64_t>> runs;
    uint64_t size = 0;

    void add(char c, uint64_t n) {
        if (n == 0) return;
        size += n;
        if (!runs.empty() && runs.back().first == c)
            runs.back().second += n;
        else
            runs.emplace_back(c, n);
    }
    void add(const std::string &s) {
        for (char c : s) add(c, 1);
    }
    bool operator==(const Runs &) const = default;
};

std::string show(const Runs &r) {
    std::string out;
    for (auto [c, n] : r.runs) {
        if (n > 8)
            out += "[" + std::string(1, c) + " x" + std::to_string(n) + "]";
        else
            out += std::string(static_cast<size_t>(n), c);
    }
    return out;
}

struct RunSink {
    FormatSink base;
    Runs text;
    size_t calls = 0;
};

int run_put(FormatSink *sink, const char *text, size_t n) {
    auto *s = reinterpret_cast<RunSink *>(sink);
    s->calls++;
    s->text.add(std::string(text, n));
    return 1;
}

int run_repeat(FormatSink *sink, char c, size_t n) {
    auto *s = reinterpret_cast<RunSink *>(sink);
    s->calls++;
    EXPECT_TRUE(c == ' ' || c == '0') << "repeat of '" << c << "'";
    s->text.add(c, n);
    return 1;
}

struct Made {
    int result;
    Runs text;
    size_t calls;
};

template <class... A> Made ours_in_runs(const std::string &format, A... args) {
    RunSink sink{{run_put, run_repeat}, {}};
    int n = [&](const char *f, ...) {
        va_list ap;
        va_start(ap, f);
        int r = format_out(&sink.base, f, ap);
        va_end(ap);
        return r;
    }(format.c_str(), args...);
    return {n, sink.text, sink.calls};
}

// One directive: flags and conversion; the width and the precision vary.
// precision < 0 means none.
template <class T>
std::string c_text(const std::string &flags, char conv, uint64_t width, int64_t precision, T v) {
    std::string f = "%" + flags + "*";
    if (precision >= 0) return theirs((f + ".*" + conv).c_str(), int(width), int(precision), v);
    return theirs((f + conv).c_str(), int(width), v);
}

// Where b is a with one character inserted (at the first place they
// differ; anywhere in a run of that character gives the same text).
struct Insertion {
    size_t at;
    char c;
};

std::optional<Insertion> inserted(const std::string &a, const std::string &b) {
    if (a == b) return std::nullopt;
    size_t i = 0;
    while (i < a.size() && a[i] == b[i]) i++;
    Insertion ins{i, b[i]};
    EXPECT_EQ(b.size(), a.size() + 1) << "\"" << a << "\" / \"" << b << "\"";
    EXPECT_EQ(b.substr(0, i) + b.substr(i + 1), a) << "\"" << a << "\" / \"" << b << "\"";
    return ins;
}

std::string with(const std::string &a, Insertion ins, size_t times) {
    return a.substr(0, ins.at) + std::string(times, ins.c) + a.substr(ins.at);
}

constexpr uint64_t small = 3000; // the C library is asked at this size and below

// The text of the directive at any width (magnitude; left: the - flag) and
// precision, from the C library's at small ones.
template <class T>
Runs expected_text(const std::string &flags, char conv, uint64_t width, int64_t precision, T v) {
    int64_t p0 = precision > int64_t(small) ? int64_t(small) : precision;
    std::string body = c_text(flags, conv, 0, p0, v);
    std::vector<std::pair<Insertion, uint64_t>> grow; // insertions into body
    uint64_t length = body.size();
    std::optional<Insertion> by_precision;
    if (precision > p0) {
        std::string next = c_text(flags, conv, 0, p0 + 1, v);
        by_precision = inserted(body, next);
        if (by_precision) {
            EXPECT_EQ(c_text(flags, conv, 0, p0 + 2, v), with(body, *by_precision, 2))
                << flags << conv;
            uint64_t more = uint64_t(precision - p0);
            grow.push_back({*by_precision, more});
            length += more;
        }
    }
    if (width > length) {
        // Where padding goes: the C library's at one more than the body.
        std::string padded = c_text(flags, conv, body.size() + 1, p0, v);
        std::optional<Insertion> pad = inserted(body, padded);
        EXPECT_TRUE(pad.has_value());
        if (pad) {
            EXPECT_EQ(c_text(flags, conv, body.size() + 2, p0, v), with(body, *pad, 2));
            // Both at the end: the precision's zeros, then the padding of
            // the - flag (the order in which grow holds them).
            if (by_precision && pad->at == by_precision->at && pad->at != body.size()) {
                EXPECT_EQ(pad->c, by_precision->c) << "two insertions at one place";
            }
            grow.push_back({*pad, width - length});
        }
    }
    std::stable_sort(grow.begin(), grow.end(),
                     [](const auto &a, const auto &b) { return a.first.at < b.first.at; });
    Runs r;
    size_t from = 0;
    for (auto [ins, n] : grow) {
        r.add(body.substr(from, ins.at - from));
        r.add(ins.c, n);
        from = ins.at;
    }
    r.add(body.substr(from));
    return r;
}

const int64_t widths_in_range[] = {
    INT_MIN, INT_MIN + 1,    -(1 << 30), -3,      -1,          0,           1,
    7,       int64_t(small), small + 1,  1 << 30, INT_MAX - 8, INT_MAX - 1, INT_MAX};
const int64_t precisions_in_range[] = {-1,        INT_MIN, 0,           1,           5,
                                       small + 1, 1 << 30, INT_MAX - 8, INT_MAX - 1, INT_MAX};

// Each width and precision, from the arguments and (where it can be
// written there) in the format, against the oracle.
struct RangeDiffer {
    long checked = 0, differed = 0;

    template <class T> void check(const std::string &flags, char conv, T v) {
        for (int64_t w : widths_in_range)
            for (int64_t p : precisions_in_range) {
                uint64_t width = w < 0 ? uint64_t(-w) : uint64_t(w);
                std::string fl = w < 0 ? flags + "-" : flags;
                Runs want = expected_text(fl, conv, width, p < 0 ? -1 : p, v);
                int want_result = want.size > INT_MAX ? -1 : int(want.size);
                std::string star = "%" + flags + "*" + (p == -1 ? "" : ".*") + conv;
                Made got =
                    p == -1 ? ours_in_runs(star, int(w), v) : ours_in_runs(star, int(w), int(p), v);
                compare(star, w, p, got, want, want_result);
                if (w >= 0 && p != INT_MIN) {
                    std::string written = "%" + flags + std::to_string(w) +
                                          (p < 0 ? "" : "." + std::to_string(p)) + conv;
                    compare(written, w, p, ours_in_runs(written, v), want, want_result);
                }
            }
    }
    void compare(const std::string &format, int64_t w, int64_t p, const Made &got, const Runs &want,
                 int want_result) {
        checked++;
        // A run of any length reaches the sink in a few calls.
        bool ok = got.text == want && got.result == want_result && got.calls <= 8;
        if (!ok && differed++ < 20)
            ADD_FAILURE() << "format \"" << format << "\" width " << w << " precision " << p
                          << ": ours " << got.result << " \"" << show(got.text) << "\" in "
                          << got.calls << " calls, expected " << want_result << " \"" << show(want)
                          << "\"";
    }
    ~RangeDiffer() { EXPECT_EQ(differed, 0) << "of " << checked << " checked"; }
};

TEST(Format, EveryWidthAndPrecisionFromIntMinToIntMax) {
    RangeDiffer d;
    for (const char *flags : {"", "0", "+#", "0 #"}) {
        for (int v : {0, 42, -42, INT_MIN}) d.check(flags, 'd', v);
        for (char conv : {'u', 'o', 'x', 'X'})
            for (unsigned v : {0u, 42u, UINT_MAX}) d.check(flags, conv, v);
    }
    for (const char *flags : {"", "#", "0+"})
        for (char conv : {'f', 'e', 'g', 'E'})
            for (double v : {2360162.43, 0.0, -1.5e-300, DBL_MAX, DBL_TRUE_MIN, HUGE_VAL})
                d.check(flags, conv, v);
    d.check("", 'c', 'q');
    for (const char *s : {"xyz", ""}) d.check("", 's', s);
    int x = 0;
    d.check("", 'p', static_cast<const void *>(&x));
    d.check("", 'p', static_cast<const void *>(nullptr));
}

// Where the C library fails or is wrong, the documented results.
TEST(Format, ResultsWhereTheCLibraryFails) {
    // The text is exact; a length beyond INT_MAX is -1, the text given all
    // the same (the GNU C library: 0 and nothing, or a count of the text
    // before the directive).
    Made e = ours_in_runs("%.*e", INT_MAX, 2360162.43);
    EXPECT_EQ(e.result, -1);
    EXPECT_EQ(show(e.text), "2.3601624300000001676380634307861328125[0 x2147483610]e+06");
    Made f = ours_in_runs("%.*f", INT_MAX, 2360162.43);
    EXPECT_EQ(f.result, -1);
    EXPECT_EQ(show(f.text), "2360162.4300000001676380634307861328125[0 x2147483616]");
    // %g drops the zeros: the exact value.
    EXPECT_EQ(show(ours_in_runs("%.*g", INT_MAX, 2360162.43).text),
              "2360162.4300000001676380634307861328125");
    // INT_MIN as a width: left-justified in 2^31, one more than an int
    // counts.
    Made m = ours_in_runs("%*s|", INT_MIN, "x");
    EXPECT_EQ(m.result, -1);
    EXPECT_EQ(show(m.text), "x[  x2147483647]|");
    // Lengths that add up beyond 2^32 (a 32-bit count would wrap) stay -1.
    EXPECT_EQ(ours_in_runs("%*d%*d%*d", INT_MAX, 1, INT_MAX, 2, INT_MAX, 3).result, -1);
    // A width or precision in the format beyond INT_MAX is not carried
    // out: the directive stands as written and its argument is taken.
    EXPECT_EQ(ours("%2147483648d|%d", 5, 6), "%2147483648d|6");
    EXPECT_EQ(ours("%.99999999999s|%s", "a", "b"), "%.99999999999s|b");
    EXPECT_EQ(ours("%*.4294967296f|%d", 3, 1.5, 7), "%*.4294967296f|7");
    EXPECT_EQ(ours("%2147483647.2147483648x|%c", 1u, 'z'), "%2147483647.2147483648x|z");
    EXPECT_EQ(ours("%2147483647.2147483647%"), "%");
}

// A sink without repeat gets the same text through put.
TEST(Format, RunsGoToPutWithoutRepeat) {
    struct Case {
        const char *format;
        int length;
    };
    for (Case c : {Case{"%*d|", 100001}, Case{"%-*d|", 100001}, Case{"%0*d|", 100001},
                   Case{"%.*d|", 100001}}) {
        StringSink plain{{string_put}, {}};
        RunSink runs{{run_put, run_repeat}, {}};
        auto run = [&](FormatSink *s, ...) {
            va_list ap;
            va_start(ap, s);
            int r = format_out(s, c.format, ap);
            va_end(ap);
            return r;
        };
        EXPECT_EQ(run(&plain.base, 100000, 7), c.length) << c.format;
        EXPECT_EQ(run(&runs.base, 100000, 7), c.length) << c.format;
        Runs as_runs;
        as_runs.add(plain.text);
        EXPECT_EQ(as_runs, runs.text) << c.format;
        EXPECT_LE(runs.calls, 3u) << c.format;
    }
}

} // namespace

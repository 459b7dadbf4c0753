// The formatter against the host's snprintf: a generated table of
// directives (every conversion with combinations of flags, widths,
// precisions and lengths) over edge and random values must give the same
// text and the same count; then what the sink interface promises.

#include "format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

} // namespace

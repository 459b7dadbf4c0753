// format.cpp - the printf formatter (see format.h for what it gives).
//
// A directive is parsed into a Spec, its argument taken with va_arg by the
// spec's length, and the field written as: padding spaces, sign, prefix
// (0x), zeros, body, padding spaces, where the widths of the parts are
// worked out before anything is written.  Literal text between directives
// goes to the sink as one run.
//
// Integers are held as a 64-bit magnitude and a sign.  Decimal digits come
// from 32-bit divisions only: a value above 32 bits is divided by 10000 in
// 16-bit steps, so no 64-bit division (__udivdi3) is ever needed.
//
// A double is m x 2^e with m an integer of 53 bits.  Its exact decimal
// digits are those of m x 2^e (e >= 0) or of m x 5^-e shifted -e places
// (e < 0, since 2^-k = 5^k / 10^k), worked out in base-10^9 limbs: at most
// 767 digits.  The digits are then rounded once, at the place the
// conversion asks for, to nearest with ties to even, as the C library does
// in its default rounding mode.

#include "format.h"

#include <stdint.h>

[[gnu::used]] static const char ident[] = "@(#)format.cpp 1.0 2026-12-20";

namespace tarnquill {

namespace {

// The result so far: how long it is (saturated just above INT_MAX, where
// the length no longer matters but a 32-bit count could wrap), whether the
// sink has stopped it, and up to 64 characters not yet handed to the sink
// (so that the short pieces of a field reach it as one run; the buffer is
// passed on when full, so no result is too long for it).
constexpr size_t count_limit = 0x80000000u;

struct Out {
    FormatSink *sink;
    size_t count;
    bool stopped;
    size_t held;
    char buf[64];

    void add(size_t n) { count = n < count_limit - count ? count + n : count_limit; }
    void flush() {
        if (held && !stopped && !sink->put(sink, buf, held)) stopped = true;
        held = 0;
    }
    void put(const char *text, size_t n) {
        if (stopped) return;
        add(n);
        if (held + n > sizeof buf) {
            flush();
            if (n >= sizeof buf) {
                if (!stopped && !sink->put(sink, text, n)) stopped = true;
                return;
            }
        }
        for (size_t i = 0; i < n; i++) buf[held + i] = text[i];
        held += n;
    }
    // n copies of c (a space or a zero).  A run longer than the buffer holds
    // goes to a sink that takes runs as one call, so a width of 2^31 costs
    // the formatter nothing; otherwise in pieces of up to 16.
    void repeat(char c, size_t n) {
        if (stopped || !n) return;
        if (n > sizeof buf - held && sink->repeat) {
            flush();
            add(n);
            if (!stopped && !sink->repeat(sink, c, n)) stopped = true;
            return;
        }
        static const char spaces[] = "                ", zeros[] = "0000000000000000";
        const char *run = c == ' ' ? spaces : zeros;
        for (; n > 0 && !stopped; n -= n < 16 ? n : 16) put(run, n < 16 ? n : 16);
    }
};

enum Length { LEN_NONE, LEN_HH, LEN_H, LEN_L, LEN_LL, LEN_Z, LEN_J, LEN_T, LEN_BIG_L };

// The length modifiers: a letter, and what it means once and twice (hh, ll).
struct LengthCode {
    char letter;
    Length once, twice;
};
constexpr LengthCode length_codes[] = {{'h', LEN_H, LEN_HH}, {'l', LEN_L, LEN_LL},
                                       {'z', LEN_Z, LEN_Z},  {'j', LEN_J, LEN_J},
                                       {'t', LEN_T, LEN_T},  {'L', LEN_BIG_L, LEN_BIG_L}};

// Widths and precisions are exact: a width from the arguments reaches 2^31
// (INT_MIN's magnitude), a precision INT_MAX, and every length worked out
// from them stays below 2^32, so size_t holds them on every target.
struct Spec {
    bool minus, plus, space, hash, zero;
    bool has_precision;
    bool too_big;     // a number in the format beyond INT_MAX
    size_t width;     // 0 when none
    size_t precision; // when has_precision
    Length length;
};

// va_list in a struct, so that helpers take arguments from the one list.
struct Args {
    va_list ap;
};

constexpr char lower_digits[] = "0123456789abcdef";
constexpr char upper_digits[] = "0123456789ABCDEF";

// The decimal digits of v, written backwards ending before `end`; returns
// the first.
char *decimal(uint64_t v, char *end) {
    while (v >> 32) {
        // v / 10000 in 16-bit steps: each partial value stays below 2^32.
        uint32_t rest = 0;
        uint64_t quotient = 0;
        for (int shift = 48; shift >= 0; shift -= 16) {
            uint32_t part = rest << 16 | static_cast<uint32_t>(v >> shift & 0xFFFF);
            quotient = quotient << 16 | part / 10000;
            rest = part % 10000;
        }
        v = quotient;
        for (int i = 0; i < 4; i++, rest /= 10) *--end = static_cast<char>('0' + rest % 10);
    }
    uint32_t w = static_cast<uint32_t>(v);
    do *--end = static_cast<char>('0' + w % 10);
    while (w /= 10);
    return end;
}

// Digits of v in base 8 or 16, backwards before `end`.
char *power_of_two(uint64_t v, char *end, unsigned shift, const char *digits) {
    unsigned mask = (1u << shift) - 1;
    do *--end = digits[v & mask];
    while (v >>= shift);
    return end;
}

// A field of `body_len` characters after a sign or prefix of `lead_len`,
// with `zeros` between them: the padding that the width asks for, and
// where it goes.  with_zeros: the 0 flag may pad with zeros here.
struct Field {
    size_t left_spaces, zeros, right_spaces;
};

Field field_of(const Spec &s, size_t lead_len, size_t zeros, size_t body_len, bool with_zeros) {
    size_t len = lead_len + zeros + body_len;
    size_t pad = s.width > len ? s.width - len : 0;
    if (s.minus) return {0, zeros, pad};
    if (s.zero && with_zeros) return {0, zeros + pad, 0};
    return {pad, zeros, 0};
}

void put_field(Out &o, const Spec &s, const char *lead, size_t lead_len, size_t zeros,
               const char *body, size_t body_len, bool with_zeros) {
    Field f = field_of(s, lead_len, zeros, body_len, with_zeros);
    o.repeat(' ', f.left_spaces);
    o.put(lead, lead_len);
    o.repeat('0', f.zeros);
    o.put(body, body_len);
    o.repeat(' ', f.right_spaces);
}

// The sign a signed conversion writes, into lead: its length (0 or 1).
size_t sign_of(const Spec &s, bool negative, char *lead) {
    char c = negative ? '-' : s.plus ? '+' : s.space ? ' ' : '\0';
    lead[0] = c;
    return c ? 1 : 0;
}

// An integer conversion: magnitude, sign, base and the conversion letter.
void put_integer(Out &o, const Spec &s, uint64_t mag, bool negative, char conv) {
    char buf[24];
    char *end = buf + sizeof buf, *first;
    bool signed_conv = conv == 'd' || conv == 'i' || conv == 'p';
    if (conv == 'o')
        first = power_of_two(mag, end, 3, lower_digits);
    else if (conv == 'x' || conv == 'p')
        first = power_of_two(mag, end, 4, lower_digits);
    else if (conv == 'X')
        first = power_of_two(mag, end, 4, upper_digits);
    else
        first = decimal(mag, end);
    size_t n = static_cast<size_t>(end - first);
    if (s.has_precision && s.precision == 0 && mag == 0) n = 0; // no digits for zero
    char lead[3];
    size_t lead_len = signed_conv ? sign_of(s, negative, lead) : 0;
    size_t digits = s.has_precision ? s.precision : 0; // at least this many
    if (conv == 'o' && s.hash && digits <= n && (n == 0 || *first != '0')) digits = n + 1;
    if (((conv == 'x' || conv == 'X') && s.hash && mag != 0) || conv == 'p') {
        lead[lead_len++] = '0';
        lead[lead_len++] = conv == 'X' ? 'X' : 'x';
    }
    size_t zeros = digits > n ? digits - n : 0;
    put_field(o, s, lead, lead_len, zeros, first, n, !s.has_precision);
}

// Text without zeros: %c, %s and the fixed words.
void put_text(Out &o, const Spec &s, const char *text, size_t n) {
    put_field(o, s, "", 0, 0, text, n, false);
}

#ifndef TARNQUILL_NO_FLOAT

// The exact decimal value of a finite double, as digits and a point:
// value = 0.d[0]d[1]...d[n-1] x 10^point, no leading or trailing zeros;
// n = 0 for zero.
struct Decimal {
    char d[800];
    int n;
    int point;
};

constexpr uint32_t limb_base = 1000000000;

// m x 2^e, m > 0 of at most 53 bits, into dec.
void exact_decimal(uint64_t m, int e, Decimal &dec) {
    uint32_t limb[90]; // little-endian, base 10^9: 767 digits at most
    int used = 0;
    for (; m; m /= limb_base) limb[used++] = static_cast<uint32_t>(m % limb_base);
    // Multiply by 2^e, or by 5^-e, a few factors at a time.
    int k = e < 0 ? -e : e;
    while (k > 0) {
        int step = e > 0 ? (k < 29 ? k : 29) : (k < 13 ? k : 13);
        uint64_t factor = 1;
        for (int i = 0; i < step; i++) factor *= e > 0 ? 2 : 5;
        uint64_t carry = 0;
        for (int i = 0; i < used; i++) {
            uint64_t x = limb[i] * factor + carry;
            limb[i] = static_cast<uint32_t>(x % limb_base);
            carry = x / limb_base;
        }
        while (carry) {
            limb[used++] = static_cast<uint32_t>(carry % limb_base);
            carry /= limb_base;
        }
        k -= step;
    }
    char top[10];
    char *first = decimal(limb[used - 1], top + 10);
    int n = static_cast<int>(top + 10 - first);
    for (int i = 0; i < n; i++) dec.d[i] = first[i];
    for (int i = used - 2; i >= 0; i--) {
        uint32_t v = limb[i];
        for (int j = 8; j >= 0; j--, v /= 10) dec.d[n + j] = static_cast<char>('0' + v % 10);
        n += 9;
    }
    dec.point = e < 0 ? n + e : n;
    while (n > 0 && dec.d[n - 1] == '0') n--;
    dec.n = n;
}

// Keeps the first `keep` digits, rounding to nearest, ties to even.
void round_to(Decimal &dec, int keep) {
    if (keep >= dec.n) return;
    if (keep < 0) {
        dec.n = 0; // below half of the last place kept
        return;
    }
    char next = dec.d[keep];
    bool up = next > '5' ||
              (next == '5' && (keep + 1 < dec.n || (keep > 0 && (dec.d[keep - 1] - '0') % 2 == 1)));
    dec.n = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && dec.d[i] == '9') i--;
        if (i < 0) {
            dec.d[0] = '1';
            dec.n = 1;
            dec.point++;
            return;
        }
        dec.d[i]++;
        dec.n = i + 1;
    }
    while (dec.n > 0 && dec.d[dec.n - 1] == '0') dec.n--;
}

// Digits from..from+count-1 of the value, zeros outside the stored ones.
void put_digits(Out &o, const Decimal &dec, int from, size_t count) {
    if (from < 0) { // zeros before the first stored digit
        size_t z = static_cast<size_t>(-from) < count ? static_cast<size_t>(-from) : count;
        o.repeat('0', z);
        count -= z;
        from = 0;
    }
    if (from < dec.n && count) {
        size_t stored = static_cast<size_t>(dec.n - from);
        size_t k = stored < count ? stored : count;
        o.put(dec.d + from, k);
        count -= k;
    }
    o.repeat('0', count);
}

// A precision beyond this keeps every stored digit wherever the point is
// (767 digits at most, the point between -323 and 309): rounding there
// changes nothing, and the rest of the precision is zeros.
constexpr size_t all_digits = 2000;

int clamped(size_t digits) {
    return static_cast<int>(digits < all_digits ? digits : all_digits);
}

// A floating-point conversion (f F e E g G) of x.
void put_double(Out &o, const Spec &s, double x, char conv) {
    uint64_t bits;
    __builtin_memcpy(&bits, &x, sizeof bits);
    bool negative = bits >> 63;
    int biased = static_cast<int>(bits >> 52 & 0x7FF);
    uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    bool upper = conv == 'F' || conv == 'E' || conv == 'G';
    char lead[1];
    size_t lead_len = sign_of(s, negative, lead);
    if (biased == 0x7FF) {
        const char *word = fraction ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        put_field(o, s, lead, lead_len, 0, word, 3, false);
        return;
    }
    Decimal dec;
    dec.n = 0;
    dec.point = 0;
    if (biased != 0 || fraction != 0) {
        uint64_t m = biased ? fraction | uint64_t{1} << 52 : fraction;
        exact_decimal(m, (biased ? biased : 1) - 1075, dec);
    }
    size_t precision = s.has_precision ? s.precision : 6;
    char kind = static_cast<char>(conv | 0x20); // f, e or g
    bool trim = false;
    if (kind == 'g') {
        size_t p = precision == 0 ? 1 : precision;
        round_to(dec, clamped(p));
        int x10 = dec.n ? dec.point - 1 : 0;
        if (x10 >= -4 && (x10 < 0 || p > static_cast<size_t>(x10))) {
            kind = 'f';
            precision =
                x10 < 0 ? p - 1 + static_cast<size_t>(-x10) : p - 1 - static_cast<size_t>(x10);
        } else {
            kind = 'e';
            precision = p - 1;
        }
        trim = !s.hash;
    } else {
        round_to(dec, kind == 'f' ? dec.point + clamped(precision) : clamped(precision) + 1);
    }
    if (dec.n == 0) dec.point = kind == 'f' ? 0 : 1; // zero: 0.000 or 0.000e+00
    int exponent = dec.point - 1;
    // The digits after the point that are written.
    size_t shown = precision;
    if (trim) {
        int stored = kind == 'f' ? dec.n - dec.point : dec.n - 1;
        if (stored < 0)
            shown = 0;
        else if (static_cast<size_t>(stored) < shown)
            shown = static_cast<size_t>(stored);
    }
    bool point = shown > 0 || s.hash;
    char exp_text[8];
    size_t exp_len = 0;
    size_t body;
    if (kind == 'f') {
        body = static_cast<size_t>(dec.point > 0 ? dec.point : 1) + point + shown;
    } else {
        char digits[6];
        char *end = digits + sizeof digits;
        char *first = decimal(static_cast<uint64_t>(exponent < 0 ? -exponent : exponent), end);
        if (end - first < 2) *--first = '0';
        exp_text[exp_len++] = upper ? 'E' : 'e';
        exp_text[exp_len++] = exponent < 0 ? '-' : '+';
        while (first < end) exp_text[exp_len++] = *first++;
        body = 1 + point + shown + exp_len;
    }
    Field f = field_of(s, lead_len, 0, body, true);
    o.repeat(' ', f.left_spaces);
    o.put(lead, lead_len);
    o.repeat('0', f.zeros);
    if (kind == 'f') {
        if (dec.point > 0)
            put_digits(o, dec, 0, static_cast<size_t>(dec.point));
        else
            o.put("0", 1);
        if (point) o.put(".", 1);
        put_digits(o, dec, dec.point, shown);
    } else {
        put_digits(o, dec, 0, 1);
        if (point) o.put(".", 1);
        put_digits(o, dec, 1, shown);
        o.put(exp_text, exp_len);
    }
    o.repeat(' ', f.right_spaces);
}

#endif // TARNQUILL_NO_FLOAT

// Reads a decimal number at *p (a width or precision); one beyond INT_MAX
// sets too_big.  Past 2^28 one more digit is beyond INT_MAX whatever it is:
// the value stays at 2^31 from there, so nothing overflows 32 bits.
size_t number_at(const char *&p, bool &too_big) {
    size_t v = 0;
    for (; *p >= '0' && *p <= '9'; p++)
        v = v < 0x10000000 ? v * 10 + static_cast<size_t>(*p - '0') : 0x80000000;
    if (v > 0x7FFFFFFF) too_big = true;
    return v;
}

bool is_signed_conversion(char c) {
    return c == 'd' || c == 'i';
}

// The signed argument of an integer directive, as magnitude and sign.
uint64_t signed_argument(Args &a, Length len, bool &negative) {
    long long v;
    switch (len) {
    case LEN_HH: v = static_cast<signed char>(va_arg(a.ap, int)); break;
    case LEN_H: v = static_cast<short>(va_arg(a.ap, int)); break;
    case LEN_L: v = va_arg(a.ap, long); break;
    case LEN_LL: v = va_arg(a.ap, long long); break;
    case LEN_J: v = va_arg(a.ap, intmax_t); break;
    case LEN_T: v = va_arg(a.ap, ptrdiff_t); break;
    case LEN_Z: {
        // The signed type of size_t's width.
        size_t u = va_arg(a.ap, size_t);
        negative = u > static_cast<size_t>(-1) / 2;
        return negative ? static_cast<size_t>(0 - u) : u;
    }
    default: v = va_arg(a.ap, int); break;
    }
    negative = v < 0;
    return negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

uint64_t unsigned_argument(Args &a, Length len) {
    static_assert(sizeof(size_t) == sizeof(ptrdiff_t));
    switch (len) {
    case LEN_HH: return static_cast<unsigned char>(va_arg(a.ap, unsigned));
    case LEN_H: return static_cast<unsigned short>(va_arg(a.ap, unsigned));
    case LEN_L: return va_arg(a.ap, unsigned long);
    case LEN_LL: return va_arg(a.ap, unsigned long long);
    case LEN_J: return va_arg(a.ap, uintmax_t);
    case LEN_T: return static_cast<size_t>(va_arg(a.ap, ptrdiff_t));
    case LEN_Z: return va_arg(a.ap, size_t);
    default: return va_arg(a.ap, unsigned);
    }
}

// Takes the argument of a directive the formatter does not carry out, where
// its type is known.
void skip_argument(Args &a, char conv, Length len) {
    switch (conv) {
    case 'a':
    case 'A':
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
        if (len == LEN_BIG_L)
            (void)va_arg(a.ap, long double);
        else
            (void)va_arg(a.ap, double);
        break;
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (len != LEN_BIG_L) (void)unsigned_argument(a, len); // same size as the signed
        break;
    case 'c': (void)va_arg(a.ap, unsigned); break; // int or wint_t, promoted
    case 'n':
    case 'p':
    case 's': (void)va_arg(a.ap, void *); break;
    default: break;
    }
}

// One directive, from its '%' at `start`; returns where the text goes on.
const char *directive(Out &o, Args &a, const char *start) {
    const char *p = start + 1;
    Spec s = {false, false, false, false, false, false, false, 0, 0, LEN_NONE};
    for (;; p++) {
        if (*p == '-')
            s.minus = true;
        else if (*p == '+')
            s.plus = true;
        else if (*p == ' ')
            s.space = true;
        else if (*p == '#')
            s.hash = true;
        else if (*p == '0')
            s.zero = true;
        else
            break;
    }
    if (*p == '*') {
        // A negative width is the - flag and the width; modulo arithmetic
        // gives INT_MIN's magnitude, 2^31, exactly.
        int w = va_arg(a.ap, int);
        if (w < 0) s.minus = true;
        s.width = w < 0 ? size_t{0} - static_cast<size_t>(w) : static_cast<size_t>(w);
        p++;
    } else {
        s.width = number_at(p, s.too_big);
    }
    if (*p == '.') {
        p++;
        if (*p == '*') {
            int prec = va_arg(a.ap, int); // a negative one is none
            s.has_precision = prec >= 0;
            s.precision = prec >= 0 ? static_cast<size_t>(prec) : 0;
            p++;
        } else {
            s.has_precision = true;
            s.precision = number_at(p, s.too_big);
        }
    }
    for (const LengthCode &l : length_codes) {
        if (*p != l.letter) continue;
        bool twice = l.twice != l.once && p[1] == l.letter;
        s.length = twice ? l.twice : l.once;
        p += twice ? 2 : 1;
        break;
    }
    char conv = *p;
    bool plain = s.length == LEN_NONE;
    switch (s.too_big ? '\0' : conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (s.length == LEN_BIG_L) break;
        if (is_signed_conversion(conv)) {
            bool negative;
            uint64_t mag = signed_argument(a, s.length, negative);
            put_integer(o, s, mag, negative, conv);
        } else {
            put_integer(o, s, unsigned_argument(a, s.length), false, conv);
        }
        return p + 1;
    case 'c':
        if (!plain) break;
        {
            char c = static_cast<char>(va_arg(a.ap, int));
            put_text(o, s, &c, 1);
        }
        return p + 1;
    case 's':
        if (!plain) break;
        {
            const char *str = va_arg(a.ap, const char *);
            if (!str) str = !s.has_precision || s.precision >= 6 ? "(null)" : "";
            size_t n = 0;
            while ((!s.has_precision || n < s.precision) && str[n]) n++;
            put_text(o, s, str, n);
        }
        return p + 1;
    case 'p':
        if (!plain) break;
        {
            const void *ptr = va_arg(a.ap, const void *);
            if (!ptr) {
                put_text(o, s, "(nil)", 5);
            } else {
                put_integer(o, s, reinterpret_cast<uintptr_t>(ptr), false, 'p');
            }
        }
        return p + 1;
    case '%':
        if (!plain) break;
        o.put("%", 1);
        return p + 1;
#ifndef TARNQUILL_NO_FLOAT
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
        if (s.length == LEN_BIG_L) break;
        put_double(o, s, va_arg(a.ap, double), conv);
        return p + 1;
#endif
    default: break;
    }
    // Not carried out: the directive as it stands.
    if (conv == '\0') {
        o.put(start, static_cast<size_t>(p - start));
        return p;
    }
    skip_argument(a, conv, s.length);
    o.put(start, static_cast<size_t>(p + 1 - start));
    return p + 1;
}

} // namespace

int format_out(FormatSink *sink, const char *format, va_list args) {
    Out o = {sink, 0, false, 0, {}};
    Args a;
    va_copy(a.ap, args);
    const char *p = format;
    while (*p && !o.stopped) {
        const char *run = p;
        while (*p && *p != '%') p++;
        o.put(run, static_cast<size_t>(p - run));
        if (*p == '%') p = directive(o, a, p);
    }
    va_end(a.ap);
    o.flush();
    if (o.stopped || o.count > 0x7FFFFFFF) return -1;
    return static_cast<int>(o.count);
}

} // namespace tarnquill

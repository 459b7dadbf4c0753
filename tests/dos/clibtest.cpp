// clibtest.cpp - CLIBTEST.COM: the run-time's C library on MS-DOS, checked
// on the machine itself: main's arguments, snprintf, files through DOS
// handles in text and binary mode, seeks, errors as errno and EOF, realloc
// and the string functions.  Writes CLIB.TXT (see dostest.h).
//
// Run as "CLIBTEST one  two > OUT.TXT": standard output goes to OUT.TXT,
// and the file FLUSH.TXT is left open at the end for exit to write out;
// clibtest.sh checks both files on the host.

#include "dostest.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Runs each group of C library calls in turn and logs a pass or fail line for each expected
// result. The groups share no variables, but they do share the current directory: several write a
// file and read it back, raw or through another mode, to see what the library really stored. The
// error group also opens the log file itself, so the log must exist before the groups run. Output
// that can only be judged after the program has ended is produced last, and the log's result
// becomes the exit status.
[[gnu::used]] static const char ident[] = "@(#)clibtest.cpp 1.0 2026-12-20";

using dostest::check;
using dostest::check_equal;

namespace {

// Compares two strings and, when they differ, logs the text received before the failed check, so
// the log shows what came back. A NULL result counts as a failure and is logged as (NULL), so
// results of fgets can be passed in directly.
bool same(const char *got, const char *expected, const char *what) {
    bool ok = got && strcmp(got, expected) == 0;
    if (!ok) {
        dostest::log_text("# got \"");
        dostest::log_text(got ? got : "(NULL)");
        dostest::log_text("\"\r\n");
    }
    return check(ok, what);
}

// The bytes of a file, read whole in binary mode; the length in *n.
const char *contents(const char *name, size_t *n) {
    // One static buffer serves every call, so a result holds only until the next call. At most
    // 2099 bytes are read, leaving room for the NUL.
    static char data[2100];
    FILE *f = fopen(name, "rb");
    *n = 0;
    // A file that cannot be opened gives an empty string and length 0, which then fails the
    // caller's comparison.
    if (!f) return "";
    *n = fread(data, 1, sizeof data - 1, f);
    data[*n] = '\0';
    fclose(f);
    return data;
}

// Binary mode stores CR, LF and Ctrl-Z exactly as given. The data ends at its first NUL, because
// fputs writes it.
void write_bytes(const char *name, const char *data) {
    FILE *f = fopen(name, "wb");
    if (f) {
        fputs(data, f);
        fclose(f);
    }
}

void arguments(int argc, char **argv) {
    // The two spaces between the words must not yield an empty argument, and the redirection must
    // not be counted: program name, one, two.
    check_equal(argc, 3, "argc of \"one  two\"");
    if (argc == 3) {
        same(argv[1], "one", "argv[1]");
        same(argv[2], "two", "argv[2]");
    }
    check(argv[argc] == nullptr, "argv[argc] is NULL");
    const char *slash = strrchr(argv[0], '\\');
    same(slash ? slash + 1 : argv[0], "CLIBTEST.COM", "argv[0] is the program's path");
}

void formatted() {
    char buf[32];
    // The count is 3 for -42, 4 for the padded ab, 5 for 000ff, 2 for z and %, and 3 bars: 17.
    check_equal(snprintf(buf, sizeof buf, "%d|%-4s|%05x|%c%%", -42, "ab", 255u, 'z'), 17,
                "snprintf's length");
    same(buf, "-42|ab  |000ff|z%", "snprintf's text");
    check_equal(snprintf(buf, 6, "%s", "truncated"), 9, "a cut text counts whole");
    same(buf, "trunc", "and keeps n - 1 characters");
    check_equal(snprintf(nullptr, 0, "%ld", 1234567L), 7, "n = 0 only counts");
    check_equal(sprintf(buf, "%u-%lu", 65535u, 4000000000ul), 16, "sprintf");
    same(buf, "65535-4000000000", "sprintf's text");
    // Widths of 2^31 - 1 and 2^31 (INT_MIN): counted, not written out, in no time.  (The
    // compiler knows that the second is too long for an int's count, and says so.)
    check_equal(snprintf(buf, 8, "%*d", 0x7FFFFFFF, 1), 0x7FFFFFFF, "a width of INT_MAX");
    same(buf, "       ", "its padding as far as the buffer holds");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-overflow"
    // A negative width from * means left-justified, so x comes first and the padding follows. In 8
    // bytes that leaves x, six spaces and the NUL.
    check_equal(snprintf(buf, 8, "%*s|", -0x7FFFFFFF - 1, "x"), -1, "a width of INT_MIN: -1");
#pragma GCC diagnostic pop
    same(buf, "x      ", "and the text as far as it holds");
}

void errors() {
    // errno is zeroed before a failing call so that a value left by an earlier one cannot satisfy
    // the check.
    errno = 0;
    check(fopen("NOSUCH.TXT", "r") == nullptr && errno == ENOENT, "a missing file: ENOENT");
    errno = 0;
    check(fopen("ANY.TXT", "x") == nullptr && errno == EINVAL, "an unknown mode: EINVAL");
    errno = 0;
    // ANY.TXT is not created by these tests, so EINVAL rather than ENOENT shows that the mode is
    // judged before the file is looked for.
    check(fopen("ANY.TXT", "rq") == nullptr && errno == EINVAL, "a bad mode letter: EINVAL");
    same(strerror(ENOENT), "No such file or directory", "strerror");

    FILE *f = fopen("WONLY.TXT", "w");
    check(f != nullptr, "fopen w");
    if (!f) return;
    errno = 0;
    check(fgetc(f) == EOF && ferror(f) && errno == EBADF, "reading a stream open for writing");
    clearerr(f);
    check(!ferror(f), "clearerr");
    check(fseek(f, 0, 7) == -1 && errno == EINVAL, "fseek with an unknown whence");
    fputs("abc", f);
    errno = 0;
    // The position is 3 after abc, so -10 would lead to -7. The refused seek must leave it at 3.
    check(fseek(f, -10, SEEK_CUR) == -1 && errno == EINVAL, "fseek before the start: EINVAL");
    check_equal(ftell(f), 3, "and the position stays");
    check_equal(fclose(f), 0, "fclose");
    check(remove("WONLY.TXT") == 0, "remove");
    errno = 0;
    check(fopen("WONLY.TXT", "r") == nullptr && errno == ENOENT, "a removed file is gone");
    errno = 0;
    check(remove("WONLY.TXT") == -1 && errno == ENOENT, "removing it again: ENOENT");

    FILE *open[FOPEN_MAX];
    int n = 0;
    while (n < FOPEN_MAX && (open[n] = fopen("CLIB.TXT", "rb")) != nullptr) n++;
    // The three standard streams take the other entries. The loop has to stop on a failed fopen,
    // which sets EMFILE; n counts only the successes, so the closing loop never meets the NULL.
    check(n == FOPEN_MAX - 3 && errno == EMFILE, "the table holds FOPEN_MAX - 3 streams");
    while (n > 0) fclose(open[--n]);
}

void text_mode() {
    FILE *f = fopen("TEXT.TXT", "w");
    check(f != nullptr, "fopen w");
    if (!f) return;
    fputs("line one\n", f);
    fprintf(f, "%d\n", 42);
    fputc('x', f);
    // 10 bytes for the first line with CR LF, 4 for 42 with CR LF, and 1 for x make 15.
    check_equal(ftell(f), 15, "ftell counts CR LF as the file holds it");
    check_equal(fclose(f), 0, "fclose");
    size_t n;
    const char *raw = contents("TEXT.TXT", &n);
    check(n == 15 && memcmp(raw, "line one\r\n42\r\nx", 15) == 0, "'\\n' is written as CR LF");

    char line[40];
    f = fopen("TEXT.TXT", "r");
    same(fgets(line, sizeof line, f), "line one\n", "CR LF reads as '\\n'");
    check_equal(ftell(f), 10, "ftell after the line");
    same(fgets(line, sizeof line, f), "42\n", "the second line");
    same(fgets(line, sizeof line, f), "x", "a last line without its end");
    check(fgets(line, sizeof line, f) == nullptr && feof(f), "then NULL, at the end");
    check(fseek(f, 10, SEEK_SET) == 0 && !feof(f), "fseek clears the end");
    same(fgets(line, 3, f), "42", "fgets keeps n - 1 characters");
    check_equal(fgetc(f), '\n', "and the rest waits");
    // Q occurs nowhere in the file, so reading it back proves that it came from the pushback.
    check(ungetc('Q', f) == 'Q' && fgetc(f) == 'Q', "ungetc");
    fclose(f);

    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the a
    // and f of after would join \x1A. The file holds 9 + 5 = 14 bytes; text mode gives 7, with CR
    // LF as one character and nothing from Ctrl-Z on.
    write_bytes("CTRLZ.TXT", "ab\r\ncd\rz\x1A"
                             "after");
    f = fopen("CTRLZ.TXT", "r");
    char got[16];
    size_t k = fread(got, 1, sizeof got, f);
    check(k == 7 && memcmp(got, "ab\ncd\rz", 7) == 0, "a lone CR stays; Ctrl-Z ends the text");
    check(feof(f), "at the end");
    fclose(f);
    f = fopen("CTRLZ.TXT", "rb");
    check_equal(static_cast<long>(fread(got, 1, sizeof got, f)), 14, "binary mode reads it all");
    fclose(f);
}

void binary_and_update() {
    static char block[1000], back[1000];
    // Since 7 is odd, the products modulo 256 run through all 256 byte values, including CR, LF
    // and Ctrl-Z, which binary mode must leave alone.
    for (int i = 0; i < 1000; i++) block[i] = static_cast<char>(i * 7);
    FILE *f = fopen("DATA.BIN", "wb");
    check_equal(static_cast<long>(fwrite(block, 10, 100, f)), 100, "fwrite counts items");
    fclose(f);
    f = fopen("DATA.BIN", "rb");
    // The pieces are 300, 300, 300 and 100 bytes. Then the requested size is 0, fread returns 0
    // and the loop ends without overrunning back.
    size_t got = 0, n;
    while ((n = fread(back + got, 1, 300 < 1000 - got ? 300 : 1000 - got, f)) > 0) got += n;
    check(got == 1000 && memcmp(block, back, 1000) == 0, "fread in pieces gives every byte");
    // fgetc returns the byte as an unsigned char, while a plain char may be negative, hence the
    // mask.
    check(fseek(f, -1, SEEK_END) == 0 && fgetc(f) == (block[999] & 0xFF), "fseek from the end");
    check_equal(fread(back, 1, 1, f), 0, "nothing after the end");
    fclose(f);

    write_bytes("UPDATE.BIN", "abcdef");
    f = fopen("UPDATE.BIN", "r+b");
    char three[4] = {};
    fread(three, 1, 3, f);
    same(three, "abc", "r+ reads");
    // C requires a seek between reading and writing on an update stream, even one that does not
    // move. XY then replaces de at offset 3, and the next seek allows reading again.
    fseek(f, 0, SEEK_CUR);
    fputs("XY", f);
    fseek(f, 0, SEEK_SET);
    char all[8] = {};
    fread(all, 1, 7, f);
    same(all, "abcXYf", "then writes in place");
    fclose(f);

    f = fopen("UPDATE.BIN", "a");
    fputs("tail\n", f);
    fseek(f, 0, SEEK_SET);
    fputs("!", f); // append: every write goes to the end
    fclose(f);
    size_t length;
    same(contents("UPDATE.BIN", &length), "abcXYftail\r\n!", "a appends at the end");
}

void memory_and_strings() {
    char *p = static_cast<char *>(malloc(10));
    strcpy(p, "kept");
    char *q = static_cast<char *>(malloc(10)); // so that p cannot grow in place
    p = static_cast<char *>(realloc(p, 400));
    check(p && strcmp(p, "kept") == 0, "realloc keeps the contents");
    // Only the first character is compared, because the two bytes kept, ke, have no NUL.
    p = static_cast<char *>(realloc(p, 2));
    check(p && p[0] == 'k', "and shrinks");
    free(p);
    free(q);
    p = static_cast<char *>(realloc(nullptr, 5));
    check(p != nullptr, "realloc of NULL is malloc");
    // The result is not stored in p: a failed realloc leaves the old block allocated, and it still
    // has to be freed.
    check(realloc(p, 0xFFF8) == nullptr, "a block larger than the heap: NULL");
    free(p);

    const char *s = "a/b/c";
    check(strchr(s, '/') == s + 1 && strrchr(s, '/') == s + 3, "strchr, strrchr");
    // The terminating NUL belongs to the string for strchr, so it is found at index 5.
    check(strchr(s, 'z') == nullptr && strchr(s, '\0') == s + 5, "strchr of none, of the NUL");
    check(strncmp("abcd", "abce", 3) == 0 && strncmp("abcd", "abce", 4) < 0, "strncmp");
    check(memchr(s, 'c', 5) == s + 4 && memchr(s, 'c', 4) == nullptr, "memchr");
}

} // namespace

int main(int argc, char **argv) {
    dostest::log_open("CLIB.TXT");
    arguments(argc, argv);
    formatted();
    errors();
    text_mode();
    binary_and_update();
    memory_and_strings();

    // Standard output, to OUT.TXT; FLUSH.TXT left for exit to write out.
    printf("printf %d|%s\n", 7, "x");
    puts("puts");
    putchar('!');
    putchar('\n');
    fwrite("raw", 1, 3, stdout);
    // The stream is deliberately not closed, so its text reaches the file only if exit flushes
    // open streams.
    FILE *left = fopen("FLUSH.TXT", "w");
    fputs("written by exit\n", left);
    return dostest::log_close();
}

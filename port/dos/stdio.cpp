// stdio.cpp - streams through DOS file handles: fopen and the reads and
// writes of stdio.h, and printf and its forms on the window library's
// formatter.
//
// Data model: a table of FOPEN_MAX streams, the first three standard input,
// output and error (DOS handles 0, 1, 2), the others free (handle -1) until
// fopen takes one.  A stream opened by fopen has a buffer of BUFSIZ bytes
// from the heap; the standard streams have none and read and write through
// a one-byte buffer of their own (standard output is written at once, as a
// console wants it).  The buffer holds either bytes read from the file and
// not yet handed out (buf[pos] .. buf[len - 1], state READING) or bytes
// handed in and not yet written (buf[0] .. buf[len - 1], state WRITING),
// never both: a stream switches by writing out, or by giving back unread
// bytes with a seek.  The buffer holds the file's own bytes; text mode's
// CR LF is made on the way in (writing) and taken apart on the way out
// (reading), so the file position is always the DOS position less what is
// buffered, and ftell is exact.  Files still open at exit are written out
// by a function fopen gives to atexit.
//
//   DOS service (int 21h)      used by
//   3Ch create (CX = 0)        fopen "w", "a" of a file that is not there
//   3Dh open (AL = access)     fopen "r", "a"
//   3Eh close                  fclose
//   3Fh read                   the reads
//   40h write (never CX = 0,   the writes, fflush
//       which would truncate)
//   41h delete                 remove
//   42h seek (AL = whence)     fseek, ftell, "a" before each write

#include "format.h"
#include "rt.h"

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)stdio.cpp 1.0 2026-12-20";

enum : uint8_t { CAN_READ = 1, CAN_WRITE = 2, APPEND = 4, TEXT = 8 };
enum : uint8_t { AT_EOF = 1, FAILED = 2, READING = 4, WRITING = 8 };

struct FILE {
    int16_t handle; // DOS handle, -1 when the slot is free
    uint8_t mode;   // CAN_READ, CAN_WRITE, APPEND, TEXT
    uint8_t state;  // AT_EOF, FAILED, READING, WRITING
    char *buf;      // BUFSIZ bytes from the heap, or one_byte
    uint16_t room;  // the buffer's size
    uint16_t pos, len;
    int16_t pushed; // the character ungetc gave back, or -1
    char one_byte;
};

namespace {

FILE files[FOPEN_MAX] = {
    {0, CAN_READ | TEXT, 0, nullptr, 0, 0, 0, -1, 0},
    {1, CAN_WRITE | TEXT, 0, nullptr, 0, 0, 0, -1, 0},
    {2, CAN_WRITE | TEXT, 0, nullptr, 0, 0, 0, -1, 0},
    {-1, 0, 0, nullptr, 0, 0, 0, -1, 0},
    {-1, 0, 0, nullptr, 0, 0, 0, -1, 0},
    {-1, 0, 0, nullptr, 0, 0, 0, -1, 0},
    {-1, 0, 0, nullptr, 0, 0, 0, -1, 0},
    {-1, 0, 0, nullptr, 0, 0, 0, -1, 0},
    {-1, 0, 0, nullptr, 0, 0, 0, -1, 0},
    {-1, 0, 0, nullptr, 0, 0, 0, -1, 0},
    {-1, 0, 0, nullptr, 0, 0, 0, -1, 0},
};

// --- DOS services: each returns -1 with errno set when DOS fails ---------

int32_t dos_call(uint16_t ax, uint16_t bx, uint16_t cx, const void *dx) {
    uint8_t failed;
    asm volatile("int $0x21" : "=@ccc"(failed), "+a"(ax) : "b"(bx), "c"(cx), "d"(dx) : "memory");
    return failed ? rt_dos_error(ax) : ax;
}

int32_t dos_open(const char *name, uint8_t access) {
    return dos_call(static_cast<uint16_t>(0x3D00 | access), 0, 0, name);
}
int32_t dos_create(const char *name) {
    return dos_call(0x3C00, 0, 0, name);
}
int32_t dos_close(int16_t handle) {
    return dos_call(0x3E00, static_cast<uint16_t>(handle), 0, nullptr);
}
int32_t dos_read(int16_t handle, void *data, uint16_t n) {
    return dos_call(0x3F00, static_cast<uint16_t>(handle), n, data);
}
int32_t dos_write(int16_t handle, const void *data, uint16_t n) {
    return dos_call(0x4000, static_cast<uint16_t>(handle), n, data);
}

// Moves the file's position; false with errno set when DOS fails.  DOS
// takes the offset as signed and lets a position go below 0, so *at may
// come out negative.
bool dos_seek(int16_t handle, long offset, int whence, long *at) {
    uint16_t ax = static_cast<uint16_t>(0x4200 | whence);
    uint16_t dx = static_cast<uint16_t>(offset);
    uint8_t failed;
    asm volatile("int $0x21"
                 : "=@ccc"(failed), "+a"(ax), "+d"(dx)
                 : "b"(handle), "c"(static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16))
                 : "memory");
    if (failed) return rt_dos_error(ax), false;
    *at = static_cast<long>(static_cast<uint32_t>(dx) << 16 | ax);
    return true;
}

bool is_open(FILE *f) {
    if (f >= files && f < files + FOPEN_MAX && f->handle >= 0) return true;
    errno = EBADF;
    return false;
}

int fail(FILE *f) {
    f->state |= FAILED;
    return EOF;
}

// Writes n bytes, all of them or a failure (a disk that took fewer is full).
bool write_all(FILE *f, const char *data, uint16_t n) {
    if (n == 0) return true;
    long end;
    if ((f->mode & APPEND) && !dos_seek(f->handle, 0, SEEK_END, &end)) return fail(f), false;
    int32_t wrote = dos_write(f->handle, data, n);
    if (wrote == n) return true;
    if (wrote >= 0) errno = ENOSPC;
    return fail(f), false;
}

// Unread bytes go back to the file, so that its position is the stream's.
bool give_back(FILE *f) {
    long unread = (f->state & READING) ? f->len - f->pos : 0;
    if (f->pushed >= 0) unread++;
    f->pos = f->len = 0;
    f->pushed = -1;
    f->state &= static_cast<uint8_t>(~READING);
    long at;
    return unread == 0 || dos_seek(f->handle, -unread, SEEK_CUR, &at);
}

bool write_out(FILE *f) {
    if (!(f->state & WRITING)) return true;
    bool ok = write_all(f, f->buf, f->len);
    f->len = 0;
    f->state &= static_cast<uint8_t>(~WRITING);
    return ok;
}

// The stream's buffer: its own, made on first use for the standard streams.
void need_buffer(FILE *f) {
    if (f->buf) return;
    f->buf = &f->one_byte;
    f->room = 1;
}

// Hands in n bytes; false when the stream failed.
bool put_bytes(FILE *f, const char *data, size_t n) {
    if (!is_open(f)) return false;
    if (!(f->mode & CAN_WRITE)) {
        errno = EBADF;
        return fail(f), false;
    }
    if ((f->state & READING || f->pushed >= 0) && !give_back(f)) return fail(f), false;
    need_buffer(f);
    if (f->room == 1) { // no buffer: write at once, CR LF for each '\n' in text mode
        while (n > 0) {
            size_t run = 0;
            while (run < n && run < 0x8000 && !((f->mode & TEXT) && data[run] == '\n')) run++;
            if (!write_all(f, data, static_cast<uint16_t>(run))) return false;
            data += run;
            n -= run;
            if (n > 0 && data[0] == '\n') {
                if (!write_all(f, "\r\n", 2)) return false;
                data++;
                n--;
            }
        }
        return true;
    }
    f->state |= WRITING;
    for (size_t i = 0; i < n; i++) {
        bool newline = (f->mode & TEXT) && data[i] == '\n';
        if (f->len + (newline ? 2 : 1) > f->room && !write_out(f)) return false;
        f->state |= WRITING;
        if (newline) f->buf[f->len++] = '\r';
        f->buf[f->len++] = data[i];
    }
    return true;
}

// The next byte of the file as it is, or EOF.
int raw_byte(FILE *f) {
    if (f->pos == f->len) {
        if (f->state & AT_EOF) return EOF;
        int32_t got = dos_read(f->handle, f->buf, f->room);
        if (got < 0) return fail(f);
        f->pos = 0;
        f->len = static_cast<uint16_t>(got);
        if (got == 0) {
            f->state |= AT_EOF;
            return EOF;
        }
    }
    return static_cast<unsigned char>(f->buf[f->pos++]);
}

// The next character: CR LF is '\n' and Ctrl-Z the end in text mode.
int get_char(FILE *f) {
    if (!is_open(f)) return EOF;
    if (!(f->mode & CAN_READ)) {
        errno = EBADF;
        return fail(f);
    }
    if (f->pushed >= 0) {
        int c = f->pushed;
        f->pushed = -1;
        return c;
    }
    if ((f->state & WRITING) && !write_out(f)) return EOF;
    need_buffer(f);
    f->state |= READING;
    int c = raw_byte(f);
    if (!(f->mode & TEXT) || c == EOF) return c;
    if (c == 0x1A) { // the end, which stays unread
        f->pos--;
        f->state |= AT_EOF;
        return EOF;
    }
    if (c == '\r') {
        int next = raw_byte(f);
        if (next == '\n') return '\n';
        if (next != EOF) f->pos--;
    }
    return c;
}

void write_out_all() {
    for (FILE &f : files)
        if (f.handle >= 0) write_out(&f);
}

struct FileSink {
    tarnquill::FormatSink base;
    FILE *f;
};

int file_put(tarnquill::FormatSink *sink, const char *text, size_t n) {
    return put_bytes(reinterpret_cast<FileSink *>(sink)->f, text, n);
}

} // namespace

extern "C" {

FILE *const stdin = &files[0];
FILE *const stdout = &files[1];
FILE *const stderr = &files[2];

FILE *fopen(const char *name, const char *mode) {
    uint8_t how = TEXT;
    char kind = mode ? mode[0] : 0;
    if (kind == 'r')
        how |= CAN_READ;
    else if (kind == 'w')
        how |= CAN_WRITE;
    else if (kind == 'a')
        how |= CAN_WRITE | APPEND;
    else {
        errno = EINVAL;
        return nullptr;
    }
    for (const char *m = mode + 1; *m; m++) {
        if (*m == '+')
            how |= CAN_READ | CAN_WRITE;
        else if (*m == 'b')
            how &= static_cast<uint8_t>(~TEXT);
        else if (*m != 't') {
            errno = EINVAL;
            return nullptr;
        }
    }
    FILE *f = files + 3;
    while (f < files + FOPEN_MAX && f->handle >= 0) f++;
    if (f == files + FOPEN_MAX) {
        errno = EMFILE;
        return nullptr;
    }
    char *buf = static_cast<char *>(malloc(BUFSIZ));
    if (!buf) {
        errno = ENOMEM;
        return nullptr;
    }
    uint8_t access = (how & CAN_READ) && (how & CAN_WRITE) ? 2 : (how & CAN_WRITE) ? 1 : 0;
    int32_t handle;
    if (kind == 'w') {
        handle = dos_create(name);
    } else {
        handle = dos_open(name, access);
        if (handle < 0 && kind == 'a' && errno == ENOENT) handle = dos_create(name);
    }
    if (handle < 0) {
        free(buf);
        return nullptr;
    }
    static bool at_exit;
    if (!at_exit) at_exit = atexit(write_out_all) == 0;
    *f = FILE{static_cast<int16_t>(handle), how, 0, buf, BUFSIZ, 0, 0, -1, 0};
    return f;
}

int fflush(FILE *f) {
    if (!f) {
        int result = 0;
        for (FILE &g : files)
            if (g.handle >= 0 && fflush(&g) == EOF) result = EOF;
        return result;
    }
    if (!is_open(f)) return EOF;
    if (f->state & WRITING) return write_out(f) ? 0 : EOF;
    return give_back(f) ? 0 : fail(f);
}

int fclose(FILE *f) {
    if (!is_open(f)) return EOF;
    int result = fflush(f);
    if (dos_close(f->handle) < 0) result = EOF;
    if (f->buf != &f->one_byte) free(f->buf);
    *f = FILE{-1, 0, 0, nullptr, 0, 0, 0, -1, 0};
    return result;
}

int fgetc(FILE *f) {
    return get_char(f);
}
int getc(FILE *f) {
    return get_char(f);
}
int getchar(void) {
    return get_char(stdin);
}

int ungetc(int c, FILE *f) {
    if (c == EOF || !is_open(f) || f->pushed >= 0) return EOF;
    f->pushed = static_cast<int16_t>(static_cast<unsigned char>(c));
    f->state &= static_cast<uint8_t>(~AT_EOF);
    return f->pushed;
}

char *fgets(char *s, int n, FILE *f) {
    int i = 0;
    if (n <= 0) {
        errno = EINVAL;
        return nullptr;
    }
    while (i < n - 1) {
        int c = get_char(f);
        if (c == EOF) break;
        s[i++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    // A read error, or the end before anything was read, gives NULL.
    if ((i == 0 && n > 1) || (is_open(f) && (f->state & FAILED))) return nullptr;
    s[i] = '\0';
    return s;
}

size_t fread(void *data, size_t size, size_t count, FILE *f) {
    char *p = static_cast<char *>(data);
    if (size == 0 || count == 0) return 0;
    size_t total = size * count, i = 0;
    for (; i < total; i++) {
        int c = get_char(f);
        if (c == EOF) break;
        p[i] = static_cast<char>(c);
    }
    return i / size;
}

size_t fwrite(const void *data, size_t size, size_t count, FILE *f) {
    if (size == 0 || count == 0) return 0;
    return put_bytes(f, static_cast<const char *>(data), size * count) ? count : 0;
}

int fputc(int c, FILE *f) {
    char ch = static_cast<char>(c);
    return put_bytes(f, &ch, 1) ? static_cast<unsigned char>(ch) : EOF;
}
int putc(int c, FILE *f) {
    return fputc(c, f);
}
int putchar(int c) {
    return fputc(c, stdout);
}

int fputs(const char *s, FILE *f) {
    return put_bytes(f, s, strlen(s)) ? 0 : EOF;
}

int puts(const char *s) {
    return put_bytes(stdout, s, strlen(s)) && put_bytes(stdout, "\n", 1) ? 0 : EOF;
}

int fseek(FILE *f, long offset, int whence) {
    if (!is_open(f)) return -1;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    // The new position worked out first, so that DOS (which lets one go
    // below 0) is never asked for a position before the start.
    long was, end = 0, now;
    if (!write_out(f) || !give_back(f) || !dos_seek(f->handle, 0, SEEK_CUR, &was) ||
        (whence == SEEK_END && !dos_seek(f->handle, 0, SEEK_END, &end)))
        return -1;
    long target = offset + (whence == SEEK_CUR ? was : whence == SEEK_END ? end : 0);
    if (target < 0) {
        dos_seek(f->handle, was, SEEK_SET, &now);
        errno = EINVAL;
        return -1;
    }
    if (!dos_seek(f->handle, target, SEEK_SET, &now)) return -1;
    f->state &= static_cast<uint8_t>(~AT_EOF);
    return 0;
}

long ftell(FILE *f) {
    if (!is_open(f)) return -1;
    long at;
    if (!dos_seek(f->handle, 0, SEEK_CUR, &at)) return -1;
    if (f->state & READING) at -= f->len - f->pos;
    if (f->state & WRITING) at += f->len;
    if (f->pushed >= 0) at--;
    return at;
}

void rewind(FILE *f) {
    if (fseek(f, 0, SEEK_SET) == 0) f->state &= static_cast<uint8_t>(~FAILED);
}

int feof(FILE *f) {
    return is_open(f) && (f->state & AT_EOF) && f->pushed < 0;
}
int ferror(FILE *f) {
    return is_open(f) && (f->state & FAILED);
}
void clearerr(FILE *f) {
    if (is_open(f)) f->state &= static_cast<uint8_t>(~(AT_EOF | FAILED));
}

int remove(const char *name) {
    return dos_call(0x4100, 0, 0, name) < 0 ? -1 : 0;
}

void perror(const char *s) {
    const char *text = strerror(errno);
    if (s && *s) {
        fputs(s, stderr);
        fputs(": ", stderr);
    }
    fputs(text, stderr);
    fputs("\n", stderr);
}

int vfprintf(FILE *f, const char *format, va_list args) {
    if (!is_open(f)) return -1;
    FileSink sink = {{file_put}, f};
    return tarnquill::format_out(&sink.base, format, args);
}

int fprintf(FILE *f, const char *format, ...) {
    va_list args;
    va_start(args, format);
    int n = vfprintf(f, format, args);
    va_end(args);
    return n;
}

int vprintf(const char *format, va_list args) {
    return vfprintf(stdout, format, args);
}

int printf(const char *format, ...) {
    va_list args;
    va_start(args, format);
    int n = vfprintf(stdout, format, args);
    va_end(args);
    return n;
}

} // extern "C"

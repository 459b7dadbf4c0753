/* stdio.h - standard input and output and files of the MS-DOS run-time,
   through DOS file handles (int 21h functions 3Ch-42h).

   Streams: stdin, stdout and stderr are DOS handles 0, 1 and 2; fopen opens
   up to FOPEN_MAX - 3 files more.  Text mode (a mode without "b") is the
   DOS convention: '\n' is written as CR LF, CR LF reads as '\n', and a
   Ctrl-Z (1Ah) ends the file on reading; binary mode ("rb", "wb", ...)
   passes every byte as it is.  Files are buffered in 512 bytes from the
   heap, written out by fflush, fclose, a seek, and at exit; standard output
   and standard error are written at once.  The formatted output is the
   window library's formatter (the same text as wprintw makes), without the
   floating-point conversions.  Errors are reported as the C library
   reports them: NULL or EOF (or a short count), with errno set. */
#ifndef TARNQUILL_DOS_STDIO_H
#define TARNQUILL_DOS_STDIO_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FILE FILE;
typedef long fpos_t;

#define EOF (-1)
#define BUFSIZ 512
#define FOPEN_MAX 11
#define FILENAME_MAX 80
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2

extern FILE *const stdin;
extern FILE *const stdout;
extern FILE *const stderr;

FILE *fopen(const char *name, const char *mode);
int fclose(FILE *f);
int fflush(FILE *f);
size_t fread(void *data, size_t size, size_t count, FILE *f);
size_t fwrite(const void *data, size_t size, size_t count, FILE *f);
int fgetc(FILE *f);
int getc(FILE *f);
int getchar(void);
int ungetc(int c, FILE *f);
char *fgets(char *s, int n, FILE *f);
int fputc(int c, FILE *f);
int putc(int c, FILE *f);
int putchar(int c);
int fputs(const char *s, FILE *f);
int puts(const char *s);
int fseek(FILE *f, long offset, int whence);
long ftell(FILE *f);
void rewind(FILE *f);
int feof(FILE *f);
int ferror(FILE *f);
void clearerr(FILE *f);
int remove(const char *name);
void perror(const char *s);

int printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
int fprintf(FILE *f, const char *format, ...) __attribute__((format(printf, 2, 3)));
int vprintf(const char *format, va_list args) __attribute__((format(printf, 1, 0)));
int vfprintf(FILE *f, const char *format, va_list args) __attribute__((format(printf, 2, 0)));
int snprintf(char *s, size_t n, const char *format, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *s, size_t n, const char *format, va_list args)
    __attribute__((format(printf, 3, 0)));
int sprintf(char *s, const char *format, ...) __attribute__((format(printf, 2, 3)));
int vsprintf(char *s, const char *format, va_list args) __attribute__((format(printf, 2, 0)));

#ifdef __cplusplus
}
#endif

#endif

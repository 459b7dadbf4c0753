/* string.h - the memory and string functions of the MS-DOS run-time. */
#ifndef TARNQUILL_DOS_STRING_H
#define TARNQUILL_DOS_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The ranges must not overlap; realloc meets this because the old block is still in use when
   malloc picks the new one. */
void *memcpy(void *dst, const void *src, size_t n);
void *memmove(void *dst, const void *src, size_t n);
void *memset(void *dst, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
size_t strlen(const char *s);
char *strcpy(char *dst, const char *src);
/* With n = 3, "abcd" leaves abc and no terminating zero. */
char *strncpy(char *dst, const char *src, size_t n);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
char *strchr(const char *s, int c);
char *strrchr(const char *s, int c);
void *memchr(const void *s, int c, size_t n);
/* The result is constant text with its const cast away, so callers must neither write to it nor
   free it. */
char *strerror(int error); /* also in errno.h */

#ifdef __cplusplus
}
#endif

#endif

/*
 * clib.h - the few C library functions the demonstration uses: strlen,
 * strcpy, strncpy and memset for the ticker text, malloc and free for the
 * balls, exit for the break handler.
 *
 * A hosted build takes them from the C library's own headers.  The
 * freestanding build for MS-DOS has no headers for them, only the DOS
 * run-time's definitions, so they are declared here with their standard C
 * signatures.
 */
#ifndef TARNQUILL_DEMO_CLIB_H
#define TARNQUILL_DEMO_CLIB_H

#if __STDC_HOSTED__
#include <stdlib.h>
#include <string.h>
#else
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
size_t strlen(const char *s);
char *strcpy(char *dst, const char *src);
char *strncpy(char *dst, const char *src, size_t n);
void *memset(void *dst, int c, size_t n);
void *malloc(size_t size);
void free(void *p);
__attribute__((noreturn)) void exit(int status);
#ifdef __cplusplus
}
#endif
#endif

#endif /* TARNQUILL_DEMO_CLIB_H */

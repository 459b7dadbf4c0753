/* stdlib.h - the part of the C library that the MS-DOS run-time gives:
   heap memory and the end of the program. */
#ifndef TARNQUILL_DOS_STDLIB_H
#define TARNQUILL_DOS_STDLIB_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

/* Blocks of the heap between the program and its stack; null when the
   request does not fit. */
void *malloc(size_t size);
void *calloc(size_t count, size_t size);
void *realloc(void *block, size_t size);
void free(void *block);

/* exit runs the functions given to atexit (the last first; at most 8),
   which write out the open files, and ends the program with the status's
   low byte as its DOS exit code; _Exit ends it at once. */
__attribute__((noreturn)) void exit(int status);
__attribute__((noreturn)) void _Exit(int status);
int atexit(void (*function)(void));

#ifdef __cplusplus
}
#endif

#endif

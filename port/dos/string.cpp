// string.cpp - the memory and string functions: those the compiler emits
// calls to (memcpy, memmove, memset, memcmp), those the library and the
// demonstration call, and the few more that programs of their own use.
// Each is in a section of its own, so a program links only those it calls.
//
// Copies and fills use the 386 string instructions on DS:ESI / ES:EDI; in
// a .COM program DS = ES and every address is below 64 KiB.  The file is
// built with -fno-tree-loop-distribute-patterns so that the compiler does
// not turn the loops below back into calls to these very functions.

#include <string.h>
#include <wchar.h>

[[gnu::used]] static const char ident[] = "@(#)string.cpp 1.0 2026-12-20";

extern "C" {

void *memcpy(void *dst, const void *src, size_t n) {
    void *d = dst;
    asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
    return dst;
}

void *memmove(void *dst, const void *src, size_t n) {
    if (dst <= src || static_cast<const char *>(src) + n <= dst) return memcpy(dst, src, n);
    // Overlapping with the source first: copy from the end down.
    char *d = static_cast<char *>(dst) + n - 1;
    const char *s = static_cast<const char *>(src) + n - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dst;
}

void *memset(void *dst, int c, size_t n) {
    void *d = dst;
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(c) : "memory");
    return dst;
}

int memcmp(const void *a, const void *b, size_t n) {
    const unsigned char *p = static_cast<const unsigned char *>(a);
    const unsigned char *q = static_cast<const unsigned char *>(b);
    for (; n; n--, p++, q++)
        if (*p != *q) return *p - *q;
    return 0;
}

size_t wcslen(const wchar_t *s) {
    size_t n = 0;
    while (s[n]) n++;
    return n;
}

size_t strlen(const char *s) {
    const char *p = s;
    while (*p) p++;
    return static_cast<size_t>(p - s);
}

char *strcpy(char *dst, const char *src) {
    char *d = dst;
    while ((*d++ = *src++) != 0) {
    }
    return dst;
}

char *strncpy(char *dst, const char *src, size_t n) {
    size_t i = 0;
    for (; i < n && src[i]; i++) dst[i] = src[i];
    for (; i < n; i++) dst[i] = 0;
    return dst;
}

int strcmp(const char *a, const char *b) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    while (*p && *p == *q) p++, q++;
    return *p - *q;
}

int strncmp(const char *a, const char *b, size_t n) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
    const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
    for (; n; n--, p++, q++)
        if (*p != *q || !*p) return *p - *q;
    return 0;
}

char *strchr(const char *s, int c) {
    for (;; s++) {
        if (*s == static_cast<char>(c)) return const_cast<char *>(s);
        if (!*s) return nullptr;
    }
}

char *strrchr(const char *s, int c) {
    const char *found = nullptr;
    for (;; s++) {
        if (*s == static_cast<char>(c)) found = s;
        if (!*s) return const_cast<char *>(found);
    }
}

void *memchr(const void *s, int c, size_t n) {
    const unsigned char *p = static_cast<const unsigned char *>(s);
    for (; n; n--, p++)
        if (*p == static_cast<unsigned char>(c)) return const_cast<unsigned char *>(p);
    return nullptr;
}

} // extern "C"

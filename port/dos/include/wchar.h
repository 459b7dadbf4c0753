/* wchar.h - wide characters in the MS-DOS run-time: the types of the X/Open
   profile's wide-character functions, and wcslen.  A wchar_t holds a Unicode
   code point (32 bits, as the compiler makes wide literals); there is no
   locale, so no conversion to and from multibyte text: a byte of text is a
   code page 437 character. */
#ifndef TARNQUILL_DOS_WCHAR_H
#define TARNQUILL_DOS_WCHAR_H

#define __need_size_t
#define __need_wchar_t
#define __need_wint_t
#define __need_NULL
#include <stddef.h>

#define WEOF ((wint_t)-1)

#ifdef __cplusplus
extern "C" {
#endif

size_t wcslen(const wchar_t *s);

#ifdef __cplusplus
}
#endif

#endif

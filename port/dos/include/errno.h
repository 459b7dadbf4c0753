/* errno.h - the error numbers of the MS-DOS run-time.  The C library's
   functions set errno when they fail, from the DOS error code (the code
   itself is not kept). */
#ifndef TARNQUILL_DOS_ERRNO_H
#define TARNQUILL_DOS_ERRNO_H

#ifdef __cplusplus
extern "C" {
#endif

extern int errno;

#define ENOENT 2  /* no such file or folder (DOS 2, 3) */
#define EIO 5     /* the disk failed (DOS 15h-1Fh: not ready, write or read fault) */
#define EBADF 9   /* not an open stream, or not open for that (DOS 6) */
#define ENOMEM 12 /* out of memory (DOS 8) */
#define EACCES 13 /* access denied, read-only or shared file (DOS 5, 20h) */
#define EEXIST 17 /* the file exists (DOS 50h) */
#define ENODEV 19 /* no such drive (DOS 0Fh) */
#define EINVAL 22 /* an invalid argument: a mode, a seek (DOS 1, 0Ch) */
#define EMFILE 24 /* too many open files (DOS 4) */
#define ENOSPC 28 /* the disk is full (a write that wrote less) */
#define EROFS 30  /* the disk is write-protected (DOS 13h) */
#define ERANGE 34 /* a result out of range */

char *strerror(int error);

#ifdef __cplusplus
}
#endif

#endif

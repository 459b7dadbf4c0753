// errno.cpp - errno, the DOS error codes it is made from, and strerror.
//
// DOS reports a failed service by the carry flag and an error code in AX;
// the run-time's functions turn the code into the C library's number
// (errno.h gives which codes become which) and return what the C standard
// says a failure returns.

#include "rt.h"

#include <errno.h>
#include <string.h>

[[gnu::used]] static const char ident[] = "@(#)errno.cpp 1.0 2026-12-20";

int errno;

extern "C" int rt_dos_error(uint16_t code) {
    switch (code) {
    case 0x02:
    case 0x03:
    case 0x12: errno = ENOENT; break;
    case 0x04: errno = EMFILE; break;
    case 0x05:
    case 0x20:
    case 0x21: errno = EACCES; break;
    case 0x06: errno = EBADF; break;
    case 0x08: errno = ENOMEM; break;
    case 0x0F: errno = ENODEV; break;
    case 0x13: errno = EROFS; break;
    case 0x50: errno = EEXIST; break;
    case 0x15:
    case 0x1D:
    case 0x1E:
    case 0x1F: errno = EIO; break;
    default: errno = EINVAL; break;
    }
    return -1;
}

extern "C" char *strerror(int error) {
    static const struct {
        int error;
        const char *text;
    } texts[] = {
        {0, "No error"},
        {ENOENT, "No such file or directory"},
        {EIO, "Input/output error"},
        {EBADF, "Bad file descriptor"},
        {ENOMEM, "Cannot allocate memory"},
        {EACCES, "Permission denied"},
        {EEXIST, "File exists"},
        {ENODEV, "No such device"},
        {EINVAL, "Invalid argument"},
        {EMFILE, "Too many open files"},
        {ENOSPC, "No space left on device"},
        {EROFS, "Read-only file system"},
        {ERANGE, "Numerical result out of range"},
    };
    for (const auto &t : texts)
        if (t.error == error) return const_cast<char *>(t.text);
    return const_cast<char *>("Unknown error");
}

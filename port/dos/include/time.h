/* time.h - the seconds clock of the MS-DOS run-time. */
#ifndef TARNQUILL_DOS_TIME_H
#define TARNQUILL_DOS_TIME_H

#ifdef __cplusplus
extern "C" {
#endif

typedef long time_t;

/* Seconds since the program's first call's midnight: DOS keeps local time
   of day only, and only differences are meaningful. */
time_t time(time_t *t);

#ifdef __cplusplus
}
#endif

#endif

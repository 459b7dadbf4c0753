/* signal.h - SIGINT on MS-DOS: Ctrl-C and Ctrl-Break, which DOS reports
   through its break exit, interrupt 23h. */
#ifndef TARNQUILL_DOS_SIGNAL_H
#define TARNQUILL_DOS_SIGNAL_H

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*sighandler_t)(int);

#define SIGINT 2
#define SIG_DFL ((sighandler_t)0)
#define SIG_IGN ((sighandler_t)1)
#define SIG_ERR ((sighandler_t)-1)

/* Only SIGINT is known; any other signal gives SIG_ERR. */
sighandler_t signal(int sig, sighandler_t handler);

#ifdef __cplusplus
}
#endif

#endif

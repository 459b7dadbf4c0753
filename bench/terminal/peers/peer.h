// peer.h - what each program of the side-by-side benchmark provides to peer_main.cpp, which
// runs the measured loop the same way for every library.
//
// A program is started as `PROGRAM WORKLOAD ROWSxCOLS` in a pseudo-terminal of that size by
// peers_run.  It draws the workload's first screen, writes the start mark, plays the frames
// (each ends with the library's own present: refresh, tb_present, tickit_window_flush), writes
// the end mark and reports on descriptor 3 what the loop cost.  The startup workload writes
// the start mark first, then takes the terminal and gives it back (lib_open, lib_close), then
// the end mark.
#ifndef TARNQUILL_BENCH_PEERS_PEER_H
#define TARNQUILL_BENCH_PEERS_PEER_H

#include "frames.h"

extern "C" {
// Takes the terminal (of rows x cols), hides the cursor.
void lib_open(int rows, int cols);
// Shows the whole screen s and presents it.
void lib_first(const peers::Screen &s);
// Shows what change c did to screen s, and presents it.
void lib_frame(const peers::Screen &s, const peers::Change &c);
// Gives the terminal back.
void lib_close();
}

// The marks that bound the measured loop in the terminal's output: application program
// commands, which terminals ignore; peers_run cuts them out before the screen sees the bytes.
#define PEER_MARK_START "\x1b_tarnquill-bench start\x1b\\"
#define PEER_MARK_END "\x1b_tarnquill-bench end\x1b\\"

#endif

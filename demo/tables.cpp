// tables.cpp - the demonstration's constant content: the map, the '#'
// marks, the ticker lines and the bouncing characters.
//
// map_text and map_marks hold the same eleven map lines: the first pass draws
// map_text whole, the second walks map_marks and draws only its '#'
// characters in another colour; the two tables share the strings.  Drawing stops at the empty
// string after the last line; the null slots after it are never reached.  Each line carries its
// runs beside it and its length is checked at compile time, because the runs of spaces place the
// states' names and must not drift.

#include "demo.h"

[[gnu::used]] static const char ident[] = "@(#)tables.cpp 1.0 2026-12-20";

namespace {

// The map lines, each drawn from column 8 of row i + 1, with their runs.
constexpr char map0[] = "           A           A ";         // 11 sp, A, 11 sp, A, sp
constexpr char map1[] = "    N.T. AAAAA       AAAA ";        // 4 sp, N.T., sp, 5 A, 7 sp, 4 A, sp
constexpr char map2[] = "     AAAAAAAAAAA  AAAAAAAA ";       // 5 sp, 11 A, 2 sp, 8 A, sp
constexpr char map3[] = "   AAAAAAAAAAAAAA#AAAAAAAAAA Qld."; // 3 sp, 14 A, #, 10 A, sp, Qld.
constexpr char map4[] = "###########AAAAAA#AAA######## ";    // 11 #, 6 A, #, 3 A, 8 #, sp
constexpr char map5[] = "AAAAAAAAAA############AAAAAAAA ";   // 10 A, 12 #, 8 A, sp
constexpr char map6[] = " AAAAAAAAA#AAAAAAAAAA#####AAA ";    // sp, 9 A, #, 10 A, 5 #, 3 A, sp
constexpr char map7[] =
    "   AAAAAAA#AAAAAAAAAA#AAAA## N.S.W."; // 3 sp, 7 A, #, 10 A, #, 4 A, 2 #, sp, N.S.W.
constexpr char map8[] =
    "W.A. AAAAA#AAA      A#AAAA Vic."; // W.A., sp, 5 A, #, 3 A, 6 sp, A, #, 4 A, sp, Vic.
constexpr char map9[] = "       AAA   S.A.     AA";            // 7 sp, 3 A, 3 sp, S.A., 5 sp, 2 A
constexpr char map10[] = "                           A  Tas."; // 27 sp, A, 2 sp, Tas.

static_assert(sizeof map0 - 1 == 25 && sizeof map1 - 1 == 26 && sizeof map2 - 1 == 27 &&
              sizeof map3 - 1 == 33 && sizeof map4 - 1 == 30 && sizeof map5 - 1 == 31 &&
              sizeof map6 - 1 == 30 && sizeof map7 - 1 == 35 && sizeof map8 - 1 == 31 &&
              sizeof map9 - 1 == 24 && sizeof map10 - 1 == 34);

} // namespace

extern "C" {

const char *const map_text[16] = {map0, map1, map2,  map3, map4,    map5,    map6,    map7,
                                  map8, map9, map10, "",   nullptr, nullptr, nullptr, nullptr};
const char *const map_marks[16] = {map0, map1, map2,  map3, map4,    map5,    map6,    map7,
                                   map8, map9, map10, "",   nullptr, nullptr, nullptr, nullptr};

const char *const ticker_lines[7] = {
    "Hello from the Land Down Under",
    "The Land of crocs. and a big Red Rock",
    "Where the sunflower runs along the highways",
    "the dusty red roads lead one to loneliness",
    "Blue sky in the morning and",
    "freezing nights and twinkling stars",
    "",
};

// Entry k of ball_chars goes with entry k of ball_attrs: red on blue,
// magenta on light grey, cyan on red, light grey on blue, green on magenta.
const char ball_chars[5] = {'@', '$', '*', 'O', '<'};
const ATTR ball_attrs[5] = {A_FG(PC_RED) | A_BG(PC_BLUE), A_FG(PC_MAGENTA) | A_BG(PC_LIGHTGREY),
                            A_FG(PC_CYAN) | A_BG(PC_RED), A_FG(PC_LIGHTGREY) | A_BG(PC_BLUE),
                            A_FG(PC_GREEN) | A_BG(PC_MAGENTA)};

} // extern "C"

// screenshot.cpp - pictures of PC text screens, for the documentation.
//
//   screenshot render SCREEN PICTURE.png   a screen file (render.h) as a PNG
//   screenshot pictures SAMPLE_DIR OUT_DIR every picture the documentation
//                                          shows, made anew (pictures.h)
//
// Exit status 0 when every picture was written, 1 when one could not be
// (with a message on standard error), 2 for a wrong command line.

#include "pictures.h"
#include "render.h"

#include <cstdio>
#include <string>

[[gnu::used]] static const char ident[] = "@(#)screenshot.cpp 1.0 2026-12-20";

int main(int argc, char **argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (argc == 4 && command == "render") {
        shot::Screen screen;
        std::string error;
        if (!shot::read_screen(argv[2], screen, error) ||
            !shot::write_file(argv[3], shot::render_png(screen), error)) {
            std::fprintf(stderr, "screenshot: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 4 && command == "pictures") return shot::make_pictures(argv[2], argv[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: screenshot render SCREEN PICTURE.png\n"
                         "       screenshot pictures SAMPLE_DIR OUT_DIR\n");
    return 2;
}

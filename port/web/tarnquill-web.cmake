# tarnquill-web.cmake - programs for a web page, in a project configured with emscripten
# (emcmake cmake); the browser build of this tree uses it for its own pages, and an
# installation puts it beside the CMake package, where find_package(tarnquill) includes it.
#
#   tarnquill_add_web_program(TARGET [TITLE text] [PAGE name] [SINGLE_FILE] SOURCE...)
#
# builds TARGET.js and TARGET.wasm from C and C++ sources, with the window library and the web
# port, and beside them the page that shows the program (NAME.html, TARGET.html unless PAGE
# says otherwise; TITLE its title, TARGET unless given) and the screen font's licence
# (font-licence.txt), in the target's output folder (CMAKE_RUNTIME_OUTPUT_DIRECTORY, else the
# current binary folder).  With SINGLE_FILE the .wasm is inside the .js, and the page works
# opened from a file too.  Copy the folder to any static web host.  A program with no main
# fails to link ("undefined exported symbol"), rather than making a page that never starts.
#
# TARNQUILL_WEB_LINK_FLAGS are the link's flags (the pkg-config module tarnquill-web has them
# too).  What it needs, set by whoever includes it:
#   TARNQUILL_WEB_LINK      what the program links: the library and the port (targets or
#                           archives)
#   TARNQUILL_WEB_INCLUDE   the folder of curses.h, for a program of its own (may be empty)
#   TARNQUILL_WEB_JS        the port's page side (web.js), put in front of the program's
#                           JavaScript
#   TARNQUILL_WEB_PAGE      the page's template (page.html.in: @PROGRAM@, @TITLE@)
#   TARNQUILL_WEB_LICENCE   the font's licence (font-licence.txt), copied beside the page
#
# The link: Asyncify lets a wait in the program yield to the browser and resume; the program's
# JavaScript is emitted (not an HTML page), with the port's page side in front of it;
# EXIT_RUNTIME so that the page learns the exit status; main and malloc exported, for the page
# to start main itself with its arguments.  The file system is there when the program uses
# files (the page writes the files it is given into it before main).

set(TARNQUILL_WEB_LINK_FLAGS -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384 -sEXIT_RUNTIME=1
    -sENVIRONMENT=web -sMALLOC=emmalloc -sSUPPORT_LONGJMP=0 -sEXPORTED_FUNCTIONS=_main,_malloc)

function(tarnquill_add_web_program name)
  cmake_parse_arguments(P "SINGLE_FILE" "TITLE;PAGE" "" ${ARGN})
  if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "tarnquill_add_web_program(${name}): configure the project with "
                        "emscripten (emcmake cmake ...)")
  endif()
  if(NOT P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tarnquill_add_web_program(${name}): no sources")
  endif()
  if(NOT P_TITLE)
    set(P_TITLE ${name})
  endif()
  if(NOT P_PAGE)
    set(P_PAGE ${name})
  endif()
  add_executable(${name} ${P_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${TARNQUILL_WEB_LINK})
  if(TARNQUILL_WEB_INCLUDE)
    target_include_directories(${name} PRIVATE ${TARNQUILL_WEB_INCLUDE})
  endif()
  target_link_options(${name} PRIVATE ${TARNQUILL_WEB_LINK_FLAGS}
    "SHELL:--pre-js ${TARNQUILL_WEB_JS}" $<$<BOOL:${P_SINGLE_FILE}>:-sSINGLE_FILE=1>)
  set_target_properties(${name} PROPERTIES SUFFIX .js LINK_DEPENDS ${TARNQUILL_WEB_JS})
  get_target_property(out ${name} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT out)
    set(out ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set(PROGRAM ${name})
  set(TITLE ${P_TITLE})
  configure_file(${TARNQUILL_WEB_PAGE} ${out}/${P_PAGE}.html @ONLY)
  configure_file(${TARNQUILL_WEB_LICENCE} ${out}/font-licence.txt COPYONLY)
endfunction()

# tarnquill-dos.cmake - MS-DOS programs of one's own, from an installed Tarnquill (the
# package includes this file when its MS-DOS pieces are installed).
#
#   tarnquill_add_dos_program(NAME SOURCE...)
#
# builds NAME.COM, a tiny-model .COM program for MS-DOS on a 386 or later, from C and C++
# sources, next to the target's NAME.elf (and its link map NAME.map), with the host's own
# gcc and g++ in their 16-bit mode: the flags of tarnquill-dos-flags.cmake, the run-time's
# headers in place of the C library's (stdio.h, stdlib.h, string.h, errno.h, signal.h,
# time.h and the compiler's own freestanding headers), and libtarnquill_dos.a: the
# run-time, the window library and the DOS port.  main gets its argc and argv.  The flags
# are the target's own, so the project's other programs are built for the host as
# usual; flags the project sets for every target (a sanitizer, say) reach this one too.
include(${CMAKE_CURRENT_LIST_DIR}/tarnquill-dos-flags.cmake)

function(tarnquill_add_dos_program name)
  if(NOT ARGN)
    message(FATAL_ERROR "tarnquill_add_dos_program(${name}): no sources")
  endif()
  set(compiler "")
  foreach(lang C CXX)
    if(CMAKE_${lang}_COMPILER_LOADED)
      if(NOT CMAKE_${lang}_COMPILER_ID STREQUAL "GNU")
        message(FATAL_ERROR "tarnquill_add_dos_program: MS-DOS programs need gcc and g++ "
                            "(their -m16); the ${lang} compiler is ${CMAKE_${lang}_COMPILER_ID}")
      endif()
      set(compiler ${CMAKE_${lang}_COMPILER})
    endif()
  endforeach()
  execute_process(COMMAND ${compiler} -print-file-name=include
                  OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(objcopy ${CMAKE_OBJCOPY})
  if(NOT objcopy)
    find_program(objcopy NAMES objcopy REQUIRED)
  endif()
  set(dir ${TARNQUILL_DOS_LIBRARY_DIR})
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES SUFFIX .elf POSITION_INDEPENDENT_CODE OFF
                        LINK_DEPENDS ${dir}/com.ld)
  target_compile_options(${name} PRIVATE ${TARNQUILL_DOS_FLAGS}
    $<$<COMPILE_LANGUAGE:CXX>:${TARNQUILL_DOS_CXX_FLAGS}> -nostdinc
    "SHELL:-isystem ${TARNQUILL_DOS_INCLUDE_DIR}" "SHELL:-isystem ${gcc_include}"
    -I${TARNQUILL_INCLUDE_DIR})
  target_link_options(${name} PRIVATE ${TARNQUILL_DOS_LINK_FLAGS} -Wl,-T,${dir}/com.ld
                      -Wl,-Map,$<TARGET_FILE_DIR:${name}>/${name}.map)
  target_link_libraries(${name} PRIVATE ${dir}/libtarnquill_dos.a)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${objcopy} -O binary $<TARGET_FILE:${name}> $<TARGET_FILE_DIR:${name}>/${name}.COM
    VERBATIM)
endfunction()

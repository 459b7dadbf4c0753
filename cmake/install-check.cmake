# install-check.cmake - the first step of an installation: every file it will copy from
# the build must be there, or it stops before copying anything and says what to build.
# (cmake --install builds nothing; make demo builds only what the demonstration needs,
# plus the libraries, and the MS-DOS pieces come from a sub-build of their own.)
set(tarnquill_install_needs $<TARGET_FILE:tarnquill>)
foreach(port ${TARNQUILL_PORTS})
  list(APPEND tarnquill_install_needs $<TARGET_FILE:tarnquill_${port}_archive>)
endforeach()
set(tarnquill_install_dos "")
if(TARNQUILL_DOS_DIR)
  set(tarnquill_install_dos ${TARNQUILL_DOS_DIR}/libtarnquill_dos.a)
endif()
install(CODE "
  set(missing \"\")
  foreach(f ${tarnquill_install_needs})
    if(NOT EXISTS \"\${f}\")
      string(APPEND missing \" \${f}\")
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR \"the build in ${PROJECT_BINARY_DIR} is not complete (no\${missing}); \"
            \"build it first: cmake --build ${PROJECT_BINARY_DIR}\")
  endif()
  if(NOT \"${tarnquill_install_dos}\" STREQUAL \"\" AND NOT EXISTS \"${tarnquill_install_dos}\")
    message(FATAL_ERROR \"the MS-DOS pieces are not built (no ${tarnquill_install_dos}); \"
            \"build them first: cmake --build ${PROJECT_BINARY_DIR} --target tarnquill_dos \"
            \"(or configure with -DTARNQUILL_DOS=OFF to install without them)\")
  endif()
")

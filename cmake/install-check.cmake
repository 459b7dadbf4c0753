# install-check.cmake - the first step of an installation: every file it will copy from
# the build must be there, or it stops before copying anything and says what to build.
# (cmake --install builds nothing; make demo builds only what the demonstration needs,
# plus the libraries, and the MS-DOS and web pieces come from sub-builds of their own.)
#
# Included before any install rule; tarnquill_install_check() at the end of the
# configuration writes the check, when every port and the MS-DOS build are known.
set(tarnquill_install_check ${PROJECT_BINARY_DIR}/tarnquill-install-check.cmake)
install(CODE "include(\"${tarnquill_install_check}\")")

function(tarnquill_install_check)
  set(needs "$<TARGET_FILE:tarnquill>")
  foreach(port ${TARNQUILL_PORTS})
    string(APPEND needs " $<TARGET_FILE:tarnquill_${port}_archive>")
  endforeach()
  set(dos "")
  if(TARNQUILL_HAS_DOS)
    set(dos ${TARNQUILL_DOS_DIR}/libtarnquill_dos.a)
  endif()
  file(GENERATE OUTPUT ${tarnquill_install_check} CONTENT "
set(missing \"\")
foreach(f ${needs})
  if(NOT EXISTS \"\${f}\")
    string(APPEND missing \" \${f}\")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR \"the build in ${PROJECT_BINARY_DIR} is not complete (no\${missing}); \"
          \"build it first: cmake --build ${PROJECT_BINARY_DIR}\")
endif()
if(NOT \"${dos}\" STREQUAL \"\" AND NOT EXISTS \"${dos}\")
  message(FATAL_ERROR \"the MS-DOS pieces are not built (no ${dos}); \"
          \"build them first: cmake --build ${PROJECT_BINARY_DIR} --target tarnquill_dos \"
          \"(or configure with -DTARNQUILL_DOS=OFF to install without them)\")
endif()
if(NOT \"${web}\" STREQUAL \"\" AND NOT EXISTS \"${web}\")
  message(FATAL_ERROR \"the web pieces are not built (no ${web}); \"
          \"build them first: cmake --build ${PROJECT_BINARY_DIR} --target tarnquill_web \"
          \"(or configure with -DTARNQUILL_WEB=OFF to install without them)\")
endif()
")
endfunction()

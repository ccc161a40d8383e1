# The Windows package: `cpack -G ZIP` in build-windows/ gives one folder with the programs, the
# README and the licences, to unpack anywhere on a Windows machine.
set(VARNEK_WINDOWS_PROGRAMS varnek varnek-sample varnek-ob)
foreach(program ${VARNEK_WINDOWS_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
if(EXISTS ${CMAKE_SOURCE_DIR}/LICENSE)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION .)
endif()
# varnek-ob carries libcsv, whose licence goes along.
if(DEFINED VARNEK_LIBCSV_SOURCE)
  install(FILES ${VARNEK_LIBCSV_SOURCE}/COPYING.LESSER DESTINATION . RENAME LICENSE-libcsv.txt)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME varnek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_STRIP_FILES ON)
include(CPack)

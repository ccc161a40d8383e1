# What `cmake --install` puts where (the Filesystem Hierarchy Standard's places, through
# GNUInstallDirs) and the Debian package `cpack -G DEB` builds from it.

if(VARNEK_PLATFORM STREQUAL windows)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)
  return()
endif()

include(GNUInstallDirs)

# The manual pages carry the project's version: each man/*.1 is configured, then compressed
# as Debian keeps manual pages.
file(GLOB VARNEK_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
set(VARNEK_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(VARNEK_MAN_ARCHIVES)
set(VARNEK_MANUAL_PROGRAMS)
foreach(page ${VARNEK_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  get_filename_component(program ${page} NAME_WE)
  configure_file(${page} ${VARNEK_MAN_DIR}/${name} @ONLY)
  add_custom_command(OUTPUT ${VARNEK_MAN_DIR}/${name}.gz
    COMMAND gzip -9 -n -c ${VARNEK_MAN_DIR}/${name} > ${VARNEK_MAN_DIR}/${name}.gz
    DEPENDS ${VARNEK_MAN_DIR}/${name}
    COMMENT "Compressing the manual page ${name}")
  list(APPEND VARNEK_MAN_ARCHIVES ${VARNEK_MAN_DIR}/${name}.gz)
  list(APPEND VARNEK_MANUAL_PROGRAMS ${program})
endforeach()
add_custom_target(varnek_man ALL DEPENDS ${VARNEK_MAN_ARCHIVES})

# A program is installed together with its manual page.
foreach(program ${VARNEK_MANUAL_PROGRAMS})
  if(NOT TARGET ${program})
    message(FATAL_ERROR "man/${program}.1 describes a program the build does not make")
  endif()
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
install(FILES ${VARNEK_MAN_ARCHIVES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package. Its runtime dependencies are computed from the installed programs by
# dpkg-shlibdeps, not listed here.
set(VARNEK_MAINTAINER "varnek maintainers <maintainers@varnek.invalid>"
  CACHE STRING "The maintainer line of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VARNEK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen editor for the order-of-battle files of Tarvon")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VARNEK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Lines as the control file shows them; CPack indents them and marks the empty one.
set(CPACK_PACKAGE_DESCRIPTION [=[
varnek edits the units, weapons and formations of the five binary
order-of-battle files of the wargame Tarvon on an 80 x 50 text screen with
keyboard and mouse. Bytes it does not model are left as they were.

varnek-ob dumps the OB files, exports them to CSV, imports them back and
compares two of them field by field; varnek-sample writes an invented set of
OB files to try it on; varnek-gallery shows the controls of its screen
toolkit.]=])
include(CPack)

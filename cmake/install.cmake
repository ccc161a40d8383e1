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

# A program is installed together with its manual page; the developers' demo of the toolkit
# is built and has its page in man/, but is no program for the users of the package.
set(VARNEK_DEVELOPER_PROGRAMS varnek-gallery)
set(VARNEK_INSTALLED_PAGES)
foreach(program ${VARNEK_MANUAL_PROGRAMS})
  if(NOT TARGET ${program})
    message(FATAL_ERROR "man/${program}.1 describes a program the build does not make")
  endif()
  if(NOT program IN_LIST VARNEK_DEVELOPER_PROGRAMS)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND VARNEK_INSTALLED_PAGES ${VARNEK_MAN_DIR}/${program}.1.gz)
  endif()
endforeach()
install(FILES ${VARNEK_INSTALLED_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# One bash completion file for the three programs, under each program's name, where
# bash-completion loads it from when that program is first completed.
foreach(program ${VARNEK_MANUAL_PROGRAMS})
  if(NOT program IN_LIST VARNEK_DEVELOPER_PROGRAMS)
    install(FILES ${CMAKE_SOURCE_DIR}/completions/varnek.bash
      DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
  endif()
endforeach()

# The documents, compressed as Debian keeps them: the README, the changelog and the licence
# as a machine-readable copyright file (whose licence text is LICENSE, indented as that
# format wants it: each line by one space, an empty line as " .").
file(READ ${CMAKE_SOURCE_DIR}/LICENSE VARNEK_LICENSE_TEXT)
string(STRIP "${VARNEK_LICENSE_TEXT}" VARNEK_LICENSE_TEXT)
string(REGEX REPLACE "\n\n" "\n.\n" VARNEK_LICENSE_TEXT "${VARNEK_LICENSE_TEXT}")
string(REGEX REPLACE "\n" "\n " VARNEK_LICENSE_TEXT " ${VARNEK_LICENSE_TEXT}")
set(VARNEK_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${VARNEK_DOC_DIR}/copyright @ONLY)
set(VARNEK_DOC_ARCHIVES)
foreach(document README.md packaging/changelog)
  get_filename_component(name ${document} NAME)
  add_custom_command(OUTPUT ${VARNEK_DOC_DIR}/${name}.gz
    COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/${document} > ${VARNEK_DOC_DIR}/${name}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/${document}
    COMMENT "Compressing ${document}")
  list(APPEND VARNEK_DOC_ARCHIVES ${VARNEK_DOC_DIR}/${name}.gz)
endforeach()
add_custom_target(varnek_docs ALL DEPENDS ${VARNEK_DOC_ARCHIVES})
install(FILES ${VARNEK_DOC_ARCHIVES} ${VARNEK_DOC_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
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
OB files to try it on.]=])
include(CPack)

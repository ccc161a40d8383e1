# Debian's hardening flags (fortified functions, stack protector, format checks, read-only
# relocations bound at start, position-independent programs), as dpkg-buildflags gives them
# for this release. Optimisation and debug information stay the build type's; the sanitizer,
# fuzzing and unoptimised builds go without, since fortification needs optimising and hides
# what the sanitizers look for.
option(VARNEK_HARDEN "Build with Debian's hardening flags where dpkg-buildflags is installed" ON)
if(WIN32)
  # The flags are those of Debian's own programs; the cross linker knows no ELF relocations.
  return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

find_program(VARNEK_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(VARNEK_DPKG_BUILDFLAGS)
if(NOT VARNEK_HARDEN OR VARNEK_SANITIZE OR VARNEK_FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  return()
endif()
if(NOT VARNEK_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found (Debian's dpkg-dev): building without hardening flags")
  return()
endif()

function(varnek_buildflags name out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${VARNEK_DPKG_BUILDFLAGS} --get ${name}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*|ffile-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

varnek_buildflags(CPPFLAGS cppflags)
varnek_buildflags(CXXFLAGS cxxflags)
varnek_buildflags(LDFLAGS ldflags)
add_compile_options(${cppflags} ${cxxflags})
add_link_options(${ldflags})
string(JOIN " " shown ${cppflags} ${cxxflags} ${ldflags})
message(STATUS "Hardening: ${shown}")

# The tests of the Windows build: the same test programs, built by the cross compiler and run
# under Wine (CMAKE_CROSSCOMPILING_EMULATOR, scripts/wine-run.sh), for the layers the Windows
# programs are made of so far.

# The shared helpers, less those that drive a pseudo-terminal.
file(GLOB VARNEK_TESTSUPPORT_SOURCES CONFIGURE_DEPENDS support/*.cpp)
list(FILTER VARNEK_TESTSUPPORT_SOURCES EXCLUDE REGEX "/support/(pty_program|frame_session)\\.cpp$")
add_library(varnek_testsupport STATIC ${VARNEK_TESTSUPPORT_SOURCES})
target_link_libraries(varnek_testsupport PUBLIC varnek_data varnek_sample_set GTest::gtest)
target_include_directories(varnek_testsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(varnek_testsupport PRIVATE VARNEK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Left out: the tests that run processes through fork, resource limits and symbol
# interposition, which Windows has not (the frame writes are counted that way), and those of
# the curses terminal and the mount table, which are POSIX only (the console terminal's and the
# drive letters' are in console/).
set(VARNEK_TESTS_LEFT_OUT
  "/(data/save_commit|data/recovery_flush|ob/hostile_input|shell/frame_writes|forms/curses_terminal|forms/mount_table)_test\\.cpp$")
varnek_test_folder(charset varnek_charset)
varnek_test_folder(console varnek_forms)
varnek_test_folder(data varnek_data)
varnek_test_folder(ob varnek_ob varnek_version)
varnek_test_folder(cli varnek_cli)
varnek_test_folder(forms varnek_forms)
varnek_test_folder(app varnek_app varnek_shell)
varnek_test_folder(shell varnek_shell varnek_units varnek_version)
varnek_test_folder(units varnek_units varnek_shell)
varnek_test_folder(weapons varnek_weapons varnek_units varnek_shell)
varnek_test_folder(formations varnek_formations varnek_units varnek_shell)

# The Windows programs themselves under Wine.
foreach(name ob_roundtrip utf8_arguments zip no_medium)
  add_test(NAME wine_${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/${name}_test.sh)
  set_tests_properties(wine_${name} PROPERTIES
    ENVIRONMENT "VARNEK_BUILD=${CMAKE_BINARY_DIR};VARNEK_SOURCE=${CMAKE_SOURCE_DIR};VARNEK_CPACK=${CMAKE_CPACK_COMMAND}"
    TIMEOUT 300)
endforeach()

# varnek.exe in tmux under Wine, beside the Linux build's varnek given the same keys.
set(VARNEK_LINUX_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
  "The Linux build whose programs the Wine end-to-end tests compare with")
file(GLOB VARNEK_WINE_EDITOR_TESTS CONFIGURE_DEPENDS wine/varnek_*_test.sh)
foreach(script ${VARNEK_WINE_EDITOR_TESTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME wine_${name} COMMAND bash ${script})
  set_tests_properties(wine_${name} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "VARNEK_BUILD=${CMAKE_BINARY_DIR};VARNEK_SOURCE=${CMAKE_SOURCE_DIR};VARNEK_LINUX_BUILD=${VARNEK_LINUX_BUILD}")
endforeach()

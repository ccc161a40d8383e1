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
# interposition, which Windows has not.
set(VARNEK_TESTS_LEFT_OUT "/(data/save_commit|data/recovery_flush|ob/hostile_input)_test\\.cpp$")
varnek_test_folder(charset varnek_charset)
varnek_test_folder(console varnek_forms)
varnek_test_folder(data varnek_data)
varnek_test_folder(ob varnek_ob varnek_version)

# The Windows programs themselves under Wine.
add_test(NAME wine_ob_roundtrip COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/ob_roundtrip_test.sh)
set_tests_properties(wine_ob_roundtrip PROPERTIES
  ENVIRONMENT "VARNEK_BUILD=${CMAKE_BINARY_DIR};VARNEK_SOURCE=${CMAKE_SOURCE_DIR}" TIMEOUT 300)

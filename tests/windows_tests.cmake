# The tests of the Windows build: the same test programs, built by the cross compiler and run
# under Wine (CMAKE_CROSSCOMPILING_EMULATOR, scripts/wine-run.sh), for the layers the Windows
# programs are made of so far.
if(TARGET varnek_data)
  message(FATAL_ERROR "the Windows tests of the data layer are not listed yet")
endif()
add_library(varnek_testsupport INTERFACE)
varnek_test_folder(charset varnek_charset)
varnek_test_folder(console varnek_forms)

# Cross-builds the Windows programs with Debian's MinGW-w64 (the posix-threads compiler, which
# std::thread and the timed waits need), each .exe linked statically so it stands alone. The
# tests run under Wine through scripts/wine-run.sh.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VARNEK_MINGW_PREFIX x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VARNEK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNEK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VARNEK_MINGW_PREFIX}-windres)

# Only the target's own headers and libraries; programs (cmake, bash) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${VARNEK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No MinGW runtime DLL beside the programs: the C and C++ runtimes and winpthread go inside.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and test discovery run each .exe through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)

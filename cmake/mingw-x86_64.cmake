# Cross-compiles 64-bit twins of the Windows programs with mingw-w64, for machines whose Wine
# cannot start 32-bit programs. The products themselves are the 32-bit builds.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

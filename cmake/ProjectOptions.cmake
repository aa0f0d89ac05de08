# Compiler settings shared by every target of our own.

# Warnings are errors in the project's own code.
function(project_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# A library of our own: warnings as errors, headers included from the project root.
function(project_library target)
  add_library(${target} STATIC ${ARGN})
  project_warnings(${target})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A Windows GUI program: PE32, C and C++ runtime linked in, no DLL beyond the system's own.
function(windows_gui_program target)
  add_executable(${target} WIN32 ${ARGN})
  project_warnings(${target})
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++ -mwindows)
endfunction()

# 32-bit Windows calls a program's window procedures, thread entry points and timer and other
# callbacks with the stack aligned to 4 bytes only, while the compiler assumes 16 by default.
# Every function is compiled to assume 4 and to realign its frame where it keeps 16-byte vector
# values (the kernels' SSE2 and AVX2 variants), wherever it may be called from.
if(WIN32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  add_compile_options(-mincoming-stack-boundary=2)
endif()

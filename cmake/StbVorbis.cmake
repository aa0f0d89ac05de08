# The Ogg Vorbis decoder every build plays and checks the carried songs with: stb_vorbis, one C
# file in the public domain (or MIT, as its user chooses), from Debian's source package libstb of
# the version installed for the native build (scripts/fetch-debian-source.sh unpacks it into
# build/third-party/libstb). Built by this build for every target, native ones included, so that
# every program decodes the same samples and the fuzz and sanitizer builds instrument it.
# Defines the target stb_vorbis.

include(CrossBuiltLibrary)

set(LIBSTB_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third-party/libstb" CACHE PATH
    "Unpacked libstb source (scripts/fetch-debian-source.sh libstb-dev libstb)")
unpacked_source_version(libstb "${LIBSTB_SOURCE_DIR}" libstb_version)

# Fixes to the source as Debian ships it, found by the song fuzz target, each a text to find
# and its replacement. The copy with the fixes is made in the build folder; a source without a
# text to fix stops the configure, so that a new version is looked at again.
file(READ "${LIBSTB_SOURCE_DIR}/stb_vorbis.c" stb_vorbis_text)
# (A function of two texts, not a list of them: the texts hold semicolons.)
function(fix_stb_vorbis from to)
  string(FIND "${stb_vorbis_text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "stb_vorbis.c in ${LIBSTB_SOURCE_DIR} lacks a text that cmake/StbVorbis.cmake fixes: "
                        "check whether its new version still needs the fix")
  endif()
  string(REPLACE "${from}" "${to}" fixed "${stb_vorbis_text}")
  set(stb_vorbis_text "${fixed}" PARENT_SCOPE)
endfunction()
# A stream whose comment header claims more comments than memory holds fails to open, and the
# clean-up after that failure then read the list that was never made (a null pointer) or freed
# the entries never filled in (whatever the memory held). The clean-up skips a list that was
# never made.
fix_stb_vorbis("   for (i=0; i < p->comment_list_length; ++i) {\n      setup_free(p, p->comment_list[i]);"
               "   for (i=0; p->comment_list && i < p->comment_list_length; ++i) {\n      setup_free(p, p->comment_list[i]);")
# Lengths and counts in the comment header that the whole stream could not hold are refused
# before anything is taken for them: otherwise a length of gigabytes is allocated and read for
# seconds, one byte at a time, and a show closing meanwhile would wait for it.
fix_stb_vorbis("   len = get32_packet(f);\n   f->vendor = "
               "   len = get32_packet(f);\n   if (len < 0 || (uint32) len > f->stream_len) return error(f, VORBIS_invalid_setup);\n   f->vendor = ")
fix_stb_vorbis("   f->comment_list_length = get32_packet(f);\n"
               "   f->comment_list_length = get32_packet(f);\n   if (f->comment_list_length < 0 || (uint32) f->comment_list_length > f->stream_len / 4) return error(f, VORBIS_invalid_setup);\n")
fix_stb_vorbis("      len = get32_packet(f);\n      f->comment_list[i] = "
               "      len = get32_packet(f);\n      if (len < 0 || (uint32) len > f->stream_len) return error(f, VORBIS_invalid_setup);\n      f->comment_list[i] = ")
# The end of a packet (-1) read as a byte of a number is shifted as an unsigned byte is, not as
# a negative number (undefined in C).
fix_stb_vorbis("   x += get8_packet(f) << 8;\n   x += get8_packet(f) << 16;\n"
               "   x += (uint32) get8_packet(f) << 8;\n   x += (uint32) get8_packet(f) << 16;\n")
# A codebook's powers are compared as the floating-point numbers they are: one of a stream's
# wildest dimensions is infinite, which no int holds.
fix_stb_vorbis("   if ((int) floor(pow((float) r+1, dim)) <= entries)"
               "   if (floor(pow((float) r+1, dim)) <= entries)")
fix_stb_vorbis("   if ((int) floor(pow((float) r, dim)) > entries)"
               "   if (floor(pow((float) r, dim)) > entries)")
# A sample far out of range (a damaged packet's) is taken to 16 bits in unsigned arithmetic,
# which wraps, and clamped after as every sample is; signed arithmetic overflows (undefined),
fix_stb_vorbis("   #define FAST_SCALED_FLOAT_TO_INT(temp,x,s) (temp.f = (x) + MAGIC(s), temp.i - ADDEND(s))"
               "   #define FAST_SCALED_FLOAT_TO_INT(temp,x,s) (temp.f = (x) + MAGIC(s), (int) ((unsigned int) temp.i - (unsigned int) ADDEND(s)))")
# and its range is checked in unsigned arithmetic too (every place that clamps a sample).
fix_stb_vorbis("if ((unsigned int) (v + 32768) > 65535)" "if ((unsigned int) v + 32768u > 65535u)")
# The show gives the decoder one block of memory for everything a stream takes (song_decoder.cpp):
# the library forgets some of what it takes from the system on a damaged stream's error paths.
# A size a damaged stream names that is negative, or that would run the block's count over, is
# refused as a size the block cannot hold.
fix_stb_vorbis("static void *setup_malloc(vorb *f, int sz)\n{\n   sz = (sz+7) & ~7;"
               "static void *setup_malloc(vorb *f, int sz)\n{\n   if (sz < 0 || sz > 0x7ffffff0) return NULL;\n   sz = (sz+7) & ~7;")
fix_stb_vorbis("      if (f->setup_offset + sz > f->temp_offset) return NULL;"
               "      if (sz > f->temp_offset - f->setup_offset) return NULL;")
fix_stb_vorbis("static void *setup_temp_malloc(vorb *f, int sz)\n{\n   sz = (sz+7) & ~7;"
               "static void *setup_temp_malloc(vorb *f, int sz)\n{\n   if (sz < 0 || sz > 0x7ffffff0) return NULL;\n   sz = (sz+7) & ~7;")
# Entries not filled in yet are null, which the clean-up frees as nothing.
fix_stb_vorbis("      if (f->comment_list == NULL)                  return error(f, VORBIS_outofmem);\n"
               "      if (f->comment_list == NULL)                  return error(f, VORBIS_outofmem);\n      memset(f->comment_list, 0, sizeof(char*) * (f->comment_list_length));\n")
set(stb_vorbis_fixed "${PROJECT_BINARY_DIR}/third-party/stb_vorbis/stb_vorbis.c")
file(CONFIGURE OUTPUT "${stb_vorbis_fixed}" CONTENT "${stb_vorbis_text}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${LIBSTB_SOURCE_DIR}/stb_vorbis.c")

# The songs are read from memory, whole: no stdio, no push interface.
add_library(stb_vorbis STATIC "${stb_vorbis_fixed}")
target_compile_definitions(stb_vorbis PUBLIC STB_VORBIS_NO_STDIO STB_VORBIS_NO_PUSHDATA_API)
# The library's own code is left as its authors wrote it: no warnings of this project's.
target_compile_options(stb_vorbis PRIVATE -w ${cross_built_library_c_flags})
target_include_directories(stb_vorbis SYSTEM INTERFACE "${LIBSTB_SOURCE_DIR}")
message(STATUS "stb_vorbis ${libstb_version} for ${CMAKE_SYSTEM_PROCESSOR}, from ${LIBSTB_SOURCE_DIR}")

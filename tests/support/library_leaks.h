#pragma once
// The leaks of other people's libraries that the address sanitizer's leak check of a test
// program is told to let pass: each in a library's error path on damaged input, which a test
// feeds it on purpose. Include this in exactly one source file of a test program.
//
//   vorbis_info_init  libsndfile leaves libvorbis's stream information behind when an Ogg file
//                     cut short fails to open (the maker only)

extern "C" const char* __lsan_default_suppressions() { return "leak:vorbis_info_init\n"; }

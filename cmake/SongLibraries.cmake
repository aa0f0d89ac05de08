# The libraries the Windows maker reads and writes songs with, built by this build from Debian's
# source packages of the versions the native maker's sound-file library links, or another Debian
# revision of the same upstream version where the mirror lacks that one's source
# (scripts/fetch-library-sources.sh unpacks them into build/third-party/): libogg and libvorbis
# with its encoder (the carried form), libFLAC (FLAC songs, without its Ogg flavour) and libmpg123
# (MP3 songs). Static libraries, each built and installed into its own folder of the build.
# Defines the targets vorbisenc_static and vorbisfile_static (with vorbis and ogg), flac_static and mpg123_static.

include(CrossBuiltLibrary)
include(ExternalProject)

# Adds the external project <name>_build of the source in build/third-party/<folder>, installed
# into third-party/<name>/install; the CMakeLists.txt lies in <folder>/<subfolder> where given.
function(add_song_library name folder subfolder)
  set(source_dir "${PROJECT_SOURCE_DIR}/build/third-party/${folder}")
  unpacked_source_version(${folder} "${source_dir}" version)
  set(build_dir "${PROJECT_BINARY_DIR}/third-party/${name}")
  cross_built_library_cmake_args("${build_dir}" common_args)
  cmake_parse_arguments(PARSE_ARGV 3 song "" "SOURCE" "DEPENDS;ARGS;BYPRODUCTS")
  if(song_SOURCE)
    set(source_dir "${song_SOURCE}")
  endif()
  set(depends "")
  if(song_DEPENDS)
    set(depends DEPENDS ${song_DEPENDS})
  endif()
  ExternalProject_Add(${name}_build
    SOURCE_DIR "${source_dir}"
    SOURCE_SUBDIR "${subfolder}"
    PREFIX "${build_dir}"
    BINARY_DIR "${build_dir}/build"
    ${depends}
    CMAKE_ARGS
      ${common_args}
      -DCMAKE_INSTALL_PREFIX=${build_dir}/install
      -DCMAKE_INSTALL_LIBDIR=lib
      -DBUILD_SHARED_LIBS=OFF
      ${song_ARGS}
    BUILD_BYPRODUCTS ${song_BYPRODUCTS}
    LOG_CONFIGURE ON
    LOG_BUILD ON
    LOG_INSTALL ON
    LOG_OUTPUT_ON_FAILURE ON
  )
  file(MAKE_DIRECTORY "${build_dir}/install/include")
  message(STATUS "${folder} ${version} for ${CMAKE_SYSTEM_PROCESSOR}, from ${source_dir}")
endfunction()

# The static library <file> installed by the external project <name>_build as the target <target>.
function(add_song_library_target target name file)
  set(install_dir "${PROJECT_BINARY_DIR}/third-party/${name}/install")
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${install_dir}/lib/${CMAKE_STATIC_LIBRARY_PREFIX}${file}${CMAKE_STATIC_LIBRARY_SUFFIX}"
    INTERFACE_INCLUDE_DIRECTORIES "${install_dir}/include")
  add_dependencies(${target} ${name}_build)
endfunction()

macro(song_library_file name file)
  set(${name}_${file}_file
      "${PROJECT_BINARY_DIR}/third-party/${name}/install/lib/${CMAKE_STATIC_LIBRARY_PREFIX}${file}${CMAKE_STATIC_LIBRARY_SUFFIX}")
endmacro()

song_library_file(ogg ogg)
song_library_file(vorbis vorbis)
song_library_file(vorbis vorbisenc)
song_library_file(vorbis vorbisfile)
song_library_file(flac FLAC)
song_library_file(mpg123 mpg123)

add_song_library(ogg libogg ""
  ARGS -DINSTALL_DOCS=OFF -DINSTALL_PKG_CONFIG_MODULE=OFF -DINSTALL_CMAKE_PACKAGE_MODULE=OFF
  BYPRODUCTS "${ogg_ogg_file}")
# libvorbis is handed libogg by its paths, which its own search takes as found.
add_song_library(vorbis libvorbis ""
  DEPENDS ogg_build
  ARGS -DOGG_INCLUDE_DIR=${PROJECT_BINARY_DIR}/third-party/ogg/install/include
       -DOGG_LIBRARY=${ogg_ogg_file}
       -DINSTALL_CMAKE_PACKAGE_MODULE=OFF
  BYPRODUCTS "${vorbis_vorbis_file}" "${vorbis_vorbisenc_file}" "${vorbis_vorbisfile_file}")
# The checks of fortified and stack-protected code would bring in a runtime DLL of their own.
add_song_library(flac flac ""
  ARGS -DWITH_OGG=OFF -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF
       -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DINSTALL_PKGCONFIG_MODULES=OFF
       -DINSTALL_CMAKE_CONFIG_MODULE=OFF -DWITH_FORTIFY_SOURCE=OFF -DWITH_STACK_PROTECTOR=OFF
  BYPRODUCTS "${flac_FLAC_file}")
# libmpg123 opens files by their wide names through the shell's path functions, which would make
# the maker import a DLL more; it is only fed from memory here, so a copy of its source in the
# build folder is built with the narrow names.
set(mpg123_source "${PROJECT_SOURCE_DIR}/build/third-party/mpg123")
set(mpg123_copy "${PROJECT_BINARY_DIR}/third-party/mpg123-source")
file(COPY "${mpg123_source}/" DESTINATION "${mpg123_copy}")
set(mpg123_unicode_file "${mpg123_copy}/ports/cmake/src/CMakeLists.txt")
file(READ "${mpg123_unicode_file}" mpg123_cmake_text)
string(REPLACE "set(WANT_WIN32_UNICODE \${WIN32})" "set(WANT_WIN32_UNICODE OFF)" mpg123_narrow_text "${mpg123_cmake_text}")
if(mpg123_narrow_text STREQUAL mpg123_cmake_text AND NOT mpg123_cmake_text MATCHES "WANT_WIN32_UNICODE OFF")
  message(FATAL_ERROR "libmpg123's ${mpg123_unicode_file} no longer sets WANT_WIN32_UNICODE as this build expects")
endif()
file(WRITE "${mpg123_unicode_file}" "${mpg123_narrow_text}")
add_song_library(mpg123 mpg123 ports/cmake
  SOURCE "${mpg123_copy}"
  ARGS -DBUILD_LIBOUT123=OFF -DBUILD_PROGRAMS=OFF -DNETWORK=OFF
  BYPRODUCTS "${mpg123_mpg123_file}")

add_song_library_target(ogg_static ogg ogg)
add_song_library_target(vorbis_static vorbis vorbis)
add_song_library_target(vorbisenc_static vorbis vorbisenc)
set_property(TARGET vorbis_static PROPERTY INTERFACE_LINK_LIBRARIES ogg_static)
set_property(TARGET vorbisenc_static PROPERTY INTERFACE_LINK_LIBRARIES vorbis_static)
add_song_library_target(vorbisfile_static vorbis vorbisfile)
set_property(TARGET vorbisfile_static PROPERTY INTERFACE_LINK_LIBRARIES vorbis_static)
add_song_library_target(flac_static flac FLAC)
# FLAC__NO_DLL: the header declares the functions for linking in, not from a DLL.
set_property(TARGET flac_static PROPERTY INTERFACE_COMPILE_DEFINITIONS FLAC__NO_DLL)
add_song_library_target(mpg123_static mpg123 mpg123)

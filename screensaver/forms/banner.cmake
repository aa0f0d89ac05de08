# The about window's built-in banner: samples/banner/banner.jpg becomes a byte array compiled
# into the screensaver's logic, so both builds carry it without a resource file.
set(banner_jpeg ${PROJECT_SOURCE_DIR}/samples/banner/banner.jpg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${banner_jpeg})

file(READ ${banner_jpeg} banner_hex HEX)
string(LENGTH "${banner_hex}" banner_hex_length)
math(EXPR BANNER_SIZE "${banner_hex_length} / 2")
# "0xAB," per byte, sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," banner_bytes "${banner_hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 banner_line)
string(REGEX REPLACE "(${banner_line})" "\\1\n    " BANNER_BYTES "${banner_bytes}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/banner_data.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/banner_data.cpp @ONLY)
target_sources(screensaver_logic PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/banner_data.cpp)

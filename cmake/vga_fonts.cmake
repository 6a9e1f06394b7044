# The glyph tables of platform/vga_font.h: the 8x16 and 8x8 code page 437
# fonts of the VGA text mode, taken at build time from the console fonts of
# Debian's console-data package (see tools/FONTS.md) and compiled in. No
# glyph data is kept in the source tree.
pkg_check_modules(TXQ_ZLIB REQUIRED IMPORTED_TARGET zlib)

set(TXQ_FONT_DIR /usr/share/consolefonts)
set(TXQ_VGA_FONT_8X16 ${TXQ_FONT_DIR}/default8x16.psf.gz CACHE STRING
  "The 8x16 PSF1 console font(s) the VGA glyphs are taken from (FONT[@CODEPAGE];...)")
# console-data has no 8x8 font with all of code page 437: its code page 865
# font is code page 437 but for three codes, which come from the Latin-1 font.
set(TXQ_VGA_FONT_8X8 "${TXQ_FONT_DIR}/cp865-8x8.psf.gz@cp865;${TXQ_FONT_DIR}/lat1-08.psf.gz" CACHE STRING
  "The 8x8 PSF1 console font(s) the VGA glyphs are taken from (FONT[@CODEPAGE];...)")

add_executable(txq_make_vga_font tools/make_vga_font.cpp platform/cp437.cpp)
target_include_directories(txq_make_vga_font PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(txq_make_vga_font PRIVATE PkgConfig::TXQ_ZLIB)

# txq_vga_font(SYMBOL HEIGHT FONTS): generates SYMBOL's source from FONTS and
# adds it to the library.
function(txq_vga_font symbol height fonts)
  set(files)
  foreach(font ${fonts})
    string(REGEX REPLACE "@[a-z0-9]+$" "" file ${font})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing: install console-data (scripts/install-deps.sh)")
    endif()
    list(APPEND files ${file})
  endforeach()
  list(JOIN files " " shown)
  set(out ${CMAKE_BINARY_DIR}/generated/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND txq_make_vga_font ${out} ${symbol} ${height} ${fonts}
    DEPENDS txq_make_vga_font ${files}
    COMMENT "Taking the 8x${height} code page 437 glyphs from ${shown}"
    VERBATIM)
  target_sources(txq_platform PRIVATE ${out})
endfunction()

txq_vga_font(kVgaFont8x16 16 "${TXQ_VGA_FONT_8X16}")
txq_vga_font(kVgaFont8x8 8 "${TXQ_VGA_FONT_8X8}")

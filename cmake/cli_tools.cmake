# What the command-line tools (--render, --cat, --convert) need beyond the
# editor: libpng for the PNG pictures, and the 8x16 code page 437 font, taken
# from the console-data package's font at build time and compiled in.
pkg_check_modules(TXQ_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(TXQ_ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(txqlib PUBLIC PkgConfig::TXQ_PNG)

set(TXQ_VGA_FONT /usr/share/consolefonts/default8x16.psf.gz CACHE FILEPATH
  "The 8x16 PSF1 console font the picture renderer takes its glyphs from")
if(NOT EXISTS ${TXQ_VGA_FONT})
  message(FATAL_ERROR "${TXQ_VGA_FONT} is missing: install console-data (scripts/install-deps.sh)")
endif()

add_executable(txq_make_vga_font tools/make_vga_font.cpp platform/cp437.cpp)
target_include_directories(txq_make_vga_font PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(txq_make_vga_font PRIVATE PkgConfig::TXQ_ZLIB)

set(TXQ_VGA_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/vga_font_8x16.cpp)
add_custom_command(
  OUTPUT ${TXQ_VGA_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND txq_make_vga_font ${TXQ_VGA_FONT} ${TXQ_VGA_FONT_SOURCE}
  DEPENDS txq_make_vga_font ${TXQ_VGA_FONT}
  COMMENT "Taking the 8x16 code page 437 glyphs from ${TXQ_VGA_FONT}")
target_sources(txqlib PRIVATE ${TXQ_VGA_FONT_SOURCE})

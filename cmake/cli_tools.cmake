# What the command-line tools (--render, --cat, --convert) need beyond the
# editor: libpng for the PNG pictures.
pkg_check_modules(TXQ_PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(txqlib PUBLIC PkgConfig::TXQ_PNG)

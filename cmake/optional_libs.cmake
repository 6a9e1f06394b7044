# Libraries that some parts of txq use when the machine has them; the setup
# script installs them all.
pkg_check_modules(VTERM IMPORTED_TARGET vterm)
pkg_check_modules(PNG IMPORTED_TARGET libpng)

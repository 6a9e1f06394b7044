# libvterm: the tests check the terminal renderer's and the ANSI writer's
# output against it, so it is required when they are built; the benchmarks
# use it when the machine has it. The setup script installs it.
if(TXQ_TESTS)
  pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
else()
  pkg_check_modules(VTERM IMPORTED_TARGET vterm)
endif()

/*
 * Provides the key viewer's entry point, which returns 0 without doing anything else.
 */
#include "extras/key_viewer.h"

int RunKeyViewer() { return 0; }

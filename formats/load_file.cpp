#include "formats/load_file.h"

// The readers are not wired in yet: nothing is loaded.
bool LoadFile(const FileInfo&) { return false; }

// The intro and end screens: raw screen cells in a file of the home
// directory, after a 4-byte header the editor does not read.
#pragma once
#include <string>

// Copies HomeDir + name + ".bin" onto the screen from column 1 of startRow
// up to the end of the file or of the screen. A missing file is reported in
// a warning popup with a warning sound, and the result is false.
bool ShowScreenFile(const std::string& name, int startRow);

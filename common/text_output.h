// Text written through the console window in the current text colours.
#pragma once
#include <string_view>

void WriteAt(int x, int y, std::string_view text);
void WriteCentred(std::string_view text);
void WriteCentredLine(std::string_view text);

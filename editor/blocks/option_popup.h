// The small popup of a block command's options, chosen with the arrow keys
// or a hotkey.
#pragma once
#include <initializer_list>
#include <string_view>

// One item per inside row of the frame x1,y1..x2,y2; the row chosen
// (1-based), or 0 after Esc. The screen under it is put back.
int OptionPopup(int x1, int y1, int x2, int y2, std::initializer_list<std::string_view> items,
                std::string_view hotkeys);

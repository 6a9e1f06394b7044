// The menu bar on the top row: its titles with their hotkey letters, and the
// title the menus open at.
#pragma once
#include <string_view>

inline constexpr std::string_view kMenuBarText =
    "  FILE   COLORS   FRAME/FILL   SCREEN   MODES   FONTS   PAGE/ANIM   HELP ";
inline constexpr std::string_view kMenuBarHotkeys = "FCRSMOPH";
constexpr int kMenuTitleCount = 8;
constexpr int kHotkeyColour = 13;

struct MenuBarState {
  int LastMenuTitle = 1;  // FILE
};

extern MenuBarState gMenuBar;

void ResetMenuBar();
// Row 1: the text in the bar colours, the rest of the row blank in them.
void DrawMenuBar(std::string_view text);
// The bar with its titles and each title's hotkey letter in colour 13.
void DrawMenuTitles();
// The first and last column of title 1..8 on the bar.
void MenuTitleSpan(int title, int* first, int* last);

/*
 * Draws the top-row menu bar and finds each title on it by counting the space-separated words of
 * kMenuBarText; the span found also bounds the hotkey search.
 */
#include "editor/core/menu_bar.h"

#include "common/menu_colours.h"
#include "common/screen_access.h"
#include "common/text_utils.h"

MenuBarState gMenuBar;

void ResetMenuBar() { gMenuBar = MenuBarState{}; }

void DrawMenuBar(std::string_view text) {
  // Background in the high four bits, foreground in the low four.
  const uint8_t a = static_cast<uint8_t>(gMenuColours.barFore + 16 * gMenuColours.barBack);
  for (int x = 1; x <= kScreenCols; ++x) {
    uint8_t ch = x <= static_cast<int>(text.size()) ? static_cast<uint8_t>(text[static_cast<size_t>(x - 1)]) : ' ';
    PutCell(x, 1, MakeCell(ch, a));
  }
}

void MenuTitleSpan(int title, int* first, int* last) {
  int n = 0;
  const int len = static_cast<int>(kMenuBarText.size());
  for (int i = 0; i < len; ++i) {
    if (kMenuBarText[static_cast<size_t>(i)] == ' ') continue;
    if (i > 0 && kMenuBarText[static_cast<size_t>(i - 1)] != ' ') continue;
    int e = i;
    while (e + 1 < len && kMenuBarText[static_cast<size_t>(e + 1)] != ' ') ++e;
    // Columns are 1-based: title 1, FILE, starts at index 2, so it spans columns 3 to 6. An
    // unknown title gives 0 and 0.
    if (++n == title) {
      *first = i + 1;
      *last = e + 1;
      return;
    }
  }
  *first = *last = 0;
}

void DrawMenuTitles() {
  DrawMenuBar(kMenuBarText);
  for (int t = 1; t <= kMenuTitleCount; ++t) {
    int first = 0, last = 0;
    MenuTitleSpan(t, &first, &last);
    const char hot = kMenuBarHotkeys[static_cast<size_t>(t - 1)];
    // Only the first matching letter is coloured: FRAME/FILL gets its R, the second letter.
    for (int x = first; x <= last; ++x) {
      if (UpCaseChar(GetChar(x, 1)) == static_cast<uint8_t>(hot)) {
        PutColors(x, 1, kHotkeyColour, gMenuColours.barBack);
        break;
      }
    }
  }
}

/*
 * Draws a framed pull-down from its PullDownMenu record, saving the screen beneath it in the
 * menu's slot, and runs the key loops for the pull-down and for the bar above it. The MenuState
 * records carry the outcome between calls. RunPullDown and RunMenuBar read mode to decide whether
 * to open at once or wait. They set close, index and the bar's mode, so the caller's loop knows
 * whether to reopen, move to another title or stop. ClosePullDown puts back what the pull-down
 * covered.
 */
#include "editor/core/menu_pulldown.h"

#include <algorithm>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/menu_colours.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/key_wait.h"
#include "editor/core/menu_bar.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/key_codes.h"

namespace {

// Only one step past either end wraps: 0 gives count, and count + 1 gives 1.
int Wrap(int index, int count) { return index < 1 ? count : index > count ? 1 : index; }

// Column offset (0-based) of the item's hotkey in its upper-cased text, or -1.
int HotkeyOffset(const PullDownMenu& menu, int i, const std::string& text) {
  if (i < 1 || i > static_cast<int>(menu.hotkeys.size())) return -1;
  // The text is upper-cased, so "pRocess #12" with hotkey R gives offset 1.
  const size_t at = UpCaseText(text).find(menu.hotkeys[static_cast<size_t>(i - 1)]);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

// The hotkey letter in colour 13 on whatever background its cell has.
void MarkHotkey(int x, int y) { PutColors(x, y, kHotkeyColour, GetBack(x, y)); }

// Item i sits on frame row i, with its text two columns right of the frame's left edge. The frame
// spans width plus four columns and count plus two rows.
struct Layout {
  const PullDownMenu& menu;
  int count;
  int width;
  int Row(int i) const { return menu.y + i; }
  int Left() const { return menu.x + 2; }
  int Right() const { return menu.x + width + 3; }
  int Bottom() const { return menu.y + count + 1; }

  void MarkItemHotkey(int i) const {
    const int off = HotkeyOffset(menu, i, MenuItemText(menu, i));
    if (off >= 0) MarkHotkey(Left() + off, Row(i));
  }
  void Highlight(int i, bool on) const {
    if (i < 1 || i > count) return;
    HighlightRun(Left(), Row(i), width, on);
    // The highlight recolours the whole row, so the hotkey letter is marked again afterwards.
    MarkItemHotkey(i);
  }
  void Draw() const {
    SetTextColors(14, gEditor.SUBMENUBG);
    DrawFrameWindow(menu.x, menu.y, Right(), Bottom());
    SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG);
    ClrScr();
    FullWindow();
    const uint8_t a = TextAttr();
    for (int i = 1; i <= count; ++i) {
      PutTextAt(Left(), Row(i), MenuItemText(menu, i), a);
      MarkItemHotkey(i);
    }
  }
};

int ReadUpcasedKey() {
  const int key = ReadKey();
  // Only plain characters are upper-cased; extended keys (256 and up) pass unchanged.
  return key < 256 ? UpCaseChar(static_cast<uint8_t>(key)) : key;
}

void HighlightTitle(int title) {
  int first = 0, last = 0;
  MenuTitleSpan(title, &first, &last);
  HighlightRun(first, 1, last - first + 1, true);
  const uint8_t hot = static_cast<uint8_t>(kMenuBarHotkeys[static_cast<size_t>(title - 1)]);
  for (int x = first; x <= last; ++x)
    if (UpCaseChar(GetChar(x, 1)) == hot) {
      MarkHotkey(x, 1);
      break;
    }
}

// The bar's wait for a key: a lone press of Alt answers Esc. Alt that comes
// with a key, or is already held when the wait begins, does not count until
// it has been released once.
int WaitBarKey() {
  KeyWaitOptions wait;
  wait.shortcutMask = kAlt;
  wait.shortcutKey = 27;
  const int key = WaitForKey(wait);
  return key < 256 ? UpCaseChar(static_cast<uint8_t>(key)) : key;
}

}  // namespace

// Trailing empty slots are dropped, but gaps in between still count; an all-empty menu gives 0.
int MenuItemCount(const PullDownMenu& menu) {
  int n = kMenuItemSlots;
  while (n > 0 && menu.items[static_cast<size_t>(n - 1)].text.empty()) --n;
  return n;
}

std::string MenuItemText(const PullDownMenu& menu, int i) {
  if (i < 1 || i > kMenuItemSlots) return {};
  const MenuItem& item = menu.items[static_cast<size_t>(i - 1)];
  return item.liveText ? item.liveText() : std::string(item.text);
}

int MenuWidth(const PullDownMenu& menu) {
  int w = 0;
  for (int i = 1; i <= MenuItemCount(menu); ++i) w = std::max(w, static_cast<int>(MenuItemText(menu, i).size()));
  return w;
}

int RunPullDown(const PullDownMenu& menu, MenuState& item, MenuState& bar) {
  const Layout lay{menu, MenuItemCount(menu), MenuWidth(menu)};
  gScreenAccess.BarColors = BarColorSet{gEditor.SUBMENUHIFG, gEditor.SUBMENUHIBG, gEditor.SUBMENUFG, gEditor.SUBMENUBG};
  // Mode 2 means the area is already saved; saving again would capture the menu itself.
  if (item.mode != 2) SaveRect(menu.slot, menu.x, menu.y, lay.Right(), lay.Bottom());
  ShowCursor(false);
  // Draw runs on every call, so an item's liveText shows its new state after a command that keeps
  // the menu open.
  lay.Draw();
  if (item.index < 1 || item.index > lay.count) item.index = 1;

  int result = 0;
  // Mode 1 only highlights the preselected item and returns it without reading a key.
  if (item.mode == 1) {
    lay.Highlight(item.index, true);
    result = item.index;
  } else {
    for (bool done = false; !done;) {
      lay.Highlight(item.index, true);
      const int key = ReadUpcasedKey();
      lay.Highlight(item.index, false);
      switch (key) {
        case 256 + scan::Up: item.index = Wrap(item.index - 1, lay.count); break;
        case 256 + scan::Down: item.index = Wrap(item.index + 1, lay.count); break;
        case 256 + scan::Left:
        case 256 + scan::Right:
          if (menu.submenu) break;
          item.close = true;
          bar.index += key == 256 + scan::Left ? -1 : 1;
          bar.mode = 1;
          done = true;
          break;
        case 13:
          result = item.index;
          done = true;
          break;
        case 27:
          item.close = true;
          bar.mode = 2;
          if (!menu.submenu) bar.close = true;
          done = true;
          break;
        default:
          // The range '0'..'Z' takes digits, some punctuation and capitals, and lower-case letters
          // arrive upper-cased. In the screen-size submenu '5' gives item 3 although only two
          // items are drawn.
          if (key >= '0' && key <= 'Z') {
            const size_t at = menu.hotkeys.find(static_cast<char>(key));
            if (at != std::string_view::npos) {
              item.index = static_cast<int>(at) + 1;
              result = item.index;
              done = true;
            }
          }
          break;
      }
    }
  }
  // Left at 2 so the caller's next call skips the save.
  item.mode = 2;
  ShowCursor(true);
  return result;
}

void ClosePullDown(const PullDownMenu& menu) {
  RestoreRect(menu.slot, false, false);
  FullWindow();
}

int RunMenuBar(MenuState& bar) {
  const MenuColourTable& c = gMenuColours;
  gScreenAccess.BarColors = BarColorSet{c.titleFore, c.titleBack, c.barFore, c.barBack};
  // Left or Right in a pull-down may have moved the index to 0 or 9; this brings it back to 8 or
  // 1.
  bar.index = Wrap(bar.index, kMenuTitleCount);
  DrawMenuTitles();
  HighlightTitle(bar.index);
  if (bar.mode == 1) {
    // The immediate return happens once; the next call waits for keys.
    bar.mode = 0;
    return bar.index;
  }
  for (;;) {
    const int key = WaitBarKey();
    if (key == 256 + scan::Left || key == 256 + scan::Right) {
      bar.index = Wrap(bar.index + (key == 256 + scan::Left ? -1 : 1), kMenuTitleCount);
      // The whole bar is redrawn to clear the old title's highlight.
      DrawMenuTitles();
      HighlightTitle(bar.index);
      continue;
    }
    if (key == 27 || key == 256 + scan::F10) {
      bar.close = true;
      return 0;
    }
    if (key == 13) return bar.index;
    if (key > 0 && key < 256) {
      const size_t at = kMenuBarHotkeys.find(static_cast<char>(key));
      if (at != std::string_view::npos) {
        bar.index = static_cast<int>(at) + 1;
        DrawMenuTitles();
        HighlightTitle(bar.index);
        return bar.index;
      }
    }
  }
}

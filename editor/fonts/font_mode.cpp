#include "editor/fonts/font_mode.h"

#include <string_view>

#include "editor/core/char_sets.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/help_request.h"
#include "editor/core/key_wait.h"
#include "editor/core/modal_keys.h"
#include "editor/core/page_store.h"
#include "editor/core/rescue_files.h"
#include "editor/core/status_line.h"
#include "formats/font.h"
#include "editor/fonts/large_letter.h"
#include "editor/fonts/margins_dialog.h"
#include "platform/key_codes.h"

namespace {

constexpr std::string_view kFontLabel = " Current font: ";
constexpr std::string_view kExitHint = "   CTRL-ENTER to exit, ESC to abort.";
// In place of the name and the hint while the font has no glyph: every
// letter would only beep.
constexpr std::string_view kNoFontHint = "none - ALT-L loads a font, ESC to leave.";

bool FontHasGlyphs() {
  for (const Glyph& g : gFont.glyphs)
    if (g.Defined()) return true;
  return false;
}

// The part before the font's name.
std::string StatusHead(int x, int line) {
  std::string s = "X: " + PadLeft(IntToStr(x), 2, ' ') + " Y: " + PadLeft(IntToStr(line), 3, ' ') + " ";
  s += gFont.TransparentBlanks ? 'T' : ' ';
  s += gFont.KeepBackground ? 'B' : ' ';
  s += kFontLabel;
  return s;
}

void DrawStatusLine() {
  const uint8_t st = static_cast<uint8_t>(gEditor.STATFG + 16 * gEditor.STATBG);
  const uint8_t name = static_cast<uint8_t>(15 + 16 * gEditor.STATBG);
  int x = PutStatusText(1, StatusHead(CursorX(), LineOfRow(CursorY())), st);
  if (FontHasGlyphs()) {
    x = PutStatusText(x, gFont.FontName, name);
    x = PutStatusText(x, kExitHint, st);
  } else {
    x = PutStatusText(x, kNoFontHint, name);
  }
  while (x <= kScreenCols) x = PutStatusText(x, " ", st);
}

// Moves the cursor to column x of its row; a column off the screen leaves
// it where it is, as a console position outside the window would.
void ToColumn(int x) {
  if (x >= 1 && x <= kScreenCols) SetCursorPos(x, CursorY());
}

// One typed character: a large letter, the space's gap, or a beep.
void TypeKey(int key) {
  uint8_t k = static_cast<uint8_t>(key);
  if (CharSetKeysActive() && ((k >= '0' && k <= '9') || k == '+')) k = CharForKey(k);
  if (k == ' ' && !HasGlyph(gFont, ' ')) {
    ToColumn(CursorX() + 2 * gFont.HorizontalMargin + 2);
    return;
  }
  // A font with capitals only serves the lower-case keys too.
  if (!HasGlyph(gFont, k)) k = ToggleCase(k);
  if (!HasGlyph(gFont, k) && k != 8) {
    FontBeep(10);
    return;
  }
  const int x = CursorX();
  PutLargeLetter(x, CursorY(), k, true);
  ++gPages.Changes;
  if (k != 8) ToColumn(x + gFont.glyphs[k].width + gFont.HorizontalMargin);
}

// Enter: down by the line margin, with the view showing three page lines
// below the cursor when the page has them; nothing at the page's bottom.
void NewLine() {
  const int lines = Current().Lines;
  if (LineOfRow(CursorY()) + gFont.VerticalMargin > lines) return;
  for (int i = 0; i < gFont.VerticalMargin; ++i) MoveCursor(scan::Down, true);
  if (LineOfRow(CursorY()) + 3 <= lines) {
    for (int i = 0; i < 3; ++i) MoveCursor(scan::Down, true);
    for (int i = 0; i < 3; ++i) MoveCursor(scan::Up, true);
  }
  SetCursorPos(1, CursorY());
}

void ExtendedKey(uint8_t sc) {
  if (sc >= scan::Alt1 && sc <= scan::Alt1 + 9) {
    RunCommand(CharSetCommand(sc - scan::Alt1 + 1));
    return;
  }
  switch (sc) {
    case scan::AltT: gFont.TransparentBlanks = !gFont.TransparentBlanks; break;
    case scan::AltB: gFont.KeepBackground = !gFont.KeepBackground; break;
    case scan::AltL: RunCommand(CommandId::LoadFont); break;
    case scan::AltM: MarginsDialog(); break;
    case scan::F1:
    case scan::AltH: RequestHelp("FontMode"); break;
    case scan::Home: SetCursorPos(1, CursorY()); break;
    case scan::End: SetCursorPos(kScreenCols, CursorY()); break;
    case scan::Up:
    case scan::Down:
    case scan::Left:
    case scan::Right:
    case scan::PgUp:
    case scan::PgDn:
    case scan::CtrlPgUp:
    case scan::CtrlPgDn: MoveCursor(sc, true); break;
    default: break;
  }
}

}  // namespace

std::string FontModeStatusText(int x, int line) {
  std::string s = StatusHead(x, line);
  s += FontHasGlyphs() ? gFont.FontName + std::string(kExitHint) : std::string(kNoFontHint);
  if (s.size() > static_cast<size_t>(kScreenCols)) s.resize(kScreenCols);
  return s;
}

void FontMode() {
  const int page = gPages.CurrentPage;
  SaveUndo(page, false);
  ReleaseLetterRing();
  for (;;) {
    PrepareRescues();
    DrawStatusLine();
    const int key = WaitForKey(KeyWaitOptions{});
    if (key == 10) break;
    if (key == 27) {
      Undo(page);
      break;
    }
    if (key == 13) {
      NewLine();
    } else if (key < 256) {
      TypeKey(key);
    } else if (!PlayMacroKey(key)) {
      ExtendedKey(static_cast<uint8_t>(key - 256));
    }
  }
  ReleaseLetterRing();
}

#include "editor/fonts/font_mode.h"

#include <string_view>

#include "editor/core/char_sets.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/rescue_files.h"
#include "editor/core/status_line.h"
#include "formats/font.h"
#include "editor/fonts/large_letter.h"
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
void ToArgNumber(int x) {
  if (x >= 1 && x <= kScreenCols) SetCursorPos(x, CursorY());
}

// One typed character: a large letter, the space's gap, or a beep.
void TypeKey(int key) {
  uint8_t k = static_cast<uint8_t>(key);
  if (CharSetKeysActive() && ((k >= '0' && k <= '9') || k == '+')) k = CharForKey(k);
  if (k == ' ' && !HasGlyph(gFont, ' ')) {
    ToArgNumber(CursorX() + 2 * gFont.HorizontalMargin + 2);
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
  if (k != 8) ToArgNumber(x + gFont.glyphs[k].width + gFont.HorizontalMargin);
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

bool TypeKeyCommand(CommandArg& arg) {
  TypeKey(arg.character);
  return true;
}

// Alt-T: blanks let the picture show through; Alt-B: the letters keep the
// picture's background.
bool Toggle(CommandArg& arg) {
  bool& flag = arg.character == 'T' ? gFont.TransparentBlanks : gFont.KeepBackground;
  flag = !flag;
  return true;
}

constexpr KeyBinding kFontModeBindings[] = {
    {10, CommandId::LeaveMode, kKeep},  // Ctrl-Enter
    {27, CommandId::LeaveMode, kCancel},
    {13, CommandId::FontNewLine},
    {ExtKey(scan::Alt1 + 0), CharSetCommand(1)},
    {ExtKey(scan::Alt1 + 1), CharSetCommand(2)},
    {ExtKey(scan::Alt1 + 2), CharSetCommand(3)},
    {ExtKey(scan::Alt1 + 3), CharSetCommand(4)},
    {ExtKey(scan::Alt1 + 4), CharSetCommand(5)},
    {ExtKey(scan::Alt1 + 5), CharSetCommand(6)},
    {ExtKey(scan::Alt1 + 6), CharSetCommand(7)},
    {ExtKey(scan::Alt1 + 7), CharSetCommand(8)},
    {ExtKey(scan::Alt1 + 8), CharSetCommand(9)},
    {ExtKey(scan::Alt1 + 9), CharSetCommand(10)},
    {ExtKey(scan::AltT), CommandId::FontToggle, ArgChar('T')},
    {ExtKey(scan::AltB), CommandId::FontToggle, ArgChar('B')},
    {ExtKey(scan::AltL), CommandId::LoadFont},
    {ExtKey(scan::AltM), CommandId::FontMargins},
    {ExtKey(scan::Home), CommandId::CursorToColumn, ArgNumber(1)},
    {ExtKey(scan::End), CommandId::CursorToColumn, ArgNumber(kScreenCols)},
    {ExtKey(scan::Up), CommandId::CursorUp},
    {ExtKey(scan::Down), CommandId::CursorDown},
    {ExtKey(scan::Left), CommandId::CursorLeft},
    {ExtKey(scan::Right), CommandId::CursorRight},
    {ExtKey(scan::PgUp), CommandId::PageUp},
    {ExtKey(scan::PgDn), CommandId::PageDown},
    {ExtKey(scan::CtrlPgUp), CommandId::FirstPageLine},
    {ExtKey(scan::CtrlPgDn), CommandId::LastPageLine},
};

// Every other ordinary key types a large letter.
constexpr KeyTable kFontModeKeys{"FontMode", kFontModeBindings, false, CommandId::FontTypeKey};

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
  ModeScope mode;
  while (mode.Running()) {
    PrepareRescues();
    DrawStatusLine();
    RunKey(kFontModeKeys, WaitForModeKey(kFontModeKeys));
  }
  if (mode.End() == ModeEnd::Cancel) Undo(page);
  ReleaseLetterRing();
}

void RegisterFontModeKeyCommands() {
  RegisterCommands({
      {CommandId::FontTypeKey, TypeKeyCommand, "font mode: type a large letter"},
      {CommandId::FontNewLine, NoArg<NewLine>, "font mode: the next line of letters"},
      {CommandId::FontToggle, Toggle, "font mode: transparent blanks, keep background"},
  });
}

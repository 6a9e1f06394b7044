#include "editor/files/save_options_dialog.h"

#include <iterator>
#include <string>

#include "editor/animation/anim_sequence.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/page_store.h"
#include "editor/core/picture_meta.h"
#include "editor/files/file_names.h"
#include "editor/files/picture_file_steps.h"
#include "formats/picture_formats.h"
#include "editor/files/sauce_dialog.h"
#include "formats/picture_formats.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

namespace {

constexpr int kSlot = 4;
// The fields are drawn in the window (4,6)-(76,16); the texts' columns count
// from its left edge. Fields 1 to 8 are on the rows of their number, the
// record's row 9 and the other format's row 10 have none, Confirm is on row 11.
constexpr int kLeft = 4, kTop = 6, kWidth = 73;
constexpr int kNameField = 1, kExtraLinesField = 6, kConfirmField = 9;
constexpr int kConfirmRow = 11;
constexpr int kNameWidth = 58, kExtWidth = 3;
constexpr int kFieldX = 18;
// The Confirm line's highlight.
constexpr int kConfirmX = 7, kConfirmCells = 18;

// Keys as one number: ordinary keys as their byte, extended ones as 256 +
// scan code, so that a typed letter is never taken for a function key.
constexpr int Extended(uint8_t sc) { return 256 + sc; }

uint8_t MenuAttr() { return static_cast<uint8_t>((gEditor.MENUFG & 0x0F) | (gEditor.MENUBG & 7) << 4); }

const char* OnOff(bool on) { return on ? "ON " : "OFF"; }

// The formats F3 steps through after OFF, with the label the row shows.
struct OtherChoice {
  const char* name;  // the --to name FileInfo::OtherSave holds
  const char* label;
};
constexpr OtherChoice kOtherChoices[] = {{"xbin", "XBIN"}, {"bin", "BIN"}, {"pcboard", "PCB"}, {"utf8", "UTF8"}};

const char* OtherLabel(const FileInfo& f) {
  for (const OtherChoice& c : kOtherChoices)
    if (f.OtherSave == c.name) return c.label;
  return "OFF";
}

// F3: the next format, or OFF after the last. A format whose extension the
// loaded file has gets that extension as it was written.
void StepOtherFormat(FileInfo& f) {
  size_t next = 0;
  for (size_t i = 0; i < std::size(kOtherChoices); ++i)
    if (f.OtherSave == kOtherChoices[i].name) next = i + 1;
  f.OtherSave = next < std::size(kOtherChoices) ? kOtherChoices[next].name : "";
  f.OtherExt.clear();
  const PictureFormatEntry* format = f.OtherSave.empty() ? nullptr : FormatNamed(f.OtherSave);
  if (format != nullptr && SameLetters(f.LastExt, OtherFormatExtension(*format))) f.OtherExt = f.LastExt;
}

std::string Fit(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

class Rows {
 public:
  explicit Rows(uint8_t attr) : attr_(attr) {}
  // Row r of the window: text from column 1, the rest blank.
  void Line(int r, const std::string& text) const { Put(r, 1, Fit(text, kWidth)); }
  void Put(int r, int column, const std::string& text) const {
    PutTextAt(kLeft + column - 1, kTop + r - 1, text, attr_, kLeft + kWidth - 1);
  }

 private:
  uint8_t attr_;
};

void Draw(char mode, const FileInfo& f, const SauceRecord& sauce) {
  static const char* const kClear[] = {"CLEAR", "HOME ", "NONE "};
  const Rows rows(MenuAttr());
  const bool page = mode != 'B';
  rows.Line(1, " Filename...: " + Fit(f.Dir + f.Name, kNameWidth));
  rows.Line(2, " Ansi Save..:." + Fit(f.AnsiExt, 8) + OnOff(f.SaveAnsi));
  rows.Put(2, 29, "- F5");
  rows.Line(3, " Ascii Save.:." + Fit(f.AsciiExt, 8) + OnOff(f.SaveAscii));
  rows.Put(3, 29, "- F6");
  rows.Line(4, " Avatar Save:." + Fit(f.AvatarExt, 8) + OnOff(f.SaveAvatar));
  rows.Put(4, 29, "- F7");
  rows.Line(5, std::string(" COM Save...:.COM") + Spaces(5) + OnOff(f.SaveCom));
  if (page) rows.Put(5, 29, "- F8");
  rows.Line(6, " Extralines.:         (0-5)");
  rows.Put(6, 15, IntToStr(f.ExtraLines));
  rows.Line(7, " ClrScr.....: " + Spaces(8) + kClear[f.ClearScreen % 3]);
  rows.Put(7, 29, "- F9");
  rows.Line(8, " Animation..: " + Spaces(8) + OnOff(f.Animation));
  if (page) rows.Put(8, 29, "- F10");
  if (!AnimationInMemory()) rows.Put(8, 36, "No animation in memory");
  // A block is saved without the page's record.
  rows.Line(9, page ? std::string(" Sauce......: ") + Spaces(8) + OnOff(sauce.present) : std::string());
  if (page) rows.Put(9, 29, "- F4");
  const PictureFormatEntry* other = OtherSaveFormat(f);
  rows.Line(10, " Other Save.:." + Fit(other != nullptr ? SaveExtension(f, *other) : std::string(), 8) + OtherLabel(f));
  rows.Put(10, 29, "- F3");
  rows.Line(kConfirmRow, "    Confirm Settings ");
}

// The field editor's ending key as one number.
int FieldKey(int ended) { return ended == 9 || ended == 10 || ended == 13 || ended == 27 ? ended : Extended(static_cast<uint8_t>(ended)); }

// Takes the edited file name apart; an extension typed with it becomes the
// ANSI extension. A new name without one takes the extensions as the
// settings spell them, not as the file it was loaded from did ("ans").
void TakeFileName(const std::string& text, FileInfo& f) {
  const SplitName split = SplitFileName(text);
  f.Dir = AbsoluteDir(split.dir);
  f.Name = split.name;
  const auto respell = [](std::string& ext, const std::string& setting) {
    if (SameLetters(ext, setting)) ext = setting;
  };
  respell(f.AnsiExt, gEditor.ANSIEXT);
  respell(f.AsciiExt, gEditor.ASCIIEXT);
  respell(f.AvatarExt, gEditor.AVATAREXT);
  if (!split.ext.empty()) f.AnsiExt = split.ext;
}

int EditNameField(FileInfo& f) {
  const std::string before = f.Dir + f.Name;
  std::string text = before;
  const int key = FieldKey(EditTextAt(kFieldX, kTop, text, kNameWidth));
  // An untouched name is kept as it is: its own dots are not an extension.
  if (text != before) TakeFileName(text, f);
  return key;
}

int EditExtension(std::string& ext, int row) {
  return FieldKey(EditTextAt(kFieldX, kTop + row - 1, ext, kExtWidth));
}

// "+" and "-" step the number of line ends, a digit sets it; any other key
// leaves the field.
int EditExtraLines(FileInfo& f) {
  ShowCursor(true);
  for (;;) {
    Rows(MenuAttr()).Put(6, 15, IntToStr(f.ExtraLines));
    SetCursorPos(kLeft + 14, kTop + 5);
    const int key = ReadKey();
    if (key == '+') {
      if (f.ExtraLines < 5) ++f.ExtraLines;
    } else if (key == '-') {
      if (f.ExtraLines > 0) --f.ExtraLines;
    } else if (key >= '0' && key <= '5') {
      f.ExtraLines = static_cast<uint8_t>(key - '0');
    } else {
      ShowCursor(false);
      return key;
    }
  }
}

int ReadConfirmKey() {
  ShowCursor(false);
  HighlightRun(kConfirmX, kTop + kConfirmRow - 1, kConfirmCells, true);
  const int key = ReadKey();
  HighlightRun(kConfirmX, kTop + kConfirmRow - 1, kConfirmCells, false);
  return key;
}

}  // namespace

bool AnimationInMemory() { return gAnimation.AnimInMemory; }

bool SaveOptionsDialog(char mode, FileInfo& f) {
  const FileInfo copy = f;
  const int cursorX = CursorX(), cursorY = CursorY();
  const uint16_t shape = GetCursorShape();
  const uint8_t attr = TextAttr();
  const BarColorSet bar = gScreenAccess.BarColors;
  gScreenAccess.BarColors = BarColorSet{gEditor.MENUHIFG, gEditor.MENUHIBG, gEditor.MENUFG, gEditor.MENUBG};
  const bool block = mode == 'B';

  OpenPopup(3, 5, 77, 17, kSlot, gEditor.MENUFG, gEditor.MENUBG, "Saveoptions");
  // A picture wider than 80 columns would lose its layout in its own file:
  // its name is offered for changing first.
  const bool overWide = !block && !SaveTargetAt(f, gPages.CurrentMeta.WideFrom).empty();
  int field = f.Name == "NONAME" || f.NameUnconfirmed || overWide ? kNameField : kConfirmField;
  SauceRecord sauce = gPages.CurrentMeta.Sauce;
  f.Animation = f.Animation && AnimationInMemory();

  bool confirmed = false;
  int key = 0;
  for (bool done = false; !done;) {
    Draw(mode, f, sauce);
    switch (field) {
      case kNameField: key = EditNameField(f); break;
      case 2: key = EditExtension(f.AnsiExt, 2); break;
      case 3: key = EditExtension(f.AsciiExt, 3); break;
      case 4: key = EditExtension(f.AvatarExt, 4); break;
      case kExtraLinesField: key = EditExtraLines(f); break;
      case kConfirmField: key = ReadConfirmKey(); break;
      default: break;  // fields 5, 7 and 8 have no editor: the key that led here moves on
    }
    switch (key) {
      case 13:
        if (field != kConfirmField) {
          ++field;
        } else if (f.Name.empty()) {
          // A file needs a name: back to it rather than writing ".ANS".
          Bell();
          field = kNameField;
        } else {
          confirmed = true;
          done = true;
        }
        break;
      case 27:
        f = copy;
        done = true;
        break;
      case Extended(scan::F3): StepOtherFormat(f); break;
      case Extended(scan::F4):
        if (!block) SauceDialog(sauce);
        break;
      case Extended(scan::F5): f.SaveAnsi = !f.SaveAnsi; break;
      case Extended(scan::F6): f.SaveAscii = !f.SaveAscii; break;
      case Extended(scan::F7): f.SaveAvatar = !f.SaveAvatar; break;
      case Extended(scan::F8): f.SaveCom = block ? false : !f.SaveCom; break;
      case Extended(scan::F9): f.ClearScreen = static_cast<uint8_t>((f.ClearScreen + 1) % 3); break;
      case Extended(scan::F10):
        if (AnimationInMemory()) f.Animation = block ? false : !f.Animation;
        break;
      case Extended(scan::Up): --field; break;
      case Extended(scan::Down): ++field; break;
      case Extended(scan::PgUp): field = kNameField; break;
      case Extended(scan::PgDn): field = kConfirmField; break;
      default: break;
    }
    if (field < 1) field = kConfirmField;
    if (field > kConfirmField) field = kNameField;
  }

  ClosePopup(kSlot);
  if (confirmed && !block) {
    gPages.CurrentMeta.Sauce = sauce;
    SyncIceColours();
  }
  gScreenAccess.BarColors = bar;
  SetTextAttr(attr);
  SetCursorShape(shape >> 8, shape & 0xFF);
  SetCursorPos(cursorX, cursorY);
  return confirmed;
}

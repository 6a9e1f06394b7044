/*
 * Moves the font held in gFont between memory and font files. ListFontFiles merges the font files
 * of the home and user configuration directories by name. LoadFont shows them in a four-column
 * grid, and ReadChosenFont parses the chosen one. SaveFont writes gFont under a typed name through
 * SafeFile, and FreeFont and ReleaseFont empty it. LoadFont, FreeFont, ReleaseFont(true) and the
 * quit check ask through AskSaveFont before an unsaved font (FontChanged) is thrown away; a Y
 * answer there runs SaveFont. Each dialog keeps the cursor and puts it back when it closes.
 */
#include "editor/fonts/font_store.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "editor/core/ask_save_changes.h"
#include "common/editor_state.h"
#include "editor/core/grid_chooser.h"
#include "common/home_dir.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/key_wait.h"
#include "editor/core/status_line.h"
#include "formats/font.h"
#include "formats/font_file.h"
#include "platform/console.h"
#include "platform/file_read.h"
#include "platform/machine.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;

namespace {

// The free box stays saved in its slot while the save question and then the save dialog can open
// over it, so the three slots must differ.
constexpr int kDialogSlot = 4;
constexpr int kQuestionSlot = 6;
constexpr int kFreeSlot = 8;

void SubmenuColours() { SetTextColors(gEditor.SUBMENUFG, gEditor.SUBMENUBG); }

// A message on the status row that waits for a key; the cursor stays.
void TellAndWait(std::string_view command, const std::string& text) {
  const int cx = CursorX(), cy = CursorY();
  ClearStatusRow();
  // Cut to the row: a longer message would scroll the screen.
  constexpr std::string_view kEnd = ". Press any key.";
  std::string message = std::string(command) + " - " + text;
  // The message and kEnd share kScreenCols - 1 columns; kEnd is 16 characters, so with 80 columns
  // the message keeps at most 63. The leading bell prints nothing.
  message = message.substr(0, static_cast<size_t>(kScreenCols - 1) - kEnd.size());
  PromptAndWait("\a" + message + std::string(kEnd));
  SetCursorPos(cx, cy);
}

bool IsFontFileName(const std::string& file) {
  if (file.empty() || file[0] == '.' || file.size() <= kFontExtension.size()) return false;
  const std::string ext = file.substr(file.size() - kFontExtension.size());
  // Only the file's characters are upper-cased, so kFontExtension has to be upper case; the file's
  // extension then matches in any case.
  for (size_t i = 0; i < ext.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(ext[i])) != kFontExtension[i]) return false;
  return true;
}

// name -> file, for the font files of one directory; of two files whose
// names differ only in the extension's case the first in byte order counts.
std::map<std::string, std::string> FontFilesIn(const std::string& dir) {
  std::map<std::string, std::string> found;
  std::error_code ec;
  // Errors go to ec instead of throwing: a missing or unreadable directory gives no names, and a
  // failure partway keeps the names found so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    std::error_code typeError;
    if (!IsFontFileName(file) || !it->is_regular_file(typeError)) continue;
    const std::string name = file.substr(0, file.size() - kFontExtension.size());
    auto [at, added] = found.emplace(name, file);
    // Example: A.FNT and A.fnt both give name A; "A.FNT" sorts first bytewise, so it is kept
    // whatever order the directory lists them in.
    if (!added && file < at->second) at->second = file;
  }
  return found;
}

void ReleaseGlyphs() {
  InitFont(gFont);
  gFont.FontChanged = false;
}

bool WriteFontFile(const std::string& path, std::string* error) {
  const std::string bytes = FontFileBytes(gFont);
  SafeFile f;
  // The chain stops at the first failed SafeFile step and its message goes to *error, so error
  // must point somewhere.
  if (!SafeFileBegin(f, path) || !SafeFileWrite(f, bytes.data(), bytes.size()) || !SafeFileCommit(f)) {
    *error = f.error;
    return false;
  }
  return true;
}

// Reads the chosen file into the font; false (told on the status row) when
// the file cannot be used, the font then as it was.
bool ReadChosenFont(const FontFileEntry& entry) {
  const std::string shown = fs::path(entry.path).filename().string();
  std::string bytes, error;
  std::error_code ec;
  if (!fs::exists(entry.path, ec)) {
    TellAndWait("LOAD FONT", shown + " is gone");
    return false;
  }
  // One byte past the largest font file tells a file that is too large.
  if (!ReadSmallFile(entry.path, &bytes, &error, kLargestFontFile + 1)) {
    // A file larger than any font file is named as such rather than by the read's own message.
    if (fs::file_size(entry.path, ec) > kLargestFontFile) error = "too large for a font file";
    TellAndWait("LOAD FONT", shown + ": " + error);
    return false;
  }
  const FontFileResult read = ParseFontFile(bytes, gFont);
  if (!read.ok) {
    TellAndWait("LOAD FONT", shown + ": " + read.message);
    return false;
  }
  gFont.FontName = entry.name;
  return true;
}

}  // namespace

std::vector<FontFileEntry> ListFontFiles() {
  const std::string home = gStartup.HomeDir;
  const std::string user = UserConfigDir();
  std::map<std::string, std::string> paths;
  for (const auto& [name, file] : FontFilesIn(home)) paths[name] = home + file;
  if (user != home) {
    // A name in both: the one a read of that file would take.
    for (const auto& [name, file] : FontFilesIn(user)) {
      auto at = paths.find(name);
      // The user file wins when the name is only there, or when HomeFileForRead resolves that file
      // name to the user directory; otherwise the home path stays.
      if (at == paths.end() || HomeFileForRead(file) == user + file) paths[name] = user + file;
    }
  }
  std::vector<FontFileEntry> list;
  for (const auto& [name, path] : paths) {  // std::map keeps byte order
    if (list.size() == kMaxListedFonts) break;
    list.push_back({name, path});
  }
  return list;
}

bool AskSaveFont(std::string_view title) {
  const int cx = CursorX(), cy = CursorY();
  OpenPopup(50, 5, 79, 8, kQuestionSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, title);
  PutText(52, 6, "Do you want to save");
  PutText(52, 7, "current font first (Y/N) ");
  SetCursorPos(77, 7);
  const uint8_t key = ReadYesNoKey();
  ClosePopup(kQuestionSlot);
  SetCursorPos(cx, cy);
  // Y goes straight into the save dialog; Esc there, an empty name or a failed write counts as
  // keeping the font, so the caller stops.
  if (key == 'Y') return SaveFont();
  return key == 'N';
}

bool SaveFont() {
  const int cx = CursorX(), cy = CursorY();
  OpenPopup(59, 5, 79, 8, kDialogSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "SAVE FONT");
  PutText(61, 6, "Enter fontname: ");
  std::string name = gFont.FontName;
  const int key = EditTextAt(61, 7, name, 8);
  name = TrimText(name);
  ClosePopup(kDialogSlot);
  SetCursorPos(cx, cy);
  // 27 is Esc; a name of spaces trims to empty and cancels as well.
  if (key == 27 || name.empty()) return false;
  std::string error;
  if (!WriteFontFile(HomeFileForWrite(name + std::string(kFontExtension)), &error)) {
    TellAndWait("SAVE FONT", name + std::string(kFontExtension) + " not written: " + error);
    return false;
  }
  gFont.FontName = name;
  gFont.FontChanged = false;
  return true;
}

bool LoadFont() {
  if (gFont.FontChanged && !AskSaveFont("LOAD FONT")) return true;
  const int cx = CursorX(), cy = CursorY();
  const std::vector<FontFileEntry> list = ListFontFiles();
  if (list.empty()) return false;
  ShowCursor(false);
  const int n = static_cast<int>(list.size());
  // Four names a row from row 5: for 9 names, (9 - 1) / 4 + 5 = 7, so rows 5 to 7 under a popup
  // ending on row 8.
  const int lastRow = (n - 1) / 4 + 5;
  OpenPopup(38, 4, 79, lastRow + 1, kDialogSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "LOAD FONT");
  for (int k = 1; k <= n; ++k) {
    // Name k = 6 is on grid row 2, column 2: screen column 50, row 6.
    const int r = (k - 1) / 4 + 1, c = (k - 1) % 4 + 1;
    // Nine cells to the next name: a longer name is cut on screen only.
    PutText(30 + 10 * c, 4 + r, list[static_cast<size_t>(k - 1)].name.substr(0, 9));
  }
  GridLayout layout;
  layout.x1 = 39;
  layout.x2 = 78;
  layout.y1 = 5;
  layout.y2 = lastRow;
  layout.columns = 4;
  layout.exitChars = "\r\x1b";
  UseSubmenuColours(layout);
  int column = 1, row = 1, chosen = 0;
  for (;;) {
    // Any exit key other than 13 (Enter), that is Esc, leaves with nothing chosen.
    if (GridChooser(layout, column, row) != 13) break;
    const int k = 4 * (row - 1) + column;
    // Enter on an empty cell of the last row keeps the grid open: with 9 names, row 3 column 2 is
    // k = 10.
    if (k <= n) {
      chosen = k;
      break;
    }
  }
  ClosePopup(kDialogSlot);
  SetCursorPos(cx, cy);
  ShowCursor(true);
  if (chosen == 0) return false;
  return ReadChosenFont(list[static_cast<size_t>(chosen - 1)]);
}

void FreeFont() {
  const int cx = CursorX(), cy = CursorY();
  SaveRect(kFreeSlot, 14, 8, 77, 10);
  const auto drawBox = [] {
    SubmenuColours();
    DrawFrameWindow(14, 8, 77, 10);
    ClrScr();
  };
  drawBox();
  WriteStr(" This will remove font \"" + gFont.FontName + "\" from memory, proceed (Y/N) ");
  const int k = WaitForKey({});
  // Codes above 255 are extended keys and become 0, so only y or Y goes on.
  const uint8_t key = k > 255 ? 0 : UpCaseChar(static_cast<uint8_t>(k));
  if (key == 'Y' && ReleaseFont(true)) {
    // The save question may have covered the box and reset the window.
    drawBox();
    ShowCursor(false);
    WriteStr(" Font has been removed.");
    Delay(1000);
    ShowCursor(true);
  }
  FullWindow();
  RestoreRect(kFreeSlot, false, false);
  SetCursorPos(cx, cy);
}

bool ReleaseFont(bool ask) {
  if (ask && gFont.FontChanged && !AskSaveFont("RELEASE FONT")) return false;
  ReleaseGlyphs();
  return true;
}

bool AskSaveFontBeforeQuit() { return !gFont.FontChanged || AskSaveFont("QUIT TXQ"); }

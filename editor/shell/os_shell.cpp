#include "editor/shell/os_shell.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/editor_state.h"
#include "common/home_dir.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/command_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/rescue_files.h"
#include "platform/child_program.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

constexpr int kBoxSlot = 6;
constexpr int kBoxLeft = 6, kBoxTop = 12;
constexpr int kBoxMinWidth = 36;
constexpr uint8_t kBoxAttr = 15 + 16 * 4;  // white on red
constexpr uint8_t kYellow = 14, kLightMagenta = 13;

void Append(std::vector<Cell>& line, std::string_view text, uint8_t attr) {
  for (char c : text) line.push_back(MakeCell(static_cast<uint8_t>(c), attr));
}

// "Cannot start NAME", a name too long for the box losing its start.
std::string CannotStart(const std::string& name) {
  constexpr size_t kRoom = kScreenCols - kBoxLeft - 2 - 13;
  return "Cannot start " + (name.size() <= kRoom ? name : "..." + name.substr(name.size() - (kRoom - 3)));
}

// The box the shell's failures are told in: white on red from column 6,
// row 12, the lines from its first row, the cursor hidden until a key.
void ShellMessageBox(const std::vector<std::string>& lines) {
  const int x = CursorX(), y = CursorY();
  const uint8_t attr = TextAttr();
  size_t widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, l.size());
  const int width = std::min(kScreenCols - kBoxLeft + 1, std::max(kBoxMinWidth, static_cast<int>(widest) + 2));
  const int bottom = kBoxTop + std::max(2, static_cast<int>(lines.size()));
  const int right = kBoxLeft + width - 1;
  SaveRect(kBoxSlot, kBoxLeft, kBoxTop, right, bottom);
  for (int row = kBoxTop; row <= bottom; ++row)
    for (int col = kBoxLeft; col <= right; ++col) PutCell(col, row, MakeCell(' ', kBoxAttr));
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t k = 0; k < lines[i].size() && kBoxLeft + 1 + static_cast<int>(k) <= right; ++k)
      PutCell(kBoxLeft + 1 + static_cast<int>(k), kBoxTop + static_cast<int>(i),
              MakeCell(static_cast<uint8_t>(lines[i][k]), kBoxAttr));
  ShowCursor(false);
  Bell();
  WaitForKey(KeyWaitOptions{});
  RestoreRect(kBoxSlot, false, false);
  ShowCursor(true);
  SetTextAttr(attr);
  SetCursorPos(x, y);
}

bool RunOsShell() { return DosShell(); }

}  // namespace

TextLines ShellBanner() {
  std::vector<Cell> line;
  Append(line, "Type ", kYellow);
  Append(line, "EXIT", kLightMagenta);
  Append(line, " to return to TXQ.", kYellow);
  return {{}, line, {}};
}

bool DosShell() {
  Backend& display = CurrentBackend();
  if (!display.CanRunShell()) {
    ShellMessageBox({"No terminal to run the shell in.", "Press any key"});
    return false;
  }
  const std::string name = ShellProgramName();
  std::string error;
  const std::string path = FindProgram(name, &error);
  if (path.empty()) {
    ShellMessageBox({CannotStart(name), error + ". Press any key"});
    return false;
  }

  const int x = CursorX(), y = CursorY();
  const uint16_t shape = GetCursorShape();
  const std::string dir = CurrentDirectory();
  // A shell can end the session (its terminal closed, the editor killed):
  // the unsaved pages are safe on disk first.
  WritePreparedRescues();
  display.Suspend(ShellBanner());
  const ChildRun run = RunChildProgram(path);
  display.Resume();
  // The shell cannot change our directory; one removed meanwhile is left.
  if (chdir(dir.c_str()) != 0) {
    // Gone meanwhile: the editor stays where it is.
  }
  if (!run.started)
    ShellMessageBox({CannotStart(path), run.error + ". Press any key"});
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorShape(shape >> 8, shape & 0xFF);
  SetCursorPos(x, y);
  return run.started;
}

void RegisterShellCommands() { RegisterCommand({CommandId::OsShell, NoArg<RunOsShell>, "OS shell"}); }

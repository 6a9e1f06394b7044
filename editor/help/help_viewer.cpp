#include "editor/help/help_viewer.h"

#include <algorithm>
#include <string>

#include "common/editor_state.h"
#include "common/home_dir.h"
#include "editor/core/command_table.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "platform/console.h"
#include "platform/file_read.h"
#include "platform/key_codes.h"

HelpFileState gHelpFile;

namespace {

constexpr int kSlot = 9;
constexpr int kLeft = 5, kTop = 4, kRight = 75, kBottom = 21;
// The text area inside the frame; text starts one column in from its left.
constexpr int kAreaLeft = 6, kAreaTop = 5, kAreaRight = 74, kAreaBottom = 20;
constexpr int kTextLeft = 7;
// Ten topics of the largest size fit with room to spare.
constexpr size_t kHelpFileLimit = 1u << 20;

uint8_t HelpAttr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>((bg & 0x0F) << 4 | (fg & 0x0F)); }

// Writes text on a frame edge, never past the frame's right corner.
void PutFrameText(int x, int y, const std::string& text, uint8_t attr) { PutTextAt(x, y, text, attr, kRight - 1); }

void LoadHelpFile() {
  if (gHelpFile.read) return;
  gHelpFile.read = true;
  std::string error;
  gHelpFile.present = ReadSmallFile(HomeFileForRead("TXQ.HLP"), &gHelpFile.bytes, &error, kHelpFileLimit);
  if (gHelpFile.present) gHelpFile.index = BuildHelpIndex(gHelpFile.bytes);
}

// Draws one page of the text; the colour the text switches to carries over.
void DrawPage(std::string_view text, int page, uint8_t* attr) {
  size_t pos = 0;
  for (int skip = page - 1; skip > 0 && pos < text.size(); ++pos)
    if (text[pos] == help::kPageBreak) --skip;
  const uint8_t clear = HelpAttr(gEditor.HELPFG, gEditor.HELPBG);
  for (int y = kAreaTop; y <= kAreaBottom; ++y)
    for (int x = kAreaLeft; x <= kAreaRight; ++x) PutCell(x, y, MakeCell(' ', clear));
  int x = kTextLeft, y = kAreaTop;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == help::kTopicEnd || c == help::kPageBreak) break;
    if (c == help::kHighlight) {
      *attr = HelpAttr(gEditor.HELPHIFG, gEditor.HELPHIBG);
    } else if (c == help::kNormal) {
      *attr = HelpAttr(gEditor.HELPFG, gEditor.HELPBG);
    } else if (c == '\r') {
      x = kTextLeft;
    } else if (c == '\n') {
      ++y;
    } else {
      // Lines and pages too long for the area are cut at its edges.
      if (x <= kAreaRight && y <= kAreaBottom) PutCell(x, y, MakeCell(static_cast<uint8_t>(c), *attr));
      ++x;
    }
  }
}

// Up/PgUp and Down/PgDn: a page back or on, never past the first or last.
bool TurnPage(CommandArg& arg) {
  gHelpFile.page = std::clamp(gHelpFile.page + arg.number, 1, std::max(1, gHelpFile.pages));
  return true;
}

constexpr KeyBinding kViewerBindings[] = {
    {13, CommandId::LeaveMode, kKeep},
    {27, CommandId::LeaveMode, kKeep},
    {ExtKey(scan::Up), CommandId::HelpPage, ArgNumber(-1)},
    {ExtKey(scan::PgUp), CommandId::HelpPage, ArgNumber(-1)},
    {ExtKey(scan::Down), CommandId::HelpPage, ArgNumber(1)},
    {ExtKey(scan::PgDn), CommandId::HelpPage, ArgNumber(1)},
};

// No help on help.
constexpr KeyTable kViewerKeys{"", kViewerBindings};

}  // namespace

void ResetHelpFile() { gHelpFile = HelpFileState{}; }

void ShowHelp(std::string_view topicName) {
  LoadHelpFile();
  if (!gHelpFile.present) return;
  const HelpTopic* topic = FindHelpTopic(gHelpFile.index, topicName);
  if (topic == nullptr) return;
  const std::string name = topic->name;
  const std::string text = gHelpFile.bytes.substr(topic->start, topic->length);
  gHelpFile.pages = topic->pages;
  gHelpFile.page = 1;

  const int cx = CursorX(), cy = CursorY();
  const uint8_t savedAttr = TextAttr();
  ShowCursor(false);
  OpenPopup(kLeft, kTop, kRight, kBottom, kSlot, gEditor.HELPFG, gEditor.HELPBG, "HELP: " + name);
  const uint8_t frame = TextAttr();
  PutFrameText(39, kBottom, "\xFE \x18 / \x19 / Pup / Pdown / Esc / CR \xFE", frame);
  uint8_t attr = HelpAttr(gEditor.HELPFG, gEditor.HELPBG);
  ModeScope mode;
  while (mode.Running()) {
    const int page = gHelpFile.page;
    PutFrameText(60, kTop, "\xFE Page (" + std::to_string(page) + "/" + std::to_string(gHelpFile.pages) + ") \xFE", frame);
    DrawPage(text, page, &attr);
    RunKey(kViewerKeys, WaitForModeKey(kViewerKeys));
  }
  ClosePopup(kSlot);
  SetTextAttr(savedAttr);
  SetCursorPos(cx, cy);
  RestoreCursor();
}

void RegisterHelpViewerCommands() { RegisterCommand({CommandId::HelpPage, TurnPage, "help: turn the page"}); }

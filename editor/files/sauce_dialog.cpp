/*
 * Edits a SAUCE record in a popup. Each round redraws the three text fields and two switches, runs
 * the line editor on the current field, and then acts on the key that ended the editing. Changing
 * a text, or switching on the record or its iCE colours, goes through SwitchOn, which sets present
 * and fills in a missing date. A copy taken at the start is put back on Esc.
 */
#include "editor/files/sauce_dialog.h"

#include <string>

#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/picture_meta.h"
#include "platform/console.h"
#include "platform/key_codes.h"

namespace {

constexpr int kSlot = 8;
constexpr int kX1 = 12, kY1 = 8, kX2 = 66, kY2 = 14;
// kWidth = 66 - 12 - 1 = 53: the inside of the window between its borders.
constexpr int kLeft = kX1 + 1, kTop = kY1 + 1, kWidth = kX2 - kX1 - 1;
// The labels are 14 characters, so field texts start right after them at column 15.
constexpr int kFieldColumn = 15;  // of the window
constexpr int kSwitchColumn = 20;

struct TextField {
  const char* label;
  // A member pointer, so one loop can draw and edit any of the record's strings.
  std::string SauceRecord::*text;
  int width;
};

const TextField kFields[] = {
    {" Title......: ", &SauceRecord::title, 35},
    {" Author.....: ", &SauceRecord::author, 20},
    {" Group......: ", &SauceRecord::group, 20},
};
constexpr int kFieldCount = 3;

// Extended keys are 256 + scan code, so a typed letter never matches a function key.
constexpr int Extended(uint8_t sc) { return 256 + sc; }

uint8_t PopupAttr() { return static_cast<uint8_t>((gEditor.SUBMENUFG & 0x0F) | (gEditor.SUBMENUBG & 7) << 4); }

void Put(int row, int column, const std::string& text) {
  // Text is clipped at the window's last inner column.
  PutTextAt(kLeft + column - 1, kTop + row - 1, text, PopupAttr(), kLeft + kWidth - 1);
}

void Line(int row, const std::string& text) {
  std::string padded = text;
  // Padded to the full width so shorter text overwrites what was drawn before.
  padded.resize(static_cast<size_t>(kWidth), ' ');
  Put(row, 1, padded);
}

// "ON " has a trailing blank to match the width of "OFF".
const char* OnOff(bool on) { return on ? "ON " : "OFF"; }

void Draw(const SauceRecord& r) {
  for (int i = 0; i < kFieldCount; ++i) Line(i + 1, kFields[i].label + r.*kFields[i].text);
  Line(4, std::string(" iCE colours: ") + OnOff(r.IceColours()));
  Put(4, kSwitchColumn, "- F5");
  Line(5, std::string(" Record.....: ") + OnOff(r.present));
  Put(5, kSwitchColumn, "- F4");
}

void SwitchOn(SauceRecord& r) {
  if (r.present) return;
  r.present = true;
  // An existing date is kept; only a record without one gets today's.
  if (r.date.empty()) r.date = SauceDateToday();
}

int FieldKey(int ended) {
  // Tab (9), 10, Enter (13) and Esc (27) come back as their bytes; any other ending key is taken
  // as a scan code.
  return ended == 9 || ended == 10 || ended == 13 || ended == 27 ? ended : Extended(static_cast<uint8_t>(ended));
}

}  // namespace

bool SauceDialog(SauceRecord& r) {
  const SauceRecord copy = r;
  const int cursorX = CursorX(), cursorY = CursorY();
  const uint8_t attr = TextAttr();
  OpenPopup(kX1, kY1, kX2, kY2, kSlot, gEditor.SUBMENUFG, gEditor.SUBMENUBG, "Sauce");
  int field = 0;
  bool kept = false;
  for (bool done = false; !done;) {
    Draw(r);
    const TextField& f = kFields[field];
    std::string text = r.*f.text;
    // Field n is edited on window row n + 1: field 0 sits at column 13 + 14 = 27 on screen row 9.
    const int key = FieldKey(EditTextAt(kLeft + kFieldColumn - 1, kTop + field, text, f.width));
    // Only a real change switches the record on; leaving a field untouched does not.
    if (text != r.*f.text) {
      r.*f.text = text;
      SwitchOn(r);
    }
    switch (key) {
      case 13:
        // Enter on a field before the last moves on, and on the last one keeps the changes.
        if (field == kFieldCount - 1) {
          kept = true;
          done = true;
        } else {
          ++field;
        }
        break;
      case 27:
        r = copy;
        done = true;
        break;
      case Extended(scan::F4):
        // F4 switches off without clearing the fields, and back on through SwitchOn.
        if (r.present)
          r.present = false;
        else
          SwitchOn(r);
        break;
      case Extended(scan::F5):
        r.flags ^= kSauceFlagIceColours;
        // Switching iCE colours off leaves the record as it is.
        if (r.IceColours()) SwitchOn(r);
        break;
      case 9:
      case Extended(scan::Down): field = (field + 1) % kFieldCount; break;
      // Up wraps around: from field 0, (0 + 3 - 1) % 3 = 2, the last field.
      case Extended(scan::Up): field = (field + kFieldCount - 1) % kFieldCount; break;
      default: break;
    }
  }
  ClosePopup(kSlot);
  SetTextAttr(attr);
  SetCursorPos(cursorX, cursorY);
  return kept;
}

/*
 * Checks, before a page is saved animated, whether any used cell of the page is left out of the
 * sequence, and asks the user what to do if one is. FindUnanimatedCell marks the sequence's
 * positions in a grid of flags, then scans the page line by line for the first used cell without a
 * flag. AnimationWarning runs that scan on the current page, using an empty sequence when no
 * animation is in memory, and opens the popup only when such a cell exists. The cursor and text
 * attribute are saved before the popup and put back after it.
 */
#include "editor/animation/animation_warning.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "editor/animation/anim_sequence.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/page_store.h"
#include "platform/console.h"

namespace {

// The screen slot that the popup saves the screen under and that ClosePopup gives back.
constexpr int kSlot = 6;


}  // namespace

bool FindUnanimatedCell(const Cell* cells, int lines, uint8_t blankBack, const std::vector<SequencePos>& sequence,
                        SequencePos* found) {
  // Lines below the sequence's reach can hold no entry at all.
  std::array<bool, 80 * WriteOrderState::kMaxLine> inSequence{};
  for (const SequencePos& p : sequence)
    if (p.col >= 1 && p.col <= 80 && p.line >= 1 && p.line <= WriteOrderState::kMaxLine)
      inSequence[static_cast<size_t>(p.line - 1) * 80 + static_cast<size_t>(p.col - 1)] = true;
  for (int line = 1; line <= lines; ++line)
    for (int col = 1; col <= kScreenCols; ++col) {
      const Cell cell = cells[static_cast<size_t>(line - 1) * kScreenCols + static_cast<size_t>(col - 1)];
      // Bits 4..6 of the attribute give the background, and the blink bit is ignored; for example,
      // attribute 0x9F gives (0x9F >> 4) & 7 = 1.
      const bool used = CellChar(cell) != ' ' || ((CellAttr(cell) >> 4) & 7) != blankBack;
      if (!used) continue;
      // A used cell below kMaxLine can never be in the sequence, so it is reported straight away.
      if (line <= WriteOrderState::kMaxLine &&
          inSequence[static_cast<size_t>(line - 1) * 80 + static_cast<size_t>(col - 1)])
        continue;
      // The line is clamped to 255 so it fits the byte field.
      if (found != nullptr) *found = {static_cast<uint8_t>(col), static_cast<uint8_t>(std::min(line, 255))};
      return true;
    }
  return false;
}

AnimationWarningChoice AnimationWarning() {
  const Page& page = Current();
  const std::vector<SequencePos> none;
  // With no animation in memory, every used cell counts as unanimated.
  const std::vector<SequencePos>& sequence = gAnimation.AnimInMemory ? gAnimation.AnimSequence : none;
  if (!FindUnanimatedCell(page.Buffer.data(), page.Lines, gPageFill.BlankBack, sequence))
    return AnimationWarningChoice::Save;

  const int x = CursorX(), y = CursorY();
  const uint8_t attr = TextAttr();
  OpenPopup(5, 6, 75, 18, kSlot, 12, gEditor.STATBG, "WARNING");
  const uint8_t text = static_cast<uint8_t>(14 + 16 * (gEditor.STATBG & 7));
  PutTextAt(7, 9, "You are about to save a file as animated, but all characters", text);
  PutTextAt(7, 10, "in this file are not in the animationsequence", text);
  PutTextAt(7, 12, "Either disable animation (F10 in saveoptions) or make sure every", text);
  PutTextAt(7, 13, "character gets animated.", text);
  PutTextAt(7, 15, "Press SPACE to continue, ESC to abort or RETURN for SaveOptions.", text);
  AnimationWarningChoice choice = AnimationWarningChoice::Save;
  // Keys other than Space, Esc and Enter keep the loop waiting.
  for (bool done = false; !done;) {
    const int key = ReadKey();
    done = true;
    if (key == ' ')
      choice = AnimationWarningChoice::Save;
    else if (key == 27)
      choice = AnimationWarningChoice::Abort;
    else if (key == 13)
      choice = AnimationWarningChoice::SaveOptions;
    else
      done = false;  // extended keys and all others are passed over
  }
  // Closing the popup restores the screen saved under kSlot before the cursor and colour come
  // back.
  ClosePopup(kSlot);
  SetTextAttr(attr);
  SetCursorPos(x, y);
  return choice;
}

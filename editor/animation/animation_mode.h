// Making, showing and editing the animation sequence on the screen:
// animation mode (F5), where cells are added and taken out by hand or
// through the menu of orders, and the PAGE/ANIM commands that view,
// reverse and dispose of the sequence. The undo copy holds the clean
// picture meanwhile: markers are drawn on the screen only.
#pragma once
#include "editor/animation/anim_orders.h"

enum class ViewMode { Markers, Play };

// Animation mode while it runs: whether the cursor's keys add cells to the
// sequence or take them out.
enum class MarkMode { Mark, UnMark };

struct AnimationModeState {
  MarkMode mode = MarkMode::Mark;
};

extern AnimationModeState gAnimationMode;

void ResetAnimationMode();

// Adds the cell at column x, screen row `row` (page line row - FirstRow +
// 1) and shows its marker, unless it was added during this stay already,
// lies outside the region test or the sequence is full.
void AddToSequence(int x, int row);
// Takes out a cell added during this stay: its last entry goes and the
// clean cell comes back on the screen.
void RemoveFromSequence(int x, int row);
// The cell shown as a sequence cell in the way MARKMETHOD says.
void DrawMarker(int x, int row);
// Markers: the marker of every entry in order. Play: the viewport cleared
// in the blank colours, then each entry's page cell in order, delay ms
// apart; any key stops the play, otherwise a key is awaited after it; the
// picture comes back unchanged.
void ViewAnimation(ViewMode mode, int delayMs);
// The last entry first; the popup says so for a second.
void ReverseAnimation();
// The menu of orders for the rectangle of screen columns x1..x2 and rows
// y1..y2; inRegion (null: the whole rectangle) narrows the cells to a
// marked shape. False when it was left with Esc.
bool MakeAnimationMenu(int x1, int y1, int x2, int y2, const EligibleFn& inRegion = {});
// The interactive mode until Enter or Esc; the sequence stays in memory.
void AnimationMode();

void RegisterAnimationCommands();

// The history of each page's changes, behind Esc's undo copy: Alt-Backspace
// takes the page back one step, Alt-= does the step again. Esc and
// Shift-Esc keep working on the undo copy alone; the history never touches
// the copy, and Esc's swap is a change of the page like any other, so it is
// a step of its own.
//
// Steps are found, not announced: after every command of the editing loop
// each page is compared with what it held after the command before, and
// the cells that differ (with what they were and what they became) make the
// step. A command is one step, a mode (paint, draw, blocks) is one command;
// typed characters join one step while they make one word within a second.
// A load starts the page's history again with the load as its only step.
//
// Memory: a step of one changed cell keeps its record and that one cell
// (about 50 bytes); each page keeps at most kMaxUndoSteps steps and
// kMaxUndoBytes, dropping the oldest. Nothing is kept beyond the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "common/file_info.h"
#include "editor/core/picture_meta.h"
#include "platform/cell.h"

constexpr size_t kMaxUndoSteps = 10000;
constexpr size_t kMaxUndoBytes = size_t{64} << 20;
// Typed characters join the step of the word they belong to for this long.
constexpr int64_t kTypingStepMs = 1000;

// One cell a step changed: its place in the page ((line - 1) * 80 + column
// - 1) and its contents before and after. A cell beyond the page's end on
// one side of the step (a load made the page taller) has only the other.
struct CellChange {
  uint32_t at = 0;
  Cell before = 0;
  Cell after = 0;
};

// Where the view and the cursor were: column x of page line `line`, with
// page line `top` on the view's first row.
struct PageSpot {
  uint16_t top = 1;
  uint16_t line = 1;
  uint8_t x = 1;
};

// The file record and picture data a step changed along with the cells (a
// load, New): taken back with them.
struct StepFiles {
  FileInfo fileBefore, fileAfter;
  PictureMeta metaBefore, metaAfter;
};

struct UndoStep {
  uint64_t firstChange = 0;  // its first change's number (the page's changes are numbered from 0)
  uint32_t changeCount = 0;
  uint16_t linesBefore = 0, linesAfter = 0;
  PageSpot before, after;
  std::unique_ptr<StepFiles> files;  // nullptr: the step left them alone
};

struct PageHistory {
  std::deque<UndoStep> steps;      // oldest first
  std::deque<CellChange> changes;  // the steps' changes, in the steps' order
  uint64_t droppedChanges = 0;     // the number of changes.front()
  size_t position = 0;             // steps before it are taken back, from it on done again
  size_t bytes = 0;                // what the steps keep, for the bound
  // The page as it was after the last command, to find what the next changed.
  bool tracked = false;
  std::vector<Cell> cells;
  FileInfo file;
  PictureMeta meta;
  PageSpot spot;
  // The newest step is typing that the next typed character may join.
  bool typingOpen = false;
  int64_t typingSince = 0;
  uint8_t lastTyped = 0;
};

struct UndoHistoryState {
  PageHistory pages[9];  // 1..8
  // What the command now running said of itself.
  bool typed = false;
  uint8_t typedChar = 0;
  bool loaded[9] = {};  // a picture was loaded into the page
  int lastPage = 0;     // the page that was current after the last command
};

extern UndoHistoryState gUndoHistory;

void ResetUndoHistory();

// The editing loop, after every command (and before its first): records
// what each page's change since the last call as a step of its history.
void RecordPageSteps();
// The typing commands: the character typed is a step that a word's next
// character may join.
void NoteTyped(uint8_t ch);
// A picture load into the page has finished: the page's history starts
// again with the load as its one step.
void NotePageLoaded(int page);

// The current page one step back or forward: cells, size, file record,
// view and cursor as they were; counts one change. False when there is no
// step to take.
bool UndoStepBack();
bool UndoStepForward();

// For the status and the tests: the steps that can be taken back and done
// again on the page, and what its history keeps in memory.
size_t StepsBack(int page);
size_t StepsForward(int page);
size_t HistoryBytes(int page);

void RegisterUndoCommands();

#include "editor/core/undo_history.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/core/command_table.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/machine.h"

UndoHistoryState gUndoHistory;

void ResetUndoHistory() { gUndoHistory = UndoHistoryState{}; }

namespace {

constexpr int kNoticeMs = 1500;

bool IsCurrent(int page) { return page == gPages.CurrentPage; }
const FileInfo& FileOf(int page) { return IsCurrent(page) ? gPages.CurrentFile : PageRec(page).File; }
const PictureMeta& MetaOf(int page) { return IsCurrent(page) ? gPages.CurrentMeta : PageRec(page).Meta; }

// The cursor of a page that is not current is not kept: the top of its view stands for it.
PageSpot SpotOf(int page) {
  const Page& p = PageRec(page);
  PageSpot s;
  s.top = static_cast<uint16_t>(p.Top);
  s.line = s.top;
  if (IsCurrent(page)) {
    const int row = std::clamp(CursorY(), View().FirstRow, View().LastRow);
    s.line = static_cast<uint16_t>(std::clamp(LineOfRow(row), 1, p.Lines));
    s.x = static_cast<uint8_t>(std::clamp(CursorX(), 1, kScreenCols));
  }
  return s;
}

size_t StepBytes(const UndoStep& s) {
  return sizeof(UndoStep) + size_t{s.changeCount} * sizeof(CellChange) + (s.files ? sizeof(StepFiles) : 0);
}

bool IsBlank(uint8_t ch) { return ch == ' ' || ch == 255; }

void Track(PageHistory& h, int page) {
  h.tracked = true;
  h.cells = PageRec(page).Buffer;
  h.file = FileOf(page);
  h.meta = MetaOf(page);
  h.spot = SpotOf(page);
}

void ForgetSteps(PageHistory& h) {
  h.steps.clear();
  h.changes.clear();
  h.droppedChanges = 0;
  h.position = 0;
  h.bytes = 0;
  h.typingOpen = false;
}

// A new step ends the steps that could be done again.
void DropStepsForward(PageHistory& h) {
  if (h.position == h.steps.size()) return;
  h.changes.resize(static_cast<size_t>(h.steps[h.position].firstChange - h.droppedChanges));
  for (size_t i = h.position; i < h.steps.size(); ++i) h.bytes -= StepBytes(h.steps[i]);
  h.steps.erase(h.steps.begin() + static_cast<std::ptrdiff_t>(h.position), h.steps.end());
}

void DropOldestSteps(PageHistory& h) {
  while ((h.steps.size() > kMaxUndoSteps || h.bytes > kMaxUndoBytes) && h.steps.size() > 1 && h.position > 0) {
    const UndoStep& s = h.steps.front();
    h.changes.erase(h.changes.begin(), h.changes.begin() + s.changeCount);
    h.droppedChanges += s.changeCount;
    h.bytes -= StepBytes(s);
    h.steps.pop_front();
    --h.position;
  }
}

// The cells where `now` differs from what the page held: cells beyond the
// end on one side (a page that grew or shrank) are all taken.
void FindChanges(const std::vector<Cell>& was, const std::vector<Cell>& now, std::vector<CellChange>* out) {
  const size_t common = std::min(was.size(), now.size());
  for (size_t line = 0; line < common; line += kScreenCols) {
    if (std::memcmp(&was[line], &now[line], kLineBytes) == 0) continue;
    for (size_t i = line; i < line + kScreenCols; ++i)
      if (was[i] != now[i]) out->push_back({static_cast<uint32_t>(i), was[i], now[i]});
  }
  for (size_t i = common; i < was.size(); ++i) out->push_back({static_cast<uint32_t>(i), was[i], was[i]});
  for (size_t i = common; i < now.size(); ++i) out->push_back({static_cast<uint32_t>(i), now[i], now[i]});
}

// A typed character joins the newest step when that is typing still open,
// within a second of its start, and the character does not begin a new word.
bool JoinsTyping(const PageHistory& h, uint8_t ch, bool sameSize) {
  return h.typingOpen && sameSize && h.position == h.steps.size() && !h.steps.empty() &&
         NowMs() - h.typingSince < kTypingStepMs && !(IsBlank(h.lastTyped) && !IsBlank(ch));
}

// The changes go into the newest step: a cell it changed already keeps its
// first "before".
void JoinChanges(PageHistory& h, const std::vector<CellChange>& found) {
  UndoStep& s = h.steps.back();
  const auto first = h.changes.begin() + static_cast<std::ptrdiff_t>(s.firstChange - h.droppedChanges);
  const size_t had = s.changeCount;
  for (const CellChange& c : found) {
    const auto end = first + static_cast<std::ptrdiff_t>(had);
    const auto it = std::find_if(first, end, [&c](const CellChange& e) { return e.at == c.at; });
    if (it != end) {
      it->after = c.after;
    } else {
      h.changes.push_back(c);
      ++s.changeCount;
      h.bytes += sizeof(CellChange);
    }
  }
}

// Only the current page (and the one current before a page switch) is
// changed by the commands; the others are compared when their size changed.
void RecordPage(int page, bool typed, bool compare) {
  PageHistory& h = gUndoHistory.pages[page];
  const Page& p = PageRec(page);
  if (p.Lines == 0) {
    if (h.tracked) h = PageHistory{};
    return;
  }
  if (!h.tracked) {
    Track(h, page);
    return;
  }
  if (!compare && p.Buffer.size() == h.cells.size()) return;
  const bool loaded = std::exchange(gUndoHistory.loaded[page], false);
  if (loaded) ForgetSteps(h);
  const bool recordChanged = FileOf(page) != h.file || MetaOf(page) != h.meta;
  const std::vector<Cell>& now = p.Buffer;
  std::vector<CellChange> found;
  if (now.size() != h.cells.size() || std::memcmp(now.data(), h.cells.data(), now.size() * sizeof(Cell)) != 0)
    FindChanges(h.cells, now, &found);
  const PageSpot spot = SpotOf(page);
  if (found.empty()) {
    // A save, say, renames the page without changing it: no step.
    if (recordChanged) {
      h.file = FileOf(page);
      h.meta = MetaOf(page);
    }
    if (typed)
      h.lastTyped = gUndoHistory.typedChar;
    else
      h.typingOpen = false;
    h.spot = spot;
    return;
  }
  const uint8_t ch = gUndoHistory.typedChar;
  if (typed && !recordChanged && JoinsTyping(h, ch, now.size() == h.cells.size())) {
    JoinChanges(h, found);
    h.steps.back().after = spot;
  } else {
    DropStepsForward(h);
    UndoStep s;
    s.firstChange = h.droppedChanges + h.changes.size();
    s.changeCount = static_cast<uint32_t>(found.size());
    s.linesBefore = static_cast<uint16_t>(h.cells.size() / kScreenCols);
    s.linesAfter = static_cast<uint16_t>(p.Lines);
    s.before = h.spot;
    s.after = spot;
    if (recordChanged)
      s.files.reset(new StepFiles{h.file, FileOf(page), h.meta, MetaOf(page)});
    h.changes.insert(h.changes.end(), found.begin(), found.end());
    h.bytes += StepBytes(s);
    h.steps.push_back(std::move(s));
    h.position = h.steps.size();
    h.typingOpen = typed;
    h.typingSince = NowMs();
    DropOldestSteps(h);
  }
  if (typed) h.lastTyped = ch;
  // What the page holds now is the start of the next step.
  h.cells.resize(now.size());
  for (const CellChange& c : found)
    if (c.at < now.size()) h.cells[c.at] = c.after;
  if (recordChanged) {
    h.file = FileOf(page);
    h.meta = MetaOf(page);
  }
  h.spot = spot;
}

// The view and cursor of the current page at the spot, the cursor's line
// in view.
void ShowSpot(const PageSpot& spot) {
  Page& p = Current();
  const Viewport& v = View();
  const int height = v.Height();
  const int line = std::clamp<int>(spot.line, 1, p.Lines);
  int top = std::clamp<int>(spot.top, 1, std::max(1, p.Lines - height + 1));
  if (line < top) top = line;
  if (line >= top + height) top = line - height + 1;
  p.Top = top;
  ShowPage(gPages.CurrentPage);
  SetCursorPos(std::clamp<int>(spot.x, 1, kScreenCols), v.FirstRow + line - top);
}

void ApplyStep(PageHistory& h, const UndoStep& s, bool back) {
  const int page = gPages.CurrentPage;
  const int lines = back ? s.linesBefore : s.linesAfter;
  SetPageLines(page, lines);
  Page& p = Current();
  h.cells.resize(p.Buffer.size());
  const size_t end = p.Buffer.size();
  auto it = h.changes.begin() + static_cast<std::ptrdiff_t>(s.firstChange - h.droppedChanges);
  for (uint32_t i = 0; i < s.changeCount; ++i, ++it) {
    if (it->at >= end) continue;
    const Cell cell = back ? it->before : it->after;
    p.Buffer[it->at] = cell;
    h.cells[it->at] = cell;
  }
  if (s.files) {
    gPages.CurrentFile = back ? s.files->fileBefore : s.files->fileAfter;
    gPages.CurrentMeta = back ? s.files->metaBefore : s.files->metaAfter;
    SyncIceColours();
    h.file = gPages.CurrentFile;
    h.meta = gPages.CurrentMeta;
  }
  ShowSpot(back ? s.before : s.after);
  h.spot = SpotOf(page);
  h.typingOpen = false;
  // The page differs from what was saved as much after an undo as after any change.
  ++gPages.Changes;
}

// A message on the status row until a key comes, for a moment at most.
void Notice(std::string_view text) {
  ShowStatusMessage(text);
  const int64_t until = NowMs() + kNoticeMs;
  while (!KeyWaiting() && NowMs() < until) IdleWait(static_cast<int>(until - NowMs()));
}

bool UndoStepCommand() {
  if (UndoStepBack()) return true;
  Notice("No step to take back");
  return false;
}

bool RedoStepCommand() {
  if (UndoStepForward()) return true;
  Notice("No step to do again");
  return false;
}

}  // namespace

void RecordPageSteps() {
  const bool typed = std::exchange(gUndoHistory.typed, false);
  StorePage(gPages.CurrentPage);
  for (int page = 1; page <= 8; ++page)
    RecordPage(page, typed && IsCurrent(page), IsCurrent(page) || page == gUndoHistory.lastPage);
  gUndoHistory.lastPage = gPages.CurrentPage;
}

void NoteTyped(uint8_t ch) {
  gUndoHistory.typed = true;
  gUndoHistory.typedChar = ch;
}

void NotePageLoaded(int page) {
  if (page >= 1 && page <= 8) gUndoHistory.loaded[page] = true;
}

bool UndoStepBack() {
  // Whatever changed since the last command is a step of its own first.
  RecordPageSteps();
  PageHistory& h = gUndoHistory.pages[gPages.CurrentPage];
  if (!h.tracked || h.position == 0) return false;
  --h.position;
  ApplyStep(h, h.steps[h.position], true);
  return true;
}

bool UndoStepForward() {
  RecordPageSteps();
  PageHistory& h = gUndoHistory.pages[gPages.CurrentPage];
  if (!h.tracked || h.position == h.steps.size()) return false;
  ApplyStep(h, h.steps[h.position], false);
  ++h.position;
  return true;
}

size_t StepsBack(int page) { return gUndoHistory.pages[page].position; }

size_t StepsForward(int page) {
  const PageHistory& h = gUndoHistory.pages[page];
  return h.steps.size() - h.position;
}

size_t HistoryBytes(int page) { return gUndoHistory.pages[page].bytes; }

void RegisterUndoCommands() {
  RegisterCommands({
      // From the menus too the cursor goes where the step began or ended.
      {CommandId::UndoStep, NoArg<UndoStepCommand>, "undo step", nullptr, true},
      {CommandId::RedoStep, NoArg<RedoStepCommand>, "redo step", nullptr, true},
  });
}

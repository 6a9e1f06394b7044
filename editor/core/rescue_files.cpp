#include "editor/core/rescue_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include "editor/core/ask_save_changes.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/text_utils.h"
#include "editor/core/page_commands.h"
#include "editor/core/page_store.h"
#include "editor/core/status_line.h"
#include "platform/machine.h"
#include "platform/rescue_writer.h"
#include "platform/visible_text.h"

RescueState gRescue;

namespace {

constexpr char kPageMark[] = ".page";
constexpr char kExt[] = ".ans";

// mkdir -p, private to the user: the pages may be anything.
bool MakeDirectories(const std::string& dir) {
  for (size_t at = 1; at <= dir.size(); ++at) {
    if (at < dir.size() && dir[at] != '/') continue;
    const std::string part = dir.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

const FileInfo& PageFile(int n) { return n == gPages.CurrentPage ? gPages.CurrentFile : PageRec(n).File; }
const PictureMeta& PageMeta(int n) { return n == gPages.CurrentPage ? gPages.CurrentMeta : PageRec(n).Meta; }
int32_t PageChanges(int n) { return n == gPages.CurrentPage ? gPages.Changes : PageRec(n).SavedChanges; }

// The page's cells as they are now: the current page's lines in view live on
// the screen until they are stored.
std::vector<Cell> PageCells(int n) {
  const Page& p = PageRec(n);
  std::vector<Cell> cells = p.Buffer;
  if (n != gPages.CurrentPage) return cells;
  const Viewport& v = View();
  for (int r = v.FirstRow; r <= v.LastRow; ++r) {
    const int line = p.Top + r - v.FirstRow;
    if (line < 1 || line > p.Lines) continue;
    std::memcpy(&cells[static_cast<size_t>(line - 1) * kScreenCols], ScreenRowPtr(r), kLineBytes);
  }
  return cells;
}

// Everything besides the cells that the bytes depend on.
std::string FileKey(int n) {
  const FileInfo& f = PageFile(n);
  std::string key = f.Name;
  key += '\0';
  key += static_cast<char>(f.ClearScreen);
  key += static_cast<char>(f.ExtraLines);
  key += static_cast<char>(gPageFill.BlankFore);
  key += static_cast<char>(gPageFill.BlankBack);
  const SauceRecord& s = PageMeta(n).Sauce;
  if (s.present) {
    const std::vector<uint8_t> trailer = SauceTrailer(s, 0, kSauceTypeAnsi, 0);
    key.append(trailer.begin(), trailer.end());
  }
  return key;
}

// Claims a name no other rescue file has yet for the page: this session's
// pages never replace what an earlier session left behind or what another
// running instance keeps. Empty (errno set) when none can be made.
std::string ClaimFreeRescuePath(const std::string& dir, const std::string& name, int page) {
  for (int copy = 1; copy < 10000; ++copy) {
    std::string file = RescueFileName(name, page);
    // The mark is built first: "~" + a temporary string inlined makes GCC 12
    // warn (a false -Wrestrict).
    std::string mark = "~";
    mark += std::to_string(copy);
    if (copy > 1) file.insert(file.size() - std::strlen(kExt), mark);
    const std::string path = dir + "/" + file;
    if (ClaimRescuePath(page, path)) return path;
    if (errno != EEXIST) return "";
  }
  errno = EEXIST;
  return "";
}

// The page number in a rescue file's name (one that RescuedPageName accepts).
int RescuedPageNumber(const std::string& fileName) {
  return std::atoi(fileName.c_str() + RescuedPageName(fileName).size() + std::strlen(kPageMark));
}

void DropRescue(int n) {
  RescuePage& r = gRescue.pages[n];
  ReleaseRescue(n, !r.path.empty());
  r = RescuePage{};
}

// The directory as the user would type it: the home directory as "~".
std::string ShortPath(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return path;
  const std::string prefix = std::string(home) + "/";
  return path.compare(0, prefix.size(), prefix) == 0 ? "~/" + path.substr(prefix.size()) : path;
}

// The first of the texts that fits in width columns (the last one if none does).
std::string FirstThatFits(std::initializer_list<std::string> texts, size_t width) {
  for (const std::string& t : texts)
    if (t.size() <= width) return t;
  return *(texts.end() - 1);
}

// A rescue file that cannot be made or written means the pages are not
// protected: the user hears it once for each reason, on the status row
// (ShowRescueTrouble), where the clock leaves room for 71 columns.
void TellOnce(const std::string& dir, int err) {
  const std::string reason = std::strerror(err);
  const std::string error = dir + ": " + reason;
  if (error == gRescue.error) return;
  gRescue.error = error;
  gRescue.tell = FirstThatFits({"Crash protection off: " + ShortPath(dir) + ": " + reason,
                                "Crash protection off: no rescue files (" + reason + ")"},
                               71);
}

void WriteDueRescues();

void PreparePage(int n) {
  RescuePage& r = gRescue.pages[n];
  std::vector<Cell> cells = PageCells(n);
  std::string key = FileKey(n);
  const std::string& name = PageFile(n).Name;
  if (!r.path.empty() && name == r.name && cells == r.cells && key == r.fileKey) return;
  if (gRescue.encode == nullptr) return;
  if (r.path.empty() || name != r.name) {
    const std::string dir = RescueDirectory();
    if (!MakeDirectories(dir)) {
      TellOnce(dir, errno);
      return;
    }
    // The page has a new name: its rescue file follows it.
    if (!r.path.empty()) DropRescue(n);
    r.path = ClaimFreeRescuePath(dir, name, n);
    if (r.path.empty()) {
      TellOnce(dir, errno);
      return;
    }
    r.name = name;
  }
  const Page& p = PageRec(n);
  const SauceRecord* sauce = &PageMeta(n).Sauce;
  PublishRescue(n, r.path, gRescue.encode(cells.data(), p.Lines, PageFile(n), sauce, n == gPages.CurrentPage));
  r.cells = std::move(cells);
  r.fileKey = std::move(key);
  r.onDisk = false;
  if (gRescue.dirtySinceMs < 0) gRescue.dirtySinceMs = NowMs();
}

}  // namespace

void ResetRescue() {
  WithdrawAllRescues();
  ReleaseAllRescueLocks();
  gRescue = RescueState{};
}

std::string RescueDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Only an absolute path counts, as the base directory rules say.
  if (state != nullptr && state[0] == '/') return std::string(state) + "/txq/rescue";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && home[0] != '\0' ? home : ".") + "/.local/state/txq/rescue";
}

std::string RescueFileName(const std::string& name, int page) {
  return name + kPageMark + std::to_string(page) + kExt;
}

std::string RescuedPageName(const std::string& fileName) {
  const size_t extAt = fileName.size() >= std::strlen(kExt) ? fileName.size() - std::strlen(kExt) : std::string::npos;
  if (extAt == std::string::npos || fileName.compare(extAt, std::string::npos, kExt) != 0) return "";
  const size_t mark = fileName.rfind(kPageMark, extAt);
  if (mark == std::string::npos || mark == 0) return "";
  // The page number, then "~copy" when the name was taken.
  const std::string number = fileName.substr(mark + std::strlen(kPageMark), extAt - mark - std::strlen(kPageMark));
  const size_t tilde = number.find('~');
  const auto digits = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(number.substr(0, tilde))) return "";
  if (tilde != std::string::npos && !digits(number.substr(tilde + 1))) return "";
  return fileName.substr(0, mark);
}

std::vector<std::string> ListRescueFiles(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (!RescuedPageName(name).empty()) names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

void PrepareRescues() {
  // Keys already typed (a paste, key repeat) are done with first: a copy
  // costs up to a few milliseconds for a tall, colourful page.
  if (!gMachine.keyBytes.empty()) return;
  for (int n = 1; n <= 8; ++n) {
    const bool changed = n <= gPages.PageCount && PageRec(n).Lines != 0 && PageChanges(n) != 0;
    if (changed)
      PreparePage(n);
    else if (!gRescue.pages[n].path.empty())
      DropRescue(n);
  }
  // What goes wrong is shown once the status line is drawn (ShowRescueTrouble).
  WriteDueRescues();
}

void RescueTick() {
  WriteDueRescues();
  ShowRescueTrouble();
}

void ShowRescueTrouble() {
  if (gRescue.tell.empty()) return;
  ShowStatusMessage(gRescue.tell);
  Bell();
  gRescue.tell.clear();
}

namespace {

void WritePrepared() {
  gRescue.dirtySinceMs = -1;
  for (int n = 1; n <= 8; ++n) {
    RescuePage& r = gRescue.pages[n];
    if (r.path.empty() || r.onDisk) continue;
    if (WriteRescueSlot(n)) {
      r.onDisk = true;
    } else {
      TellOnce(r.path.substr(0, r.path.rfind('/')), errno);
    }
  }
}

void WriteDueRescues() {
  if (gRescue.dirtySinceMs < 0 || gEditor.RESCUEINTERVAL <= 0) return;
  if (NowMs() - gRescue.dirtySinceMs < static_cast<int64_t>(gEditor.RESCUEINTERVAL) * 1000) return;
  WritePrepared();
}

}  // namespace

void WritePreparedRescues() { WritePrepared(); }

int64_t RescueDueMs() {
  if (gRescue.dirtySinceMs < 0 || gEditor.RESCUEINTERVAL <= 0) return -1;
  return std::max<int64_t>(0, gRescue.dirtySinceMs + static_cast<int64_t>(gEditor.RESCUEINTERVAL) * 1000 - NowMs());
}

void RemoveAllRescues() {
  for (int n = 1; n <= 8; ++n) DropRescue(n);
}

namespace {

// Page 1 as the start leaves it, with nothing on it, counts as free.
bool PageIsFree(int n) {
  if (PageRec(n).Lines == 0) return true;
  return n == gPages.CurrentPage && gPages.Changes == 0 && LastUsedLine() == 0 && PageFile(n).Name == "NONAME";
}

// A rescue file another instance left, held locked while it is offered.
struct LeftOver {
  std::string file;
  int fd = -1;
};

// The rescue files in dir whose owner has ended, locked: those of a running
// instance (this one included) are its own and not offered. A file that was
// claimed but never written holds nothing and is removed.
std::vector<LeftOver> TakeLeftOvers(const std::string& dir) {
  std::vector<LeftOver> found;
  for (const std::string& file : ListRescueFiles(dir)) {
    const std::string path = dir + "/" + file;
    const int fd = LockLeftOverRescue(path);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size == 0) {
      unlink(path.c_str());
      close(fd);
      continue;
    }
    found.push_back({file, fd});
  }
  return found;
}

void LetGo(std::vector<LeftOver>& files, size_t from) {
  for (size_t i = from; i < files.size(); ++i) close(files[i].fd);
}

// Loads the rescue file into page n, which then holds unsaved changes under
// the name of the page it was made from; the file stays as this page's
// rescue file (its lock, fd, now the page's) until the page is saved.
bool LoadRescue(int n, const std::string& dir, const std::string& file, int fd) {
  if (PageRec(n).Lines == 0 && !AllocPage(n, gEditor.DEFAULTLINESPERPAGE, false)) return false;
  if (n != gPages.CurrentPage) JumpPage(static_cast<uint8_t>('0' + n));
  FileInfo request = FileInfoDefaults();
  request.Dir = dir + "/";
  request.Name = file.substr(0, file.size() - std::strlen(kExt));
  request.AnsiExt = request.LastExt = kExt + 1;
  // Written as ANSI, read as ANSI whatever LOADMODE says.
  const int mode = gEditor.LOADMODE;
  gEditor.LOADMODE = 0;
  const bool loaded = RunCommand(CommandId::Load, ArgFile(&request));
  gEditor.LOADMODE = mode;
  if (!loaded) return false;
  const FileInfo defaults = FileInfoDefaults();
  FileInfo& f = gPages.CurrentFile;
  f.Name = RescuedPageName(file);
  f.Dir = gStartup.StartDir;
  f.AnsiExt = defaults.AnsiExt;
  f.LastExt = defaults.AnsiExt;
  f.NameUnconfirmed = true;
  gPages.Changes = 1;
  RescuePage& r = gRescue.pages[n];
  DropRescue(n);
  r.path = dir + "/" + file;
  r.name = f.Name;
  r.onDisk = true;
  AdoptRescueLock(n, r.path, fd);
  return true;
}

}  // namespace

void OfferRescueFiles() {
  const std::string dir = RescueDirectory();
  std::vector<LeftOver> files = TakeLeftOvers(dir);
  if (files.empty()) return;
  // Page 1's file first, so pages come back in their order where they can.
  std::stable_sort(files.begin(), files.end(), [](const LeftOver& a, const LeftOver& b) {
    return RescuedPageNumber(a.file) < RescuedPageNumber(b.file);
  });
  const std::string count = files.size() == 1 ? "1 page was" : IntToStr(static_cast<int>(files.size())) + " pages were";
  if (AskYesNo(count + " rescued when txq ended before. Load into free pages? (Y/N) ") != 'Y') {
    LetGo(files, 0);
    ShowStatusMessage(FirstThatFits({"Rescue files kept in " + ShortPath(dir) + " (txq --rescue). Press any key",
                                     "The rescue files stay (txq --rescue lists them). Press any key"},
                                    kScreenCols));
    ReadKey();
    return;
  }
  const int start = gPages.CurrentPage;
  int firstLoaded = 0;
  size_t next = 0;
  for (int n = 1; n <= gPages.PageCount && next < files.size(); ++n) {
    if (!PageIsFree(n)) continue;
    // A file that does not load has been reported by the load; the page
    // stays free for the next one.
    while (next < files.size()) {
      const LeftOver& f = files[next++];
      if (LoadRescue(n, dir, f.file, f.fd)) {
        if (firstLoaded == 0) firstLoaded = n;
        break;
      }
      close(f.fd);
    }
  }
  const int target = firstLoaded != 0 ? firstLoaded : start;
  if (gPages.CurrentPage != target) JumpPage(static_cast<uint8_t>('0' + target));
  if (next < files.size()) {
    LetGo(files, next);
    const std::string left = IntToStr(static_cast<int>(files.size() - next));
    ShowStatusMessage(
        FirstThatFits({left + " rescue files found no free page; kept in " + ShortPath(dir) + ". Press any key",
                       left + " rescue files found no free page (txq --rescue). Press any key"},
                      kScreenCols));
    ReadKey();
  }
}

std::string RescueListText() {
  const std::string dir = RescueDirectory();
  std::string lines;
  for (const std::string& f : ListRescueFiles(dir)) {
    struct stat st {};
    const std::string path = dir + "/" + f;
    char when[32] = "?";
    if (stat(path.c_str(), &st) == 0) {
      struct tm local {};
      localtime_r(&st.st_mtime, &local);
      std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    }
    // A file another txq holds is that instance's copy of a page it still has.
    const int fd = LockLeftOverRescue(path);
    const bool inUse = fd < 0 && errno == EWOULDBLOCK;
    if (fd >= 0) close(fd);
    // Claimed by an instance that ended before it wrote anything: no page.
    if (!inUse && st.st_size == 0) continue;
    const std::string name = VisibleText(f);
    const std::string size = std::to_string(static_cast<long long>(st.st_size));
    lines += "  " + name + std::string(name.size() < 40 ? 40 - name.size() : 0, ' ') + " " + when + "  " +
             std::string(size.size() < 8 ? 8 - size.size() : 0, ' ') + size + " bytes  ";
    lines += inUse ? "(a page of " + VisibleText(RescuedPageName(f)) + " in a running txq)\n"
                   : "(page of " + VisibleText(RescuedPageName(f)) + ")\n";
  }
  if (lines.empty()) return "No rescue files in " + VisibleText(dir) + "\n";
  return "Rescue files in " + VisibleText(dir) + " (txq loads them into free pages at its next start):\n" + lines;
}

int ListRescuesCommand() {
  const std::string text = RescueListText();
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

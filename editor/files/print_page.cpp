/*
 * Sends the current page's text to the system's lpr. PrinterText renders the page lines as UTF-8.
 * SendToPrinter finds lpr on PATH and spawns it with its input and error output on pipes. Exchange
 * then feeds it the text and gathers its errors under a time limit, with SIGPIPE ignored
 * meanwhile. Once lpr is spawned it is always reaped, and it is killed first when the limit
 * passes. PrintPage is the popup that asks before printing and reports why a print failed.
 */
#include "editor/files/print_page.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "common/keyboard.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/page_store.h"
#include "editor/files/file_status.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/machine.h"

extern char** environ;

namespace {

constexpr int kSlot = 4;

// The first executable lpr on PATH; empty when there is none.
std::string FindLpr() {
  const char* path = std::getenv("PATH");
  // Without PATH a fixed list of system directories is searched.
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // An empty PATH entry means the current directory: "/usr/bin::/bin" tries /usr/bin, then .,
    // then /bin.
    if (dir.empty()) dir.push_back('.');
    const std::string candidate = dir + "/lpr";
    struct stat st;
    // Only a regular file the editor may execute counts; a directory named lpr is passed over.
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) return candidate;
    // The last entry has no colon after it, so the search ends with it.
    if (colon == std::string_view::npos) return "";
    dirs.remove_prefix(colon + 1);
  }
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  return TrimText(line);
}

// Keeps a printer that stops reading from ending the editor through SIGPIPE.
class IgnorePipeSignal {
 public:
  IgnorePipeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The previous action is kept in old_ so that the destructor puts back exactly what was there;
    // copying is deleted so it is restored only once.
    sigaction(SIGPIPE, &ignore, &old_);
  }
  ~IgnorePipeSignal() { sigaction(SIGPIPE, &old_, nullptr); }
  IgnorePipeSignal(const IgnorePipeSignal&) = delete;
  IgnorePipeSignal& operator=(const IgnorePipeSignal&) = delete;

 private:
  struct sigaction old_ {};
};

// Writes text to the child's input and collects its error output until it
// closes both, or until the time is up (false).
bool Exchange(int in, int err, const std::string& text, std::string& errors, int timeoutMs) {
  // The real clock: a printer that hangs must not hang the editor, whatever
  // clock the machine runs on.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
  size_t sent = 0;
  if (text.empty()) {
    // With nothing to send, input is closed at once so lpr sees end of file.
    close(in);
    in = -1;
  }
  // The loop runs until the child closes its error output; input may close earlier once all text
  // is written.
  while (err >= 0) {
    pollfd fds[2] = {{err, POLLIN, 0}, {in, POLLOUT, 0}};
    const int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) break;
    // Each wait lasts at most 100 ms so the deadline is checked often; a failed poll is simply
    // retried.
    if (poll(fds, in >= 0 ? 2 : 1, static_cast<int>(left < 100 ? left : 100)) < 0) continue;
    if (in >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = write(in, text.data() + sent, text.size() - sent);
      if (n > 0) sent += static_cast<size_t>(n);
      // A full pipe or an interrupted write is retried on the next round; any other error, such as
      // a reader that has gone, ends the sending.
      const bool full = n < 0 && (errno == EAGAIN || errno == EINTR);
      if ((n < 0 && !full) || sent == text.size()) {
        close(in);
        in = -1;
      }
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char buf[512];
      const ssize_t n = read(err, buf, sizeof buf);
      if (n > 0) {
        // Errors are kept only while under 4096 bytes, so one read can overshoot that by at most
        // 511.
        if (errors.size() < 4096) errors.append(buf, static_cast<size_t>(n));
      } else {
        close(err);
        err = -1;
      }
    }
  }
  if (in >= 0) close(in);
  if (err >= 0) close(err);
  // True only when the child closed its error output before time ran out.
  return err < 0;
}

}  // namespace

std::string PrinterText() {
  // The view is stored first so the page store holds what is on screen.
  StorePage(gPages.CurrentPage);
  std::string out;
  const int last = LastUsedLine();
  for (int line = 1; line <= last; ++line) {
    for (int x = 1; x <= kScreenCols; ++x) out += Cp437ToUtf8(CellChar(GetPageCell(x, line, gPages.CurrentPage)));
    out += '\n';
  }
  return out;
}

PrintResult SendToPrinter(const std::string& text, int timeoutMs) {
  const std::string lpr = FindLpr();
  if (lpr.empty()) return {false, "no lpr command was found"};

  int in[2], err[2];
  // O_CLOEXEC keeps the editor's pipe ends out of the child; the dup2 actions give it fresh copies
  // on 0 and 2.
  if (pipe2(in, O_CLOEXEC) != 0) return {false, "no pipe to lpr"};
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return {false, "no pipe to lpr"};
  }
  // Our end does not block, so a printer that stops reading cannot hold the
  // editor past the time limit.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  // lpr's standard output goes to /dev/null so nothing it prints lands on the editor's screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The printer command starts with the signals as a fresh program has
  // them, whatever the editor blocks or ignores.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(lpr.c_str()), nullptr};
  pid_t pid = -1;
  Flush();
  const int spawned = posix_spawn(&pid, lpr.c_str(), &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's ends, otherwise reading err would never see end of file.
  close(in[0]);
  close(err[1]);
  if (spawned != 0) {
    close(in[1]);
    close(err[0]);
    return {false, "lpr could not be started"};
  }

  std::string errors;
  bool finished;
  {
    IgnorePipeSignal ignore;
    finished = Exchange(in[1], err[0], text, errors, timeoutMs);
  }
  if (!finished) kill(pid, SIGKILL);
  int status = 0;
  // Waiting is retried on EINTR so the child is always reaped.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!finished) return {false, "lpr did not finish"};
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  std::string why = FirstLine(errors);
  // The first trimmed line lpr wrote to its errors is preferred; without it the exit status, or
  // "stopped" when it ended by a signal.
  if (why.empty())
    why = WIFEXITED(status) ? "lpr ended with status " + IntToStr(WEXITSTATUS(status)) : "lpr was stopped";
  return {false, why};
}

void PrintPage() {
  const int x = CursorX(), y = CursorY();
  const uint8_t attr = TextAttr();
  OpenPopup(13, 4, 67, 14, kSlot, 15, 1, "PRINT FILE");
  PutText(15, 6, "Make sure the printer is online!");
  PutText(15, 8, "Press Esc to abort or Space to print.");
  int key = 0;
  // Only Esc (27) or Space answers; any other key is read and ignored.
  while (key != 27 && key != ' ') {
    key = ReadKeyCode();
    if (key == 0) ReadKeyCode();  // extended keys are not answers
  }
  ClosePopup(kSlot);
  if (key == ' ') {
    const std::string text = PrinterText();
    if (!text.empty()) {
      const PrintResult result = SendToPrinter(text);
      if (!result.ok) {
        ShowFileStatus("Printer not ready: " + result.error + ". Press any key");
        Bell();
        ReadKey();
        while (KeyWaiting()) ReadKey();
      }
    }
  }
  // Colour and cursor are put back as they were before the popup.
  SetTextAttr(attr);
  SetCursorPos(x, y);
}

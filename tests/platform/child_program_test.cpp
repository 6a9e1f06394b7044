/*
 * Checks the child-program helpers against real files in a fresh temporary directory: which shell
 * ShellProgramName picks from COMSPEC and SHELL, how FindProgram resolves a name and reports the
 * strerror text of why it cannot run, and how RunChildProgram starts a program, waits for it and
 * hands back its wait status. The fixture saves COMSPEC, SHELL and PATH in SetUp and restores them
 * in TearDown, so each test may set them freely. Scripts are made with Write, and the whole
 * directory is removed after each test.
 */
#include "platform/child_program.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

class ChildProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-child-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // A variable that was unset is remembered as nullopt, so TearDown unsets it again instead of
    // leaving it set to an empty string.
    for (const char* var : {"COMSPEC", "SHELL", "PATH"})
      if (const char* v = getenv(var)) saved_.emplace_back(var, std::string(v));
      else saved_.emplace_back(var, std::nullopt);
  }
  void TearDown() override {
    for (const auto& [var, value] : saved_)
      if (value)
        setenv(var, value->c_str(), 1);
      else
        unsetenv(var);
    // Removal errors go into ec and are ignored, so a leftover file cannot make TearDown throw.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The mode decides what the file is for: 0755 makes a runnable script, while 0644 gives a file
  // that FindProgram must refuse with EACCES. Returns the full path.
  std::string Write(const std::string& name, const std::string& text, mode_t mode) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path) << text;
    chmod(path.c_str(), mode);
    return path;
  }
  std::string dir_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(ChildProgramTest, TheShellIsComspecElseShellElseBinSh) {
  struct Case {
    const char* comspec;
    const char* shell;
    const char* want;
  };
  // COMSPEC wins over SHELL when it is set and non-empty, SHELL wins over the fallback, and
  // /bin/sh is used only when neither is set.
  const Case cases[] = {
      {"/bin/dash", "/bin/bash", "/bin/dash"},
      {nullptr, "/bin/bash", "/bin/bash"},
      {"", "/bin/bash", "/bin/bash"},  // empty counts as not set
      {nullptr, nullptr, "/bin/sh"},
  };
  for (const Case& c : cases) {
    // Both variables are set or unset in every case, so nothing from the previous case leaks in.
    c.comspec ? setenv("COMSPEC", c.comspec, 1) : unsetenv("COMSPEC");
    c.shell ? setenv("SHELL", c.shell, 1) : unsetenv("SHELL");
    EXPECT_EQ(ShellProgramName(), c.want);
  }
}

TEST_F(ChildProgramTest, FindProgramSaysWhyAProgramCannotRun) {
  const std::string script = Write("run", "#!/bin/sh\nexit 0\n", 0755);
  Write("plain", "not a program\n", 0644);
  std::filesystem::create_directory(dir_ + "/sub");
  // The first PATH entry does not exist, so a lookup must skip it and still find run in the test
  // directory.
  setenv("PATH", (dir_ + "/nothing:" + dir_).c_str(), 1);
  struct Case {
    std::string name;
    std::string found;
    const char* error;
  };
  // A name with a slash is taken as a path, and a bare name is looked up in PATH. Each failure
  // leaves found empty and sets error: ENOENT for a missing file or an empty name, EISDIR for a
  // directory, and EACCES for a file without execute permission, whether it is named by path or
  // found in PATH.
  const Case cases[] = {
      {script, script, ""},
      {"run", dir_ + "/run", ""},  // found in PATH
      {dir_ + "/missing", "", std::strerror(ENOENT)},
      {dir_ + "/sub", "", std::strerror(EISDIR)},
      {dir_ + "/plain", "", std::strerror(EACCES)},
      {"plain", "", std::strerror(EACCES)},  // in PATH, but not to be run
      {"missing", "", std::strerror(ENOENT)},
      {"", "", std::strerror(ENOENT)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(FindProgram(c.name, &error), c.found) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST_F(ChildProgramTest, RunsTheProgramAndWaitsForIt) {
  const std::string out = dir_ + "/out";
  const std::string script = Write("run", "#!/bin/sh\npwd > '" + out + "'\nexit 3\n", 0755);
  const std::filesystem::path before = std::filesystem::current_path();
  // The child's working directory is what is checked, so the test changes into dir_ only for the
  // run and restores the old directory before any ASSERT can return early.
  std::filesystem::current_path(dir_);
  const ChildRun run = RunChildProgram(script);
  std::filesystem::current_path(before);
  ASSERT_TRUE(run.started) << run.error;
  ASSERT_TRUE(WIFEXITED(run.status));
  // The script's exit 3 must come back unchanged through the wait status.
  EXPECT_EQ(WEXITSTATUS(run.status), 3);
  std::ifstream in(out);
  std::string where;
  std::getline(in, where);
  // The expected path is dir_ made canonical, so a symbolic link somewhere in dir_ does not make
  // two equal directories compare as different.
  EXPECT_EQ(std::filesystem::path(where), std::filesystem::canonical(dir_));  // in our directory
}

TEST_F(ChildProgramTest, AFileThatIsNoProgramDoesNotStart) {
  const std::string text = Write("text", "just words\n", 0755);  // no #! line
  const ChildRun run = RunChildProgram(text);
  EXPECT_FALSE(run.started);
  // Without a #! line the file fails to start at all, and the error is ENOEXEC's text rather than
  // a shell's exit status.
  EXPECT_EQ(run.error, std::strerror(ENOEXEC));
}

// The child has every signal's default action, whatever the editor ignores:
// Ctrl-C must be able to stop a program in the shell.
TEST_F(ChildProgramTest, TheChildStartsWithDefaultSignals) {
  const std::string script = Write("int", "#!/bin/sh\nkill -INT $$\nexit 0\n", 0755);
  // SIGINT is ignored in this process only around the run, and the old action is restored at once.
  // The script then sends SIGINT to itself and must die from it, which shows the ignored state was
  // not passed on to the child.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &old);
  const ChildRun run = RunChildProgram(script);
  sigaction(SIGINT, &old, nullptr);
  ASSERT_TRUE(run.started) << run.error;
  ASSERT_TRUE(WIFSIGNALED(run.status));
  EXPECT_EQ(WTERMSIG(run.status), SIGINT);
}

}  // namespace

// Running another program while the editor waits (the OS shell): started
// directly, never through a command line, in the current directory, with
// the signals as a fresh program has them.
#pragma once
#include <string>

// The command interpreter to run: COMSPEC when set, else SHELL, else /bin/sh.
std::string ShellProgramName();

// The file a program name runs: the name itself when it holds a "/", else
// the first match in PATH. Empty, with the reason in *error, when there is
// no such file or it cannot be run.
std::string FindProgram(const std::string& name, std::string* error);

struct ChildRun {
  bool started = false;
  std::string error;  // why it could not be started
  int status = 0;     // its wait status once it has ended
};

// Starts the program at path without arguments and waits until it ends.
// The terminal's foreground is ours again afterwards, also when the child
// (a shell with job control) took it and did not give it back.
ChildRun RunChildProgram(const std::string& path);

// The tools for scripts and for comparing txq with other viewers: convert a
// picture to another format, render it as a PNG image, print it to the
// terminal as coloured text, or play its ANSI music (or write it as a WAV
// file; on a terminal the picture is shown as the tune plays). None of them
// needs a terminal or draws a screen.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Exit statuses of the tools.
constexpr int kToolOk = 0;
constexpr int kToolFileError = 1;  // a file could not be read or written, or the format is not possible
constexpr int kToolUsageError = 2;  // the command line is wrong

// True when args (without the program name) ask for one of the tools.
bool WantsCommandLineTool(const std::vector<std::string>& args);

struct ToolOutput {
  std::string out;  // standard output
  std::string err;  // standard error: one "txq: ..." line per message
  // Set when standard output is a terminal: writes to it at once. --play
  // then shows the picture there as its tune plays.
  std::function<void(const std::string&)> terminal;
};

// Runs the tool args ask for and returns its exit status.
int RunCommandLineTool(const std::vector<std::string>& args, ToolOutput* output);
// The same, writing to the process's standard output and standard error.
int RunCommandLineTool(int argc, char** argv);

// The part of the --help text that describes the tools.
const char* CommandLineToolsUsage();

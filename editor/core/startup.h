// txq from start to end: the units initialised in their order, the intro
// screen, the configuration, page 1, the picture named on the command line,
// the editing loop, and the shutdown.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct EditorOptions {
  // Runs right after the configuration file has been read (tests use it to
  // change settings before the editor starts).
  std::function<void()> configure;
  // Runs just before the editing loop starts (tests use it to put a picture
  // on the page without a file).
  std::function<void()> beforeLoop;
};

// Runs the whole editor on units that have just been reset (RunEditor in
// editor/assembly does both); args are the program's parameters. Returns the
// exit code.
int StartEditor(const std::vector<std::string>& args, const EditorOptions& options = {});

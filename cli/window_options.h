// The options that choose where txq shows itself: a window of its own
// (--window, --scale N, --letter-spacing 8|9|picture, --full-screen) or the
// terminal only (--terminal-only). They are taken out of the arguments
// before the editor reads the rest.
#pragma once
#include <string>
#include <vector>

#include "platform/window_backend.h"

struct DisplayRequest {
  bool window = false;        // a window was asked for (by any window option)
  bool terminalOnly = false;  // never a window
  WindowOptions options;
};

// Removes the display options from args into request; false with the
// reason when one is malformed or they contradict each other.
bool TakeDisplayOptions(std::vector<std::string>* args, DisplayRequest* request, std::string* error);

// Whether the program opens a window: asked for, or no terminal on standard
// input and output while a display is there (a desktop launcher), unless
// the terminal alone was asked for.
bool ChooseWindow(const DisplayRequest& request, bool haveTerminal, bool haveDisplay);

// The lines of the usage text that describe these options.
const char* DisplayOptionsUsage();

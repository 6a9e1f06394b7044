// The help viewer: a topic of TXQ.HLP page by page in a popup. The file's
// index is made the first time help is asked for.
#pragma once
#include <string>
#include <string_view>

#include "formats/help_file.h"

struct HelpFileState {
  bool read = false;     // the home directory has been looked in
  bool present = false;  // TXQ.HLP was there and could be read
  std::string bytes;
  HelpIndex index;
  // The topic shown: its page and how many it has.
  int page = 1, pages = 1;
};

extern HelpFileState gHelpFile;

void ResetHelpFile();

// Shows the topic until Enter or Esc. Nothing happens without a help file
// or for a topic the file does not hold.
void ShowHelp(std::string_view topic);

// The viewer's keys' commands.
void RegisterHelpViewerCommands();

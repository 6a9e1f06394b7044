// Process #12 (FILE menu): whether a form feed (code 12) in a picture is
// taken as a clear-screen code when a picture is read, and kept apart when
// one is written.
#pragma once

struct Process12State {
  bool Process12 = false;
};

extern Process12State gProcess12;

void ResetProcess12();

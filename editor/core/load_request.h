// The file a load is to read: the Load and Pick dialogs and the command line
// fill it in, and the Load command reads the file it names.
#pragma once
#include "common/file_info.h"

struct LoadRequestState {
  FileInfo file;
};

extern LoadRequestState gLoadRequest;

void ResetLoadRequest();

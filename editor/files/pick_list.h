// The pick list: the nine files most recently loaded or saved, slot 1 the
// most recent, offered for loading again (Alt-F3). The list itself and its
// file TXQ.PCK belong to the configuration unit (config/pick_list_file.h).
#pragma once
#include "common/file_info.h"

// Puts f in slot 1. The entry it replaces is the last one naming the same
// file (with DUPLICATEFILENAMESINPICKLIST on: the same name and extension,
// so PIC.ANS and PIC.ASC are two entries; off: the same name), or the
// oldest when none does. A page called NONAME is not taken.
void AddToPickList(const FileInfo& f);

// The "Pick File" popup. A file line fills request with its slot; the line
// "-- LOAD FILE --" runs the load dialog instead. False on Esc.
bool PickFileDialog(FileInfo& request);

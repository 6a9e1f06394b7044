// Loads the file a request names into the current page, in the format the
// LOADMODE setting names or the one format detection finds, and the load
// command around it that first offers to save a changed page.
#pragma once
#include "common/file_info.h"

// A directory that cannot be entered or a file that cannot be opened is
// reported in the "ERROR IN LOAD" box and the page is not touched. After a
// load the request is the current file (its name unconfirmed, so the next
// save asks for it) and the cursor is at the top of the view. True when the
// file was loaded.
bool LoadFile(const FileInfo& request);

// The load after a Load or Pick dialog: a changed page is offered for saving
// first (Esc, or Y with a save that did not happen, cancels the load).
bool LoadCommand(const FileInfo& request);

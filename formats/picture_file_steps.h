// The steps every picture writer and reader takes around its own format:
// announcing itself on the status row, opening and closing the one buffered
// file, counting the page as saved, and for a load resetting the blank
// colours, the file record and the page before the bytes are read and
// showing the page with its notices and a fresh undo copy afterwards.
#pragma once
#include <string>
#include <string_view>

#include "core/file_info.h"
#include "formats/buffered_file.h"

struct PictureSave {
  std::string shown;  // Name.Ext as the messages show it
  FileResult result;  // why the file could not be created, then the outcome
};

// Shows "Saving NAME.EXT in <how>" and starts Dir + Name + "." + ext of info.
// False when the file cannot be created; the writer then writes nothing and
// still ends with FinishPictureSave.
bool BeginPictureSave(PictureSave& save, const FileInfo& info, const std::string& ext, std::string_view how);
// Puts the new file in place. On success Changes is reset: the page counts as
// saved, also when only a block was written. On failure the old file stays,
// Changes stays, and the status row says why, with a bell.
FileResult FinishPictureSave(PictureSave& save);

struct PictureLoad {
  std::string shown;  // Name.Ext as the messages show it
  bool insert = false;  // the insert mode to restore
};

// Opens Dir + Name + "." + (CurrentFile.*ext) for reading; false, with
// nothing changed, when it cannot be opened (missing, or a directory).
// Otherwise shows "Loading NAME.EXT in <how>", switches insert mode off,
// makes the default colours the blank colours, clears the viewport and the
// current page in them, makes ext the file's LastExt and the other two
// extensions the configured ones, and sets ClearScreen to NONE.
bool BeginPictureLoad(PictureLoad& load, std::string FileInfo::*ext, std::string_view how);
// After the reading loop, with line the reader's final line: closes the
// file, shows the page, and waits on a key for the notice that the file
// could not be read to its end or did not fit the page.
void EndPictureRead(const PictureLoad& load, int line);
// The cursor to the top of the view, insert mode back, Changes 0 and an undo
// copy of the loaded page.
void FinishPictureLoad(const PictureLoad& load);

// The last column a tab at col covers: the tab stops lie every TABSIZE
// columns, the next text goes in the column after.
int TabEnd(int col);

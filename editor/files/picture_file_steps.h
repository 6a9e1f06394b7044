// The steps the editor's picture loads and saves take around a format's
// reader or writer: announcing themselves on the status row, opening and
// closing the one buffered file, counting the page as saved, and for a
// load resetting the blank colours, the file record and the page before
// the bytes are read and showing the page with its notices and a fresh
// undo copy afterwards.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "formats/sauce_record.h"
#include "common/file_info.h"
#include "formats/buffered_file.h"
#include "formats/picture_formats.h"
#include "formats/picture_target.h"
#include "formats/picture_write.h"

struct PictureSave {
  std::string shown;  // Name.Ext as the messages show it
  std::string path;   // the file written
  FileResult result;  // why the file could not be created, then the outcome
};

// Brings a writer's rectangle onto the current page: columns x1..x2 within
// 1..80 and y1 at least 1. The last line to write is y2, or LastUsedLine
// when y2 is 0, and no further than the page's last line (0: nothing to
// write).
PictureArea CurrentPageArea(int x1, int y1, int x2, int y2);
// The settings the editor's writers go by, with info's clear-screen mode
// and line ends, the editor's tune and the record to append (none when
// null or switched off).
WriteOptions EditorWriteOptions(const FileInfo& info, const SauceRecord* sauce);

// Shows "Saving NAME.EXT in <how>" and starts Dir + Name + "." + ext of info.
// False when the file cannot be created; the writer then writes nothing and
// still ends with FinishPictureSave.
bool BeginPictureSave(PictureSave& save, const FileInfo& info, const std::string& ext, std::string_view how);
// Puts the new file in place (the writer has appended the record). On
// success Changes is reset: the page counts as saved, also when only a block
// was written, and a file the page's load had to cut or wrap counts as
// replaced knowingly. On failure the old file stays,
// Changes stays, and the status row says why, with a bell.
FileResult FinishPictureSave(PictureSave& save);

// The field of the file record that holds a format's extension when its
// file is loaded (LastExt for the formats beyond the three of the settings).
std::string FileInfo::*FileExtField(PictureFormat format);
// The extension a save in the format gets: the settings' three, COM, or
// OtherExt (the format's own when empty) for the others.
std::string SaveExtension(const FileInfo& f, const PictureFormatEntry& format);
// The further format the save options tick (OtherSave); null when none.
const PictureFormatEntry* OtherSaveFormat(const FileInfo& f);
// The extensions of the files a save of f writes, in the order it writes them.
std::vector<std::string> SavedExtensions(const FileInfo& f);

struct PictureLoad {
  std::string shown;  // Name.Ext as the messages show it
  std::string path;   // the file read
  bool insert = false;  // the insert mode to restore
};

// What every load does before reading, screen or not: the default colours
// become the blank colours, CurrentFile takes the configured extensions (in
// the file's own spelling where they differ from its extension only in
// case) but keeps its ext, which becomes LastExt, and its clear-screen mode
// is NONE until the file says otherwise.
void PrepareLoadRecord(std::string FileInfo::*ext);

// Opens Dir + Name + "." + (CurrentFile.*ext) for reading; false, with
// nothing changed, when it cannot be opened (missing, or a directory).
// Otherwise shows "Loading NAME.EXT in <how>", switches insert mode off,
// makes the default colours the blank colours, clears the viewport and the
// current page in them, makes ext the file's LastExt and the other two
// extensions the configured ones, and sets ClearScreen to NONE.
bool BeginPictureLoad(PictureLoad& load, std::string FileInfo::*ext, std::string_view how);
// After the reading loop: the file's SAUCE record and what the target found
// become the page's (AdoptLoadedPicture), the file is closed, the page
// shown, and the user waits on a key for each notice: the file could not be
// read to its end, did not fit the page, had colours beyond the 16 that
// were approximated, or is wider than 80 columns.
void EndPictureRead(const PictureLoad& load, const PictureTarget& target);
// The cursor to the top of the view, insert mode back, Changes 0 and an undo
// copy of the loaded page.
void FinishPictureLoad(const PictureLoad& load);

// "Name.Ext" of the first format ticked in f whose file is path; empty when
// saving f writes no file there.
std::string SaveTargetAt(const FileInfo& f, const std::string& path);

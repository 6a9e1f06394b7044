// The pick list: the nine files most recently loaded or saved, slot 1 (index
// 0) the most recent, a slot with an empty Name free. TXQ.PCK keeps it between
// runs when SAVEPICKLIST is on.
//
// TXQ.PCK is the nine FileInfo records stored byte for byte, slot 1 first, no
// header: 9 x 365 = 3285 bytes. One record, each text a length byte followed
// by its full width (bytes past the length not significant, written as zero):
//
//   offset  size  field
//        0  1+64  Name
//       65 1+255  Dir
//      321   1+8  AnsiExt
//      330   1+8  AsciiExt
//      339   1+8  AvatarExt
//      348   1+8  LastExt
//      357     1  SaveAnsi (0/1)
//      358     1  SaveAscii
//      359     1  SaveAvatar
//      360     1  SaveCom
//      361     1  ExtraLines
//      362     1  ClearScreen (0 CLEAR, 1 HOME, 2 NONE)
//      363     1  NameUnconfirmed
//      364     1  Animation
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/file_info.h"

constexpr size_t kPickListSlots = 9;
constexpr size_t kPickRecordSize = 365;
constexpr size_t kPickListFileSize = kPickListSlots * kPickRecordSize;

struct PickListState {
  std::array<FileInfo, kPickListSlots> PickList;
};

extern PickListState gPickList;

// Every slot: the FileInfo defaults with an empty name.
void ClearPickList();
// Reads TXQ.PCK into the pick list: a missing file changes nothing, a file
// shorter than the nine records empties the list.
void LoadPickList();
// Writes the pick list to TXQ.PCK, replacing it; false (reason in *error)
// when it could not be written.
bool SavePickList(std::string* error = nullptr);

// One record in the layout above, and back (texts longer than their width
// are cut; a length byte beyond the width reads as the full width).
std::string EncodeFileInfo(const FileInfo& info);
FileInfo DecodeFileInfo(const uint8_t* record);

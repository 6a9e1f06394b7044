/*
 * Stores the nine pick-list slots as fixed 365-byte records in TXQ.PCK and resets the slots.
 * EncodeFileInfo and DecodeFileInfo turn one record each way, built on PutText and GetText for the
 * length-prefixed texts; LoadPickList and SavePickList run them over the slots in order.
 */
#include "config/pick_list_file.h"

#include "config/whole_file_write.h"
#include "common/home_dir.h"
#include "platform/file_read.h"

PickListState gPickList;

namespace {

// The length byte is that of the cut text, and zero padding makes each field exactly 1+width
// bytes.
void PutText(std::string& out, const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  out.push_back(static_cast<char>(field.size()));
  field.resize(width, '\0');
  out += field;
}

// The length byte is capped at width, and at always moves on by 1+width, so the next field is
// found whatever the length says.
std::string GetText(const uint8_t*& at, size_t width) {
  size_t length = at[0] < width ? at[0] : width;
  std::string text(reinterpret_cast<const char*>(at + 1), length);
  at += 1 + width;
  return text;
}

}  // namespace

std::string EncodeFileInfo(const FileInfo& f) {
  std::string out;
  out.reserve(kPickRecordSize);
  PutText(out, f.Name, FileInfo::kNameWidth);
  PutText(out, f.Dir, FileInfo::kDirWidth);
  PutText(out, f.AnsiExt, FileInfo::kExtWidth);
  PutText(out, f.AsciiExt, FileInfo::kExtWidth);
  PutText(out, f.AvatarExt, FileInfo::kExtWidth);
  PutText(out, f.LastExt, FileInfo::kExtWidth);
  for (uint8_t byte : {uint8_t{f.SaveAnsi}, uint8_t{f.SaveAscii}, uint8_t{f.SaveAvatar}, uint8_t{f.SaveCom}, f.ExtraLines,
                       f.ClearScreen, uint8_t{f.NameUnconfirmed}, uint8_t{f.Animation}})
    out.push_back(static_cast<char>(byte));
  return out;
}

FileInfo DecodeFileInfo(const uint8_t* at) {
  FileInfo f;
  f.Name = GetText(at, FileInfo::kNameWidth);
  f.Dir = GetText(at, FileInfo::kDirWidth);
  f.AnsiExt = GetText(at, FileInfo::kExtWidth);
  f.AsciiExt = GetText(at, FileInfo::kExtWidth);
  f.AvatarExt = GetText(at, FileInfo::kExtWidth);
  f.LastExt = GetText(at, FileInfo::kExtWidth);
  // After the six texts at points at offset 357; any non-zero flag byte reads as true.
  f.SaveAnsi = at[0] != 0;
  f.SaveAscii = at[1] != 0;
  f.SaveAvatar = at[2] != 0;
  f.SaveCom = at[3] != 0;
  f.ExtraLines = at[4];
  f.ClearScreen = at[5];
  f.NameUnconfirmed = at[6] != 0;
  f.Animation = at[7] != 0;
  return f;
}

void ClearPickList() {
  // Free slots keep the other file defaults.
  FileInfo empty = FileInfoDefaults();
  empty.Name.clear();
  gPickList.PickList.fill(empty);
}

void LoadPickList() {
  FileRead file;
  std::string error;
  if (!ReadFileContents(HomeFileForRead("TXQ.PCK"), &file, &error, kPickListFileSize)) return;
  const std::string& bytes = file.bytes;
  // A file of any other length empties the list instead of decoding partial records.
  if (bytes.size() != kPickListFileSize) {
    ClearPickList();
    return;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t i = 0; i < kPickListSlots; ++i) gPickList.PickList[i] = DecodeFileInfo(data + i * kPickRecordSize);
}

bool SavePickList(std::string* error) {
  std::string bytes;
  bytes.reserve(kPickListFileSize);
  for (const FileInfo& f : gPickList.PickList) bytes += EncodeFileInfo(f);
  return WriteWholeFile(HomeFileForWrite("TXQ.PCK"), bytes, error);
}

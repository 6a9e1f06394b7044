#include "formats/format_detection.h"

#include <vector>

#include "core/page_store.h"
#include "formats/ansi_reader.h"
#include "formats/ascii_reader.h"
#include "formats/avatar_reader.h"
#include "formats/buffered_file.h"
#include "formats/file_status.h"

DetectedFormat DetectFileFormat(const uint8_t* data, size_t size) {
  if (size > kDetectionWindow) size = kDetectionWindow;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 27) return DetectedFormat::Ansi;
    if (data[i] == 22 || data[i] == 25) return DetectedFormat::Avatar;
  }
  return DetectedFormat::Ascii;
}

DetectedFormat DetectOpenFile() {
  std::vector<uint8_t> head;
  head.reserve(kDetectionWindow);
  while (!gBufferedFile.EndOfInput && head.size() < kDetectionWindow) head.push_back(ReadByte());
  return DetectFileFormat(head.data(), head.size());
}

bool DetectFormat() {
  FileInfo& file = gPages.CurrentFile;
  if (!OpenBuffered(FilePath(file, file.LastExt), 'R')) return false;
  const DetectedFormat format = DetectOpenFile();
  if (!CloseBuffered().ok) return false;  // a directory, or a read error
  ShowFileStatus("Hang on, detecting fileformat...");

  switch (format) {
    case DetectedFormat::Ansi:
      file.AnsiExt = file.LastExt;
      return ReadAnsiFile();
    case DetectedFormat::Avatar:
      file.AvatarExt = file.LastExt;
      return ReadAvatarFile();
    case DetectedFormat::Ascii:
      break;
  }
  file.AsciiExt = file.LastExt;
  return ReadAsciiFile();
}

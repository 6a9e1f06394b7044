/*
 * Renders page cells as ANSI bytes into a string, not a file, with the editor's write options.
 */
#include "editor/files/rescue_encoding.h"

#include "common/editor_state.h"
#include "formats/ansi_writer.h"
#include "editor/files/picture_file_steps.h"

std::string RescueAnsiBytes(const Cell* cells, int lines, const FileInfo& file, const SauceRecord* sauce, bool withTune) {
  // Lines past the last one using other than the blank background are left out.
  const int last = LastUsedCellLine(cells, lines, gPageFill.BlankBack);
  const PictureArea area = ClampArea(cells, lines, 1, 1, kScreenCols, 0, last);
  WriteOptions options = EditorWriteOptions(file, sauce);
  // Without withTune the music is dropped from the options.
  if (!withTune) options.music = nullptr;
  std::string out;
  ByteSink sink = StringSink(out);
  WriteAnsi(area, options, sink);
  return out;
}

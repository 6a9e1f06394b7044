// The picture formats, one row each: the name the tools take, the title and
// wording the messages use, the setting that holds its extension, the bytes
// that make detection choose it, its SAUCE file type, and its reader and
// writer. The editor's load and save commands, format detection and the
// command-line tools all go through this one table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/editor_state.h"
#include "formats/byte_sink.h"
#include "formats/byte_source.h"
#include "formats/picture_target.h"
#include "formats/picture_write.h"

enum class PictureFormat { Ansi, Avatar, Ascii, Com, XBin, Bin, PcBoard, Tundra, IceDraw, ArtWorx, Utf8Ansi };

struct PictureFormatEntry {
  PictureFormat format;
  const char* name;   // for --from / --to
  const char* title;  // in messages
  const char* loadHow;  // "Loading X in <loadHow>"
  const char* saveHow;  // "Saving X in <saveHow>"
  // The setting with its extension; null: fixedExt is the extension.
  std::string EditorState::*extSetting;
  const char* fixedExt;
  // Bytes of which the first one met in a file's start makes detection
  // choose this format (empty: never chosen by a byte).
  std::string_view detectBytes;
  uint8_t sauceType;  // the file type a record after the picture gives it
  bool carriesMusic;  // a load of this format replaces the editor's tune
  // Null while the format cannot be read / written yet.
  PictureRead (*read)(ByteSource& in, PictureTarget& target, const ReadOptions& options);
  size_t (*write)(const PictureArea& area, const WriteOptions& options, ByteSink& out);
  // The animated form, writing the cells of options.sequence in its order;
  // null: the format has none (a page saved animated gets the still form).
  size_t (*writeAnimated)(const PictureArea& area, const WriteOptions& options, ByteSink& out);
  uint8_t sauceDataType = 1;  // character data; binary text and XBin have their own
  bool binary = false;        // cells and headers, not text with codes in it
};

// Every format, in the order of the load modes (ANSI, Avatar, ASCII), then
// the COM format, then the formats of other editors and viewers.
const PictureFormatEntry* PictureFormats(size_t* count);
const PictureFormatEntry& FormatEntry(PictureFormat format);
// The format a --from / --to name stands for (any case); null when none.
const PictureFormatEntry* FormatNamed(std::string_view name);
// The format whose extension ext is by the settings (any case), COM and
// the fixed extensions of the other formats included; null when none.
const PictureFormatEntry* FormatWithExtension(std::string_view ext, const EditorState& settings);
// The extension a format's files get by the settings.
std::string FormatExtension(const PictureFormatEntry& entry, const EditorState& settings);

// The extension a save in a format other than the three of the settings
// gets ("XB", "BIN", "PCB", "UTF8ANS").
inline const char* OtherFormatExtension(const PictureFormatEntry& entry) {
  return entry.fixedExt != nullptr ? entry.fixedExt : "";
}

// Cells of the area holding a character that a file of the format cannot
// give back as that character: one its reader takes as a control code (tab,
// line feed, carriage return; in ASCII a form feed where the reader clears
// the screen: among the file's first bytes, or anywhere with process12),
// and the end-of-file mark 26, where every other reader of ANSI and ASCII
// files stops and which txq drops in front of a record. The ANSI writer
// gives the escape character a throw-away blank that txq's reader drops
// (other viewers show the blank in its place), and the Avatar writer stores
// every one of them in a repeat: none there. PCBoard files cannot hold
// tab, line feed and carriage return; BIN and XBin store every cell as it
// is.
int UnstorableCells(const PictureFormatEntry& entry, const PictureArea& area, const WriteOptions& options,
                    bool process12);

// True when the two texts are the same letters, whatever their case.
bool SameLetters(std::string_view a, std::string_view b);

/*
 * Covers how a picture's format is chosen. DetectFileFormat looks at the raw bytes, and the first
 * escape, ^V or ^Y within the first 5000 bytes decides the format. DetectFormat is driven through
 * a PictureFileTest fixture: it writes PIC.<ext>, loads it in automatic mode and then checks the
 * cells, the extension fields of the current file and the status line. Further cases cover paths
 * that cannot be opened and an empty file.
 */
#include "formats/format_detection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/files/picture_loading.h"
#include "tests/formats/picture_file_test.h"

namespace {

// A text of n bytes with the given bytes put in at the given offsets.
std::string FilledBytes(size_t n, std::initializer_list<std::pair<size_t, char>> at) {
  // Filled with 'x' so that only the bytes placed at the given offsets can be special. Each offset
  // must be below n.
  std::string bytes(n, 'x');
  for (auto [offset, b] : at) bytes[offset] = b;
  return bytes;
}

TEST(DetectFileFormat, TheFirstSpecialByteInTheWindowDecides) {
  struct Case {
    const char* name;
    std::string bytes;
    DetectedFormat expected;
  };
  // Form feed, tab and Ctrl-Z are not special, so such text stays Ascii. The window ends before
  // offset 5000: an escape at 4999 counts, one at 5000 does not.
  const Case cases[] = {
      {"empty", "", DetectedFormat::Ascii},
      {"plain text with form feed, tab and Ctrl-Z", "\fHello\tWorld\r\n\x1a", DetectedFormat::Ascii},
      {"escape", "\x1b[0m", DetectedFormat::Ansi},
      {"^V", "\x16\x01\x0f", DetectedFormat::Avatar},
      {"^Y", "ab\x19x\x05", DetectedFormat::Avatar},
      {"^Y at 100 before escape at 200", FilledBytes(300, {{100, '\x19'}, {200, '\x1b'}}), DetectedFormat::Avatar},
      {"escape at 100 before ^V at 200", FilledBytes(300, {{100, '\x1b'}, {200, '\x16'}}), DetectedFormat::Ansi},
      {"escape as the last byte of the window", FilledBytes(6000, {{4999, '\x1b'}}), DetectedFormat::Ansi},
      {"escape just past the window", FilledBytes(6000, {{5000, '\x1b'}}), DetectedFormat::Ascii},
      {"^V past the window after nothing", FilledBytes(5001, {{5000, '\x16'}}), DetectedFormat::Ascii},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectFileFormat(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.expected);
  }
}

class DetectFormatTest : public PictureFileTest {
 protected:
  // Loads bytes saved as PIC.<ext> in automatic mode.
  bool Load(const std::string& ext, std::string_view bytes) {
    // The current file is reset before each load, so only the extension picked by this load can
    // differ from the configured ones.
    WriteTestFile(PathWith(ext), bytes);
    gPages.CurrentFile = Record();
    gPages.CurrentFile.LastExt = ext;
    FreshMachine("k");
    return DetectFormat();
  }
};

TEST_F(DetectFormatTest, LoadsWithTheReaderFoundAndKeepsTheExtension) {
  struct Case {
    const char* ext;
    std::string bytes;
    uint8_t attr;               // of the character Z at column 1
    std::string FileInfo::*extField;  // which extension takes the file's
    const char* loading;        // the reader's message
  };
  const Case cases[] = {
      {"XYZ", "\x1b[0;1;31mZ", 0x0C, &FileInfo::AnsiExt, "Loading PIC.XYZ in Ansiformat"},
      {"TXT", Avt("^V^A #1F Z"), 0x1F, &FileInfo::AvatarExt, "Loading PIC.TXT in avatarformat"},
      {"ANS", "Z\r\n", 0x0E, &FileInfo::AsciiExt, "Loading PIC.ANS in asciiformat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    ASSERT_TRUE(Load(c.ext, c.bytes));
    EXPECT_EQ(At(1, 1), MakeCell('Z', c.attr));
    const FileInfo& f = gPages.CurrentFile;
    EXPECT_EQ(f.LastExt, c.ext);
    // The pointer to member picks the field that must now hold the file's extension, for example
    // AnsiExt when an .XYZ file turns out to be ANSI.
    EXPECT_EQ(f.*c.extField, c.ext);
    // The other two are the configured ones again.
    int configured = (f.AnsiExt == gEditor.ANSIEXT) + (f.AvatarExt == gEditor.AVATAREXT) +
                     (f.AsciiExt == gEditor.ASCIIEXT);
    EXPECT_EQ(configured, 2);
    EXPECT_EQ(StatusText(1, static_cast<int>(strlen(c.loading))), c.loading);
  }
}

TEST_F(DetectFormatTest, AFileThatCannotBeReadLoadsNothing) {
  PutText(1, 1, "keep", 0x07);
  // PIC.DIR is a directory and MISSING.DIR does not exist, so opening fails in both cases and the
  // 'k' of "keep" must survive.
  std::filesystem::create_directory(dir_ + "PIC.DIR");
  for (const char* name : {"MISSING", "PIC"}) {
    SCOPED_TRACE(name);
    gPages.CurrentFile = Record(name);
    gPages.CurrentFile.LastExt = "DIR";
    FreshMachine();
    EXPECT_FALSE(DetectFormat());
    EXPECT_EQ(Ch(1, 1), 'k');
  }
}

TEST_F(DetectFormatTest, AnEmptyFileLoadsAsAnEmptyTextPage) {
  PutText(1, 1, "old", 0x07);
  // An empty file detects as Ascii, so the load succeeds and clears the old text.
  ASSERT_TRUE(Load("ASC", ""));
  EXPECT_EQ(Ch(1, 1), ' ');
  EXPECT_EQ(gPages.CurrentFile.LastExt, "ASC");
}

}  // namespace

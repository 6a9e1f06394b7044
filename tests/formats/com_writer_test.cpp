// The self-displaying program: the stub as designed (and as a disassembler
// reads it), the count of cells at offsets 20..21, the cells as screen memory
// holds them, at most 50 lines, the bare stub for an empty page; and the
// editor's save of it, which leaves the page counted as changed.
#include "formats/com_writer.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/files/picture_saving.h"
#include "formats/picture_formats.h"
#include "tests/formats/picture_file_test.h"

namespace {

// The stub as designed, the count field left out ("nn nn").
constexpr uint8_t kDesignedStub[] = {0x0E, 0xB8, 0x00, 0x00, 0x50, 0x0E, 0x1F, 0xBE, 0x19, 0x01, 0xB8, 0x00, 0xB8,
                                     0x8E, 0xC0, 0xBF, 0x00, 0x00, 0xFC, 0xB9, 0x00, 0x00, 0xF3, 0xA5, 0xCB};

// Cells that tell their place: character and attribute from line and column.
std::vector<Cell> NumberedCells(int lines) {
  std::vector<Cell> cells;
  for (int y = 1; y <= lines; ++y)
    for (int x = 1; x <= kScreenCols; ++x)
      cells.push_back(MakeCell(static_cast<uint8_t>(y * 3 + x), static_cast<uint8_t>(y * 7 + x * 11)));
  return cells;
}

std::string ComBytes(const std::vector<Cell>& cells, int last, int y1 = 1) {
  PictureArea area;
  area.cells = cells.data();
  area.lines = static_cast<int>(cells.size()) / kScreenCols;
  area.y1 = y1;
  area.last = last;
  std::string bytes;
  ByteSink out = StringSink(bytes);
  const size_t written = WriteCom(area, WriteOptions{}, out);
  EXPECT_EQ(written, bytes.size());
  return bytes;
}

// Lines first..first+count-1 of cells, as screen memory holds them.
std::string ScreenBytes(const std::vector<Cell>& cells, int first, int count) {
  std::string bytes;
  for (size_t i = static_cast<size_t>(first - 1) * kScreenCols; i < static_cast<size_t>(first - 1 + count) * kScreenCols; ++i) {
    bytes += static_cast<char>(CellChar(cells[i]));
    bytes += static_cast<char>(CellAttr(cells[i]));
  }
  return bytes;
}

TEST(ComWriter, TheStubCopiesTheWrittenLinesAndTheSignatureFollows) {
  struct Case {
    const char* name;
    int lines, last, y1;
    int copied;     // lines the program copies
    int firstLine;  // the first of them
  };
  const Case cases[] = {
      {"three used lines: 240 cells", 60, 3, 1, 3, 1},
      {"sixty used lines: only the first 50", 60, 60, 1, 50, 1},
      {"exactly 50", 60, 50, 1, 50, 1},
      {"an empty page: the bare program", 60, 0, 1, 0, 1},
      {"an area from line 5 on", 60, 9, 5, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Cell> cells = NumberedCells(c.lines);
    const std::string bytes = ComBytes(cells, c.last, c.y1);
    ASSERT_GE(bytes.size(), kComStubSize);
    const unsigned count = static_cast<unsigned>(c.copied * kScreenCols);
    std::string stub(reinterpret_cast<const char*>(kDesignedStub), sizeof kDesignedStub);
    stub[20] = static_cast<char>(count & 0xFF);
    stub[21] = static_cast<char>(count >> 8);
    EXPECT_EQ(bytes.substr(0, kComStubSize), stub);
    if (c.copied == 0) {
      EXPECT_EQ(bytes.size(), kComStubSize);  // no cells, no signature
      continue;
    }
    const size_t cellBytes = static_cast<size_t>(c.copied) * 160;
    EXPECT_EQ(bytes.substr(kComStubSize, cellBytes), ScreenBytes(cells, c.firstLine, c.copied));
    // Two CR LF pairs, then two lines of text.
    const std::string signature = bytes.substr(kComStubSize + cellBytes);
    EXPECT_EQ(signature.rfind("\r\n\r\n", 0), 0u) << signature;
    const std::string text = signature.substr(4);
    EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
    size_t lineEnds = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lineEnds;
    EXPECT_EQ(lineEnds, 2u) << text;
  }
}

TEST(ComWriter, TheWorkedExamplesSizesAndCounts) {
  const std::vector<Cell> cells = NumberedCells(60);
  const std::string three = ComBytes(cells, 3);
  EXPECT_EQ(static_cast<uint8_t>(three[20]), 0xF0);
  EXPECT_EQ(static_cast<uint8_t>(three[21]), 0x00);
  const std::string sixty = ComBytes(cells, 60);
  EXPECT_EQ(static_cast<uint8_t>(sixty[20]) + 256 * static_cast<uint8_t>(sixty[21]), 4000);
  EXPECT_EQ(sixty.size() - three.size(), 47u * 160);  // the same signature after both
  EXPECT_EQ(ComBytes(cells, 0).size(), 25u);
}

// What objdump makes of the stub, one instruction a line: "offset: text".
std::string Disassembled(const std::string& bytes, std::string* error) {
  char dir[] = "/tmp/txq-com-XXXXXX";
  if (mkdtemp(dir) == nullptr) return *error = "no scratch directory", "";
  const std::string file = std::string(dir) + "/STUB.COM";
  WriteTestFile(file, bytes);
  const std::string command = "objdump -b binary -mi8086 -D " + file + " 2>&1";
  std::string listing;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p) != nullptr) listing += buf;
    if (pclose(p) != 0) *error = "objdump failed: " + listing;
  } else {
    *error = "cannot run objdump";
  }
  std::remove(file.c_str());
  rmdir(dir);
  // "   13:\tb9 f0 00             \tmov    $0xf0,%cx" -> "13: mov $0xf0,%cx"
  std::istringstream in(listing);
  std::string line, out;
  while (std::getline(in, line)) {
    const size_t colon = line.find(":\t");
    if (colon == std::string::npos) continue;
    const size_t tab = line.find('\t', colon + 2);
    if (tab == std::string::npos) continue;
    std::string text = line.substr(tab + 1), squeezed;
    for (char ch : text)
      if (!(ch == ' ' && (squeezed.empty() || squeezed.back() == ' '))) squeezed += ch;
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    const size_t start = line.find_first_not_of(' ');
    out += line.substr(start, colon - start) + ": " + squeezed + "\n";
  }
  return out;
}

TEST(ComWriter, TheStubDisassemblesToTheDesignedProgram) {
  if (std::system("objdump --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "objdump (binutils) is not installed";
  const std::string bytes = ComBytes(NumberedCells(3), 3).substr(0, kComStubSize);
  std::string error;
  const std::string listing = Disassembled(bytes, &error);
  ASSERT_EQ(error, "");
  // The count load starts at 13h: its immediate is at offsets 20..21; the
  // far return is the last byte, 24.
  EXPECT_EQ(listing,
            "0: push %cs\n"
            "1: mov $0x0,%ax\n"
            "4: push %ax\n"
            "5: push %cs\n"
            "6: pop %ds\n"
            "7: mov $0x119,%si\n"
            "a: mov $0xb800,%ax\n"
            "d: mov %ax,%es\n"
            "f: mov $0x0,%di\n"
            "12: cld\n"
            "13: mov $0xf0,%cx\n"
            "16: rep movsw %ds:(%si),%es:(%di)\n"
            "18: lret\n");
}

class ComFileTest : public PictureFileTest {
 protected:
  void SetUp() override {
    PictureFileTest::SetUp();
    gPageFill.BlankFore = 7;
    gPageFill.BlankBack = 0;
    ClearPage(1);
  }
};

TEST_F(ComFileTest, TheSaveWritesTheUsedLinesAndLeavesThePageChanged) {
  FreshMachine();
  PutText(1, 1, "Top", 0x1E);
  PutText(78, 3, "end", 0xCF);
  gPages.Changes = 5;
  FileInfo info = Record();
  info.LastExt = "ANS";
  gPages.CurrentFile = info;
  const FileResult r = WriteComFile(info);
  ASSERT_TRUE(r.ok) << r.error;
  const std::string bytes = ReadTestFile(PathWith("COM"));
  ASSERT_GT(bytes.size(), kComStubSize + 480);
  EXPECT_EQ(static_cast<uint8_t>(bytes[20]), 0xF0);
  EXPECT_EQ(bytes.substr(25, 8), Bytes({'T', 0x1E, 'o', 0x1E, 'p', 0x1E, ' ', 0x07}));
  EXPECT_EQ(bytes.substr(25 + 2 * 160 + 77 * 2, 6), Bytes({'e', 0xCF, 'n', 0xCF, 'd', 0xCF}));
  EXPECT_EQ(bytes.substr(25 + 480, 4), "\r\n\r\n");
  EXPECT_EQ(StatusText(1, 35), "Saving PIC.COM in executable format");
  // The program cannot be loaded back: the page is no less changed, and the
  // file it came from is still the one to load again.
  EXPECT_EQ(gPages.Changes, 5);
  EXPECT_EQ(gPages.CurrentFile.LastExt, "ANS");
}

TEST_F(ComFileTest, AnEmptyPageGivesTheBareProgram) {
  FreshMachine();
  const FileResult r = WriteComFile(Record());
  ASSERT_TRUE(r.ok) << r.error;
  const std::string bytes = ReadTestFile(PathWith("COM"));
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(kDesignedStub), sizeof kDesignedStub));
}

TEST_F(ComFileTest, AFailedSaveSaysWhyAndKeepsTheOldFile) {
  FreshMachine(" ");
  WriteTestFile(PathWith("COM"), "old program");
  PutText(1, 1, "new", 0x07);
  ReadOnlyDirectory readOnly(dir_);
  if (readOnly.Writable()) GTEST_SKIP() << "cannot make a directory read-only here";
  const FileResult r = WriteComFile(Record());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(StatusText(1, 23), "Could not save PIC.COM:");
  EXPECT_EQ(ReadTestFile(PathWith("COM")), "old program");
}

TEST(ComFormat, IsInTheTableForWritingOnly) {
  const PictureFormatEntry& e = FormatEntry(PictureFormat::Com);
  EXPECT_EQ(e.read, nullptr);
  EXPECT_EQ(e.write, WriteCom);
  EXPECT_EQ(e.writeAnimated, nullptr);
}

}  // namespace

#include "config/bbs_code_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/config/config_fixture.h"

namespace {

class BbsCodeListTest : public ConfigTest {};

std::string Codes(const std::vector<BbsCode>& list) {
  std::string out;
  for (const BbsCode& e : list) out += (e.header ? "H:" : "") + e.description + "|";
  return out;
}

TEST(BbsCodeTokens, EachTokenAddsItsCharacters) {
  struct Case {
    const char* prefix;
    std::string code;
  };
  const Case cases[] = {
      {"^A", "\x01"},
      {"^a ^n", "\x01\x0E"},        // the letter upper-cased
      {"^[", "\x1B"},               // ^@ .. ^_ are the control characters
      {"^1", ""},                   // not a letter: nothing
      {"^AB", ""},                  // three characters: nothing
      {"#255", "\xFF"},
      {"#7 #65", "\x07" "A"},
      {"#256", std::string(1, '\0')},  // the low 8 bits
      {"#", "#"},                   // one character is itself
      {"#12a", ""},
      {"'AB'", "AB"},
      {"'a b' c", "a bc"},          // quoted text keeps its blanks
      {"' '", " "},
      {"''", ""},
      {"'", "'"},                   // a lone quote is a character
      {"'open", ""},                // no partner: an ordinary token of five
      {"A B\tC", "ABC"},
      {"xyz", ""},
      {"  |  ", "|"},
      {"'@ABCDEFGHIJKLMNOPQRSTUVWXYZ@'", "@ABCDEFGHIJKLMNOPQRS"},  // cut to 20
  };
  for (const Case& c : cases) EXPECT_EQ(BbsCodeFromTokens(c.prefix), c.code) << c.prefix;
}

TEST(BbsCodeLines, EachLineGivesDescriptionCodeAndWidth) {
  struct Case {
    const char* line;
    const char* description;
    std::string code;
    int width;
  };
  const Case cases[] = {
      {"^A ^N \"Name\" 30", "Name", "\x01\x0E", 30},
      {"  \t'@USER@' \"Caller's name\"\t 8  ", "Caller's name", "@USER@", 8},
      {"^A\"Name\" 30", "Name", "\x01", 30},  // a token right before the quote ends there
      {"'AB'\"x\"5", "x", "AB", 5},
      {"#255 \"Solid\"", "Solid", "\xFF", 0},  // no number: 0
      {"X \"W\" wide", "W", "X", 0},
      {"X \"W\" 300", "W", "X", 44},  // the low 8 bits
      {"X \"W\" 2,6", "W", "X", 3},   // the settings' number conversion rounds
      {"X \"unclosed description", "unclosed description", "X", 0},
      {"X no quotes 12", "", "X", 0},
      {"\"only a description\"", "only a description", "", 0},
      {"X \"0123456789012345678901234567890123456789\"", "012345678901234567890123456789012345", "X", 0},
  };
  for (const Case& c : cases) {
    const std::vector<BbsCode> list = ParseBbsCodes(c.line, false);
    ASSERT_EQ(list.size(), 1u) << c.line;
    EXPECT_EQ(list[0].description, c.description) << c.line;
    EXPECT_EQ(list[0].code, c.code) << c.line;
    EXPECT_EQ(list[0].width, c.width) << c.line;
    EXPECT_FALSE(list[0].header) << c.line;
  }
}

TEST(BbsCodeLines, CommentsBlankLinesAndTheEndOfTheText) {
  const std::vector<BbsCode> list =
      ParseBbsCodes("; a comment\r\n\r\n   \t\r\n  ; indented comment\r\nA \"one\"\r\nB \"two\"\nC \"three\"\x1A" "D \"four\"\r\n",
                    false);
  EXPECT_EQ(Codes(list), "one|two|three|");
}

TEST(BbsCodeLines, AHeadingWithOneStartsTheNextColumn) {
  const std::vector<BbsCode> list =
      ParseBbsCodes("A \"a\"\nB \"b\"\nheader \"First\"\nC \"c\"\nHEADER \"Second\" 1\nD \"d\"\n", false);
  ASSERT_EQ(list.size(), 23u);
  EXPECT_TRUE(list[2].header);
  EXPECT_EQ(list[2].description, "First");
  EXPECT_EQ(list[2].code, "");
  for (size_t i = 4; i < 21; ++i) {  // entries 5..21
    EXPECT_TRUE(list[i].header) << i + 1;
    EXPECT_EQ(list[i].description, "") << i + 1;
  }
  EXPECT_TRUE(list[21].header);  // entry 22: the top of the second column
  EXPECT_EQ(list[21].description, "Second");
  EXPECT_EQ(list[22].description, "d");
  // At the top of a column already, nothing is added.
  EXPECT_EQ(Codes(ParseBbsCodes("HEADER \"Top\" 1\nA \"a\"\n", false)), "H:Top|a|");
}

TEST(BbsCodeLines, NoMoreThan180Entries) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "A \"e" + std::to_string(i) + "\"\r\n";
  std::vector<BbsCode> list = ParseBbsCodes(text, false);
  ASSERT_EQ(list.size(), 180u);
  EXPECT_EQ(list.back().description, "e179");
  // A heading that would start a column past the end stops at entry 180.
  text.clear();
  for (int i = 0; i < 170; ++i) text += "A \"e\"\n";
  text += "HEADER \"Late\" 1\nB \"after\"\n";
  list = ParseBbsCodes(text, false);
  ASSERT_EQ(list.size(), 180u);
  EXPECT_EQ(list.back().description, "Late");
  EXPECT_TRUE(list.back().header);
}

TEST(BbsCodeLines, ALineLongerThan255CharactersLosesItsEnd) {
  const std::string longLine = "A \"" + std::string(300, 'd') + "\" 7";
  const std::vector<BbsCode> list = ParseBbsCodes(longLine + "\nB \"next\" 2\n", false);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].description, std::string(36, 'd'));
  EXPECT_EQ(list[0].width, 0);  // the number was past the cut
  EXPECT_EQ(list[1].description, "next");
  EXPECT_EQ(list[1].width, 2);
}

TEST(BbsCodeLines, SortingPutsHeadingsAmongTheCodes) {
  const std::vector<BbsCode> list =
      ParseBbsCodes("Z \"zebra\"\nHEADER \"Middle\"\nA \"apple\"\nB \"Banana\"\nC \"\xE9t\xE9\"\n", true);
  // Byte by byte: capitals before small letters, code page 437 letters last.
  EXPECT_EQ(Codes(list), "Banana|H:Middle|apple|zebra|\xE9t\xE9|");
  EXPECT_EQ(list[2].code, "A");
  // Unsorted, the file's order stays.
  EXPECT_EQ(Codes(ParseBbsCodes("Z \"zebra\"\nA \"apple\"\n", false)), "zebra|apple|");
}

TEST_F(BbsCodeListTest, LoadReadsTheNamedFileFromTheHomeDirectory) {
  WriteFile("CODES.CFG", "^A \"Name\" 30\r\n'AB' \"Letters\"\r\n");
  gEditor.BBSCONFIGFILENAME = "CODES.CFG";
  LoadBbsCodes();
  EXPECT_EQ(Codes(gBbsCodes.BbsCodeList), "Name|Letters|");
  // An absolute name is taken as it is; the list is filled afresh.
  WriteFile("other.bbs", "X \"x\"\n");
  gEditor.BBSCONFIGFILENAME = Path("other.bbs");
  gEditor.SORTBBSCODES = true;
  LoadBbsCodes();
  EXPECT_EQ(Codes(gBbsCodes.BbsCodeList), "x|");
}

TEST_F(BbsCodeListTest, AListThatCannotBeReadLeavesTheListEmpty) {
  std::filesystem::create_directory(Path("adir"));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);  // nobody writes to it
  WriteFile("binary", std::string("\x00\xFF\x01\"\x1B[\n\x80\x81", 10) + std::string(5000, '\x02'));
  struct Case {
    std::string name;
    size_t most;
  };
  const Case cases[] = {
      {"", 0}, {"missing.cfg", 0}, {"adir", 0}, {"fifo", 0}, {"binary", 2}, {"/dev/zero", 1},
  };
  for (const Case& c : cases) {
    gBbsCodes.BbsCodeList.assign(3, BbsCode{"old", "o", 1, false});
    gEditor.BBSCONFIGFILENAME = c.name;
    LoadBbsCodes();
    EXPECT_LE(gBbsCodes.BbsCodeList.size(), c.most) << c.name;
    for (const BbsCode& e : gBbsCodes.BbsCodeList) {
      EXPECT_LE(e.description.size(), kBbsDescriptionWidth) << c.name;
      EXPECT_LE(e.code.size(), kBbsCodeWidth) << c.name;
    }
  }
}

// The lists shipped beside the program: every code line is read whole (no
// text cut, no line dropped) and every code is there once.
TEST(ShippedBbsCodeLists, AreReadWhole) {
  const std::filesystem::path dir = std::filesystem::path(TXQ_SOURCE_DIR) / "data" / "bbs";
  int lists = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++lists;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int lines = 0;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      EXPECT_LE(line.size(), kBbsLineWidth);
      if (!line.empty() && line[0] != ';') {
        ++lines;
        const size_t open = line.find('"'), close = line.find('"', open + 1);
        ASSERT_NE(close, std::string::npos) << line;
        EXPECT_LE(close - open - 1, kBbsDescriptionWidth) << line;
      }
      start = end + 1;
    }
    const std::vector<BbsCode> list = ParseBbsCodes(text, false);
    int read = 0;
    std::vector<std::string> codes;
    for (const BbsCode& e : list) {
      if (e.header && e.description.empty()) continue;  // a column's padding
      ++read;
      if (e.header) continue;
      EXPECT_FALSE(e.code.empty()) << e.description;
      EXPECT_LT(e.code.size(), kBbsCodeWidth) << e.description;
      codes.push_back(e.code);
    }
    EXPECT_EQ(read, lines);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
  }
  EXPECT_GE(lists, 3);
}

}  // namespace

/*
 * Checks the compiled settings file TXQ.DAT: one line per setting in a fixed layout, each ended by
 * CR LF, between a stamp line first and the line End of config last. The tests compare written
 * files with CompiledSettingsText, read them back into reset settings with SettingsDump as the
 * yardstick, and feed damaged variants that must be refused whole. PageCount is checked on its own
 * because it has a layout line but no configuration key.
 */
#include "config/compiled_settings.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/config/config_fixture.h"

namespace {

class CompiledSettingsTest : public ConfigTest {
 protected:
  // Every setting away from its default, texts at their full widths.
  static void SetUnusualSettings() {
    // Flags are flipped, numbers take key.index * 7 - 100 through ClampConfigNumber, colours move
    // by 5 within 8 or 16 values, texts fill their full width with one letter per key, and
    // PageCount, outside the key table, becomes 5.
    for (const ConfigKey& key : ConfigKeys()) {
      switch (key.kind) {
        case ConfigKind::Flag: gEditor.*key.flag = !(gEditor.*key.flag); break;
        case ConfigKind::Number: gEditor.*key.number = ClampConfigNumber(key, key.index * 7 - 100); break;
        case ConfigKind::Colour: gEditor.*key.colour = static_cast<uint8_t>((gEditor.*key.colour + 5) % (key.mod8 ? 8 : 16)); break;
        case ConfigKind::LoadMode: gEditor.*key.number = 1; break;
        case ConfigKind::ClearMode: gEditor.*key.number = 2; break;
        case ConfigKind::Text: gEditor.*key.text = std::string(static_cast<size_t>(key.width), 'a' + key.index % 26); break;
      }
    }
    gEditor.PageCount = 5;
  }

  // The file's lines without their CR LF (the raw byte line must not be a
  // line end for this).
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
  }
};

TEST_F(CompiledSettingsTest, TheLinesStandInTheirFixedOrder) {
  // Every configuration key once, and the page count between MENUSHORTCUT
  // and MENUON.
  std::map<std::string, int> seen;
  int pageCounts = 0;
  for (const CompiledLine& line : CompiledSettingsLayout()) {
    if (line.kind == CompiledLine::Kind::PageCount)
      ++pageCounts;
    else
      ++seen[line.key->name];
  }
  EXPECT_EQ(pageCounts, 1);
  for (const ConfigKey& key : ConfigKeys()) EXPECT_EQ(seen[key.name], 1) << key.name;
  EXPECT_EQ(seen.size(), ConfigKeys().size());

  // The defaults, line by line (line 1 is the stamp); settings added later
  // follow line 57.
  gEditor.DISABLEMOREPROMPTINANIM = 'Q';
  const std::vector<std::string> lines = Lines(CompiledSettingsText(-7));
  ASSERT_EQ(lines.size(), CompiledSettingsLayout().size() + 2);
  ASSERT_GE(lines.size(), 58u);
  EXPECT_EQ(CompiledSettingsLayout()[55].key->name, std::string("MAXANSISTRINGLENGTH"));
  const std::pair<int, const char*> expected[] = {
      {1, "-7"},    {2, "1"},       {3, "3"},     {4, "ANS"}, {5, "ASC"}, {6, "AVT"},  {7, "1"},
      {8, "2"},     {10, "15"},     {11, "1"},    {16, "14"}, {17, "0"},  {24, "2"},   {25, "PCBOARD.CFG"},
      {26, "10"},   {27, "5"},      {28, "AUTO"}, {29, ""},   {30, "ALT"}, {31, "8"},  {32, "1"},
      {37, "1"},    {38, "0"},      {46, "48"},   {49, "Q"},  {50, "2"},  {52, "1"},   {54, "1"},
      {55, "13"},   {57, "255"},
  };
  for (const auto& [number, text] : expected) EXPECT_EQ(lines[static_cast<size_t>(number - 1)], text) << "line " << number;
  EXPECT_EQ(lines.back(), "End of config");
}

TEST_F(CompiledSettingsTest, WhatIsWrittenIsReadBackExactly) {
  SetUnusualSettings();
  // Line ends and the DOS end-of-file byte as the raw byte of line 49 too.
  for (int special : {0, 10, 13, 26, 255}) {
    SCOPED_TRACE(special);
    gEditor.DISABLEMOREPROMPTINANIM = special;
    std::string written = SettingsDump();
    ASSERT_TRUE(WriteCompiledSettings(1234567890123456789));
    EXPECT_EQ(ReadFile("TXQ.DAT"), CompiledSettingsText(1234567890123456789));
    SetDefaults();
    gEditor.PageCount = 8;
    ASSERT_TRUE(ReadCompiledSettings());
    EXPECT_EQ(SettingsDump(), written);
    EXPECT_EQ(gEditor.PageCount, 5);
    EXPECT_EQ(StoredConfigStamp(), 1234567890123456789);
  }
  // Nothing of the new file is left beside it.
  int files = 0;
  // Only TXQ.DAT may remain in the home directory after the writes.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(CompiledSettingsTest, TextsKeepTheirCaseBlanksAndCarriageReturns) {
  gEditor.DEFAULTANSIDIR = "/home/Me/My Art/ ";
  gEditor.MENUSHORTCUT = "LRSHIFT\r";
  gEditor.BBSCONFIGFILENAME = "";
  const std::string written = SettingsDump();
  ASSERT_TRUE(WriteCompiledSettings(3));
  SetDefaults();
  ASSERT_TRUE(ReadCompiledSettings());
  EXPECT_EQ(SettingsDump(), written);
}

TEST_F(CompiledSettingsTest, ADamagedFileChangesNothing) {
  SetUnusualSettings();
  const std::vector<std::string> good = Lines(CompiledSettingsText(77));
  const size_t last = good.size();
  ASSERT_GE(last, 58u);
  auto with = [&](size_t number, const std::string& text) {
    std::vector<std::string> lines = good;
    lines[number - 1] = text;
    return Joined(lines);
  };
  auto without = [&](size_t number) {
    std::vector<std::string> lines = good;
    lines.erase(lines.begin() + static_cast<long>(number - 1));
    return Joined(lines);
  };
  auto inserted = [&](size_t number, const std::string& text) {
    std::vector<std::string> lines = good;
    lines.insert(lines.begin() + static_cast<long>(number - 1), text);
    return Joined(lines);
  };
  const std::string whole = Joined(good);
  // Each text differs from the good one in a single way; the last is the older binary form.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"a line missing in the middle", without(20)},
      {"cut before the last line", without(last)},
      {"the last line end missing", whole.substr(0, whole.size() - 2)},
      {"the last line feed missing", whole.substr(0, whole.size() - 1)},
      {"a line too many in the middle", inserted(20, "1")},
      {"a line after the last", whole + "1\r\n"},
      {"another last line", with(last, "End of file")},
      {"no stamp", with(1, "")},
      {"a text where a number belongs", with(3, "three")},
      {"a number with a blank", with(3, " 4")},
      {"a number outside its range", with(3, "0")},  // TABSIZE 0
      {"a background colour of a light colour", with(11, "9")},
      {"a colour beyond 15", with(53, "16")},
      {"an unknown load mode", with(28, "BINARY")},
      {"a load mode in lower case", with(28, "ansi")},
      {"a clear mode of 3", with(38, "3")},
      {"no pages", with(31, "0")},
      {"nine pages", with(31, "9")},
      {"two raw bytes", with(49, "AB")},
      {"the old binary form", std::string("TXQDAT01\x4d\0\0\0\0\0\0\0", 16) + std::string(611, '\x01')},
  };
  // Back at the defaults, every refused read must leave the dump and a PageCount of 8 untouched.
  SetDefaults();
  const std::string before = SettingsDump();
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    WriteFile("TXQ.DAT", text);
    EXPECT_FALSE(ReadCompiledSettings());
    EXPECT_EQ(SettingsDump(), before);
    EXPECT_EQ(gEditor.PageCount, 8);
  }
  // The undamaged text is accepted, so each failure above comes from its change alone.
  WriteFile("TXQ.DAT", whole);
  EXPECT_TRUE(ReadCompiledSettings());
}

TEST_F(CompiledSettingsTest, OnlyAFlagOfOneIsOnAndLongTextsAreCut) {
  std::vector<std::string> lines = Lines(CompiledSettingsText(0));
  for (const char* flag : {"0", "2", "7", "1"}) {
    lines[1] = flag;  // INSERT
    WriteFile("TXQ.DAT", Joined(lines));
    ASSERT_TRUE(ReadCompiledSettings()) << flag;
    EXPECT_EQ(gEditor.INSERT, std::string(flag) == "1") << flag;
  }
  lines[29] = "LRSHIFTLRSHIFT";  // MENUSHORTCUT keeps 10 characters
  WriteFile("TXQ.DAT", Joined(lines));
  ASSERT_TRUE(ReadCompiledSettings());
  EXPECT_EQ(gEditor.MENUSHORTCUT, "LRSHIFTLRS");
}

TEST_F(CompiledSettingsTest, TheStoredStampIsOneWithoutAUsableFirstLine) {
  // No file, the binary form and a first line without CR LF all give 1; a CR LF ended number, 0
  // and negatives included, comes back as written.
  EXPECT_EQ(StoredConfigStamp(), 1);
  WriteFile("TXQ.DAT", "TXQDAT01\x01\x02");  // the old binary form
  EXPECT_EQ(StoredConfigStamp(), 1);
  WriteFile("TXQ.DAT", "12345");  // no line end
  EXPECT_EQ(StoredConfigStamp(), 1);
  WriteFile("TXQ.DAT", "12345\r\n");  // only the stamp line counts here
  EXPECT_EQ(StoredConfigStamp(), 12345);
  ASSERT_TRUE(WriteCompiledSettings(0));
  EXPECT_EQ(StoredConfigStamp(), 0);
  ASSERT_TRUE(WriteCompiledSettings(-42));
  EXPECT_EQ(StoredConfigStamp(), -42);
}

TEST_F(CompiledSettingsTest, AnUnwritableHomeSendsTheFileToTheUserConfigDirectory) {
  // A home directory that cannot be written to (here: one that is not there,
  // which holds for every user, root included).
  gStartup.HomeDir = Path("installed") + "/";
  gEditor.TABSIZE = 17;
  EXPECT_TRUE(WriteCompiledSettings(5));
  EXPECT_TRUE(Exists("xdg/txq/TXQ.DAT"));
  EXPECT_EQ(StoredConfigStamp(), 5);
  gEditor.TABSIZE = 3;
  EXPECT_TRUE(ReadCompiledSettings());
  EXPECT_EQ(gEditor.TABSIZE, 17);
}

}  // namespace

#include "config/config_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "config/compiled_settings.h"
#include "config/config_warning.h"
#include "platform/headless_session.h"
#include "tests/config/config_fixture.h"

namespace {

class ConfigLoaderTest : public ConfigTest {
 protected:
  static ::testing::AssertionResult RowStartsWith(int row, const std::string& text) {
    std::string shown = ScreenRowText(row).substr(0, text.size());
    if (shown == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " shows \"" << ScreenRowText(row) << "\"";
  }
  // Starts the load on the session's thread; it runs until it waits for a
  // key, and source_ holds its result once the session has ended.
  void StartLoad(HeadlessSession& session, std::vector<std::string> args = {}) {
    session.Start([this, args] {
      source_ = LoadConfiguration(args);
      return 0;
    });
  }
  ConfigSource source_ = ConfigSource::Compiled;
  std::string defaults_ = SettingsDump();
};

TEST_F(ConfigLoaderTest, ACleanParseStoresTheSettingsAndWritesTheCompiledFile) {
  WriteFile("TXQ.CFG",
            "; my settings\r\n"
            "\r\n"
            "TABSIZE = 5\r\n"
            "menubg=green\n"      // LF alone ends a line as well
            "MENUHIFG = YELLOW\r\n"
            "DEFAULTFG = LIGHTGRAY\r\n"
            "DEFAULTBG = BLUE\r\n"
            "DEFAULTCHARSET = 3\r\n"
            "TABSIZE = 6\r\n"     // a later line wins
            "\x1A"                // DOS end of file: nothing after it is read
            "GARBAGE\r\n");
  EXPECT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  EXPECT_EQ(gEditor.TABSIZE, 6);
  EXPECT_EQ(gEditor.MENUBG, 2);
  EXPECT_TRUE(Exists("TXQ.DAT"));
  EXPECT_EQ(StoredConfigStamp(), FileStamp(Path("TXQ.CFG")));
  // The end of the load: menu colours, page fill and character set follow.
  EXPECT_EQ(gMenuColours.barFore, 15);
  EXPECT_EQ(gMenuColours.barBack, 2);
  EXPECT_EQ(gMenuColours.titleFore, 14);
  EXPECT_EQ(gMenuColours.titleBack, 3);
  EXPECT_EQ(gPageFill.DefaultFore, 7);
  EXPECT_EQ(gPageFill.DefaultBack, 1);
  EXPECT_EQ(gPageFill.BlankFore, 7);
  EXPECT_EQ(gPageFill.BlankBack, 1);
  EXPECT_EQ(gCharSet.CurrentCharSet, 3);
  // The status row still says what was done, in the status colours.
  EXPECT_TRUE(RowStartsWith(25, "Loading config... Please wait.      "));
  EXPECT_EQ(ScreenAttrAt(1, 25), 15 + 16 * 1);
  EXPECT_EQ(ScreenAttrAt(80, 25), 15 + 16 * 1);
}

TEST_F(ConfigLoaderTest, MissingFilesGiveOneMessageAndTheDefaults) {
  HeadlessSession session;
  StartLoad(session);
  EXPECT_FALSE(session.Ended());
  EXPECT_TRUE(RowStartsWith(25, "Couldn't find specified configfile: TXQ.CFG, using default. Press any key."));
  EXPECT_EQ(session.machine().bells, 1);
  session.Type("x");
  EXPECT_TRUE(session.Ended());
  EXPECT_EQ(SettingsDump(), defaults_);
  EXPECT_FALSE(Exists("TXQ.DAT"));
  EXPECT_EQ(gMenuColours.titleFore, 15);  // the menu engine keeps its starting colours
}

TEST_F(ConfigLoaderTest, AnUnreadableFileGivesTheMessageAndKeepsTheDefaults) {
  // A directory where the file should be cannot be read as one.
  std::filesystem::create_directory(Path("TXQ.CFG"));
  HeadlessSession session;
  StartLoad(session);
  EXPECT_TRUE(RowStartsWith(25, "Couldn't find specified configfile: TXQ.CFG, using"));
  session.Type(" ");
  EXPECT_TRUE(session.Ended());
  EXPECT_EQ(source_, ConfigSource::Defaults);
  EXPECT_EQ(SettingsDump(), defaults_);
}

TEST_F(ConfigLoaderTest, UnknownKeysShowTheWarningAndNoCompiledFileIsWritten) {
  WriteFile("TXQ.CFG", "TABSIZE = 5\r\n  ;indented\r\nINSERT = OFF\r\nNOEQUALS\r\nMENUON = OFF\r\n");
  HeadlessSession session;
  for (int x = 1; x <= 80; ++x) PutCell(x, 8, MakeCell('.', 0x07));  // a picture under the box
  StartLoad(session);
  // One box for both lines, once every known setting is in.
  EXPECT_EQ(gEditor.TABSIZE, 5);
  EXPECT_FALSE(gEditor.INSERT);
  EXPECT_FALSE(gEditor.MENUON);
  EXPECT_EQ(ScreenText(10, 4, 13), "\xC9\xCD\xFE WARNING \xFE");
  EXPECT_EQ(ScreenText(70, 4, 1), "\xBB");
  EXPECT_EQ(ScreenText(12, 6, 50), "2 unknown parameters were found in the configfile:");
  EXPECT_EQ(ScreenText(12, 8, 12), "  ;indented ");
  EXPECT_EQ(ScreenText(12, 9, 9), "NOEQUALS ");
  EXPECT_EQ(ScreenText(10, 11, 1), "\xC8");
  EXPECT_EQ(ScreenText(46, 11, 20), "\xB5 Press any key... \xC6");
  EXPECT_EQ(ScreenAttrAt(30, 7), 14 + 16 * 4);
  // One key closes it; the key typed with it is thrown away.
  session.Type("ab");
  EXPECT_TRUE(session.Ended());
  EXPECT_EQ(source_, ConfigSource::ParsedWithUnknown);
  // The screen under the box is back, and the warning comes again next time.
  EXPECT_EQ(ScreenRowText(8), std::string(80, '.'));
  EXPECT_EQ(ScreenAttrAt(40, 8), 0x07);
  EXPECT_FALSE(Exists("TXQ.DAT"));
}

TEST_F(ConfigLoaderTest, ManyUnknownLinesShareOneBox) {
  struct Case {
    int junk;
    std::vector<std::string> rows;  // rows 6 and down, from column 12
    int bottom;
  };
  const Case cases[] = {
      {1, {"An unknown paramater was found in the configfile:", "", "junk line 1"}, 10},
      {5,
       {"5 unknown parameters were found in the configfile:", "", "junk line 1", "junk line 2", "junk line 3",
        "junk line 4", "junk line 5"},
       14},
      {2000,
       {"2000 unknown parameters were found in the configfile:", "", "junk line 1", "junk line 2", "junk line 3",
        "junk line 4", "junk line 5", "... and 1995 more"},
       15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.junk);
    SetDefaults();
    std::string text = "TABSIZE = 7\r\n";
    for (int i = 1; i <= c.junk; ++i) text += "junk line " + std::to_string(i) + "\r\n";
    WriteFile("TXQ.CFG", text);
    HeadlessSession session;
    StartLoad(session);
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(ScreenText(12, 6 + static_cast<int>(i), static_cast<int>(c.rows[i].size()) + 1), c.rows[i] + " ")
          << "row " << 6 + i;
    EXPECT_EQ(ScreenText(10, c.bottom, 1), "\xC8");
    session.Type(" ");
    EXPECT_TRUE(session.Ended()) << "one key is enough";
    EXPECT_EQ(gEditor.TABSIZE, 7);
    EXPECT_EQ(source_, ConfigSource::ParsedWithUnknown);
  }
}

TEST_F(ConfigLoaderTest, TheCompiledFileIsUsedWhileTheStampMatches) {
  WriteFile("TXQ.CFG", "TABSIZE = 5\r\n");
  SetFileTime("TXQ.CFG", 100);
  ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);

  // Same stamp: TXQ.CFG is not read, even though its text has changed.
  SetDefaults();
  WriteFile("TXQ.CFG", "TABSIZE = 9\r\n");
  SetFileTime("TXQ.CFG", 100);
  EXPECT_EQ(LoadConfiguration(), ConfigSource::Compiled);
  EXPECT_EQ(gEditor.TABSIZE, 5);

  // A new stamp: parsed again and compiled again.
  SetDefaults();
  SetFileTime("TXQ.CFG", 101);
  EXPECT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  EXPECT_EQ(gEditor.TABSIZE, 9);
  EXPECT_EQ(StoredConfigStamp(), FileStamp(Path("TXQ.CFG")));
}

TEST_F(ConfigLoaderTest, ADamagedCompiledFileIsIgnoredAndTheConfigurationParsed) {
  WriteFile("TXQ.CFG", "TABSIZE = 5\r\n");
  ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  std::string record = ReadFile("TXQ.DAT");
  WriteFile("TXQ.DAT", record.substr(0, record.size() - 1));
  SetDefaults();
  EXPECT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  EXPECT_EQ(gEditor.TABSIZE, 5);
  EXPECT_EQ(ReadFile("TXQ.DAT"), record);
}

TEST_F(ConfigLoaderTest, TheStampDecidesWhetherTheCompiledFileIsUsed) {
  WriteFile("TXQ.CFG", "TABSIZE = 5\r\n");
  SetFileTime("TXQ.CFG", 100);
  const int64_t stamp = FileStamp(Path("TXQ.CFG"));
  gEditor.TABSIZE = 9;
  struct Case {
    int64_t stored;
    ConfigSource source;
    int tabSize;
  };
  const Case cases[] = {
      {stamp, ConfigSource::Compiled, 9},
      {stamp + 1, ConfigSource::Parsed, 5},
      {stamp - 1, ConfigSource::Parsed, 5},
      {0, ConfigSource::Parsed, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    gEditor.TABSIZE = 9;
    ASSERT_TRUE(WriteCompiledSettings(c.stored));
    SetDefaults();
    EXPECT_EQ(LoadConfiguration(), c.source);
    EXPECT_EQ(gEditor.TABSIZE, c.tabSize);
    EXPECT_EQ(StoredConfigStamp(), c.source == ConfigSource::Parsed ? stamp : c.stored);
  }
}

TEST_F(ConfigLoaderTest, ACompiledFileWithALineMissingOrTooManyOrOfTheOldFormIsWrittenAnew) {
  WriteFile("TXQ.CFG", "TABSIZE = 5\r\n");
  SetFileTime("TXQ.CFG", 100);
  ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  const std::string good = ReadFile("TXQ.DAT");
  ASSERT_EQ(good.substr(0, good.find("\r\n")), std::to_string(FileStamp(Path("TXQ.CFG"))));
  // Under the same stamp, so that only the damage keeps the file from use.
  const size_t third = good.find("\r\n", good.find("\r\n", good.find("\r\n") + 2) + 2) + 2;
  std::string stampBytes;
  for (int i = 0; i < 8; ++i) stampBytes.push_back(static_cast<char>((FileStamp(Path("TXQ.CFG")) >> (8 * i)) & 0xFF));
  const std::pair<const char*, std::string> cases[] = {
      {"a line missing", good.substr(0, third) + good.substr(good.find("\r\n", third) + 2)},
      {"a line too many", good.substr(0, third) + "9\r\n" + good.substr(third)},
      {"a line after the last", good + "\r\n"},
      {"the old binary form", "TXQDAT01" + stampBytes + std::string(611, '\x01')},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    WriteFile("TXQ.DAT", text);
    SetDefaults();
    EXPECT_EQ(LoadConfiguration(), ConfigSource::Parsed);
    EXPECT_EQ(gEditor.TABSIZE, 5);
    EXPECT_EQ(ReadFile("TXQ.DAT"), good);
  }
}

TEST_F(ConfigLoaderTest, ImportReadsAnotherFileAndCompilesItUnderTheStampOfTxqCfg) {
  WriteFile("TXQ.CFG", "TABSIZE = 5\r\n");
  ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  WriteFile("Other.cfg", "TABSIZE = 11\r\nMENUON = OFF\r\n");

  SetDefaults();
  EXPECT_EQ(LoadConfiguration({"pic.ans", "/import=Other.cfg"}), ConfigSource::Parsed);
  EXPECT_EQ(gEditor.TABSIZE, 11);
  EXPECT_FALSE(gEditor.MENUON);
  EXPECT_EQ(StoredConfigStamp(), FileStamp(Path("TXQ.CFG")));

  // The next start without the option keeps the imported settings.
  SetDefaults();
  EXPECT_EQ(LoadConfiguration(), ConfigSource::Compiled);
  EXPECT_EQ(gEditor.TABSIZE, 11);

  // An absolute name is taken as it is.
  WriteFile("sub.cfg", "TABSIZE = 12\r\n");
  SetDefaults();
  EXPECT_EQ(LoadConfiguration({"/IMPORT=" + Path("sub.cfg")}), ConfigSource::Parsed);
  EXPECT_EQ(gEditor.TABSIZE, 12);
}

TEST_F(ConfigLoaderTest, AnImportThatCannotBeReadKeepsTheDefaults) {
  WriteFile("TXQ.CFG", "TABSIZE = 5\r\n");
  ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  SetDefaults();
  HeadlessSession session;
  StartLoad(session, {"/IMPORT=missing.cfg"});
  EXPECT_TRUE(RowStartsWith(25, "Couldn't find specified configfile: missing.cfg, using default. Press any key."));
  session.Type("\r");
  EXPECT_EQ(source_, ConfigSource::Defaults);
  EXPECT_EQ(SettingsDump(), defaults_);
}

TEST_F(ConfigLoaderTest, ALongFileNameIsShortenedSoTheMessageFitsTheRow) {
  std::string name = "/no/such/directory/" + std::string(100, 'n') + ".cfg";
  HeadlessSession session;
  StartLoad(session, {"/IMPORT=" + name});
  std::string row = ScreenRowText(25);
  EXPECT_EQ(row.substr(0, 39), "Couldn't find specified configfile: ...");
  EXPECT_EQ(row.substr(39), "nnnnnn.cfg, using default. Press any key.");
  session.Type(" ");
}

TEST(ImportFileName, TheLastImportOptionWinsInAnyCase) {
  EXPECT_EQ(ImportFileName({}), "");
  EXPECT_EQ(ImportFileName({"pic.ans"}), "");
  EXPECT_EQ(ImportFileName({"/IMPORT=A.cfg"}), "A.cfg");
  EXPECT_EQ(ImportFileName({"/Import=a.CFG", "x", "/iMPORT=b.cfg"}), "b.cfg");
  EXPECT_EQ(ImportFileName({"/IMPORT=a.cfg", "/IMPORT="}), "a.cfg");  // a bare option names nothing
  EXPECT_EQ(ImportFileName({"/IMPORT"}), "");
  EXPECT_EQ(ImportFileName({"-IMPORT=a.cfg"}), "");
}

TEST_F(ConfigLoaderTest, ThePickListIsReadOnlyWhenItIsKept) {
  gPickList.PickList[0].Name = "PIC";
  ASSERT_TRUE(SavePickList());
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    SetDefaults();
    ClearPickList();
    WriteFile("TXQ.CFG", keep ? "SAVEPICKLIST = ON\r\n" : "SAVEPICKLIST = OFF\r\n");
    SetFileTime("TXQ.CFG", keep ? 10 : 20);
    ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
    EXPECT_EQ(gPickList.PickList[0].Name, keep ? "PIC" : "");
  }
}

}  // namespace

namespace {

// Each settings file the start reads, made unreadable in the ways a user's
// home directory can be: the start goes on with what it can read and never
// stops on an exception.
TEST_F(ConfigLoaderTest, UnreadableSettingsFilesNeverStopTheStart) {
  auto directory = [](const std::string& path) { std::filesystem::create_directory(path); };
  auto loop = [](const std::string& path) { std::filesystem::create_symlink(path, path); };
  auto fifo = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
  const struct {
    const char* name;
    const char* file;
    std::function<void(const std::string&)> make;
    int tabSize;    // TABSIZE after the load: 5 when TXQ.CFG was read, else the default 3
    bool compiled;  // TXQ.DAT written from what was read
  } cases[] = {
      {"TXQ.DAT a directory", "TXQ.DAT", directory, 5, false},
      {"TXQ.DAT a link loop", "TXQ.DAT", loop, 5, false},
      {"TXQ.DAT a FIFO", "TXQ.DAT", fifo, 5, false},
      {"TXQ.PCK a directory", "TXQ.PCK", directory, 5, true},
      {"TXQ.PCK a link loop", "TXQ.PCK", loop, 5, true},
      {"TXQ.CFG a link loop", "TXQ.CFG", loop, 3, false},
      {"TXQ.CFG a FIFO (read as an empty file)", "TXQ.CFG", fifo, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
    SetDefaults();
    if (std::string(c.file) != "TXQ.CFG") WriteFile("TXQ.CFG", "TABSIZE = 5\r\nSAVEPICKLIST = ON\r\n");
    c.make(Path(c.file));
    HeadlessSession session;
    StartLoad(session);
    // A message about a file that could not be read or written waits for a
    // key; nothing else does.
    for (int key = 0; key < 3 && !session.Ended(); ++key) session.Type(" ");
    ASSERT_TRUE(session.Ended());
    EXPECT_EQ(gEditor.TABSIZE, c.tabSize);
    // TXQ.DAT is compiled only where it can be written.
    EXPECT_EQ(StoredConfigStamp() == FileStamp(Path("TXQ.CFG")), c.compiled);
  }
}

}  // namespace

namespace {

// The terminal takes TERMINALCOLOURS before the editor starts: read quietly
// from the file the editor will read, and nothing else of the settings kept.
TEST_F(ConfigLoaderTest, TheTerminalColoursSettingIsFoundBeforeTheEditorStarts) {
  EXPECT_EQ(ConfiguredTerminalColours({}), "AUTO");  // no TXQ.CFG
  WriteFile("TXQ.CFG", "TABSIZE = 7\r\nterminalcolours = palette\r\nUNKNOWN = 1\r\n");
  WriteFile("OTHER.CFG", "TERMINALCOLOURS = 256\r\n");
  const std::string before = SettingsDump();
  EXPECT_EQ(ConfiguredTerminalColours({}), "PALETTE");
  EXPECT_EQ(ConfiguredTerminalColours({"/import=OTHER.CFG"}), "256");
  EXPECT_EQ(SettingsDump(), before);
  EXPECT_FALSE(Exists("TXQ.DAT"));
  WriteFile("TXQ.CFG", "TABSIZE = 7\r\n");
  EXPECT_EQ(ConfiguredTerminalColours({}), "AUTO");
}

}  // namespace

// txqcfg on the headless machine: keys in, screen and files out.
#include "cfgprog/config_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cfgprog/form_engine.h"
#include "config/compiled_settings.h"
#include "config/config_loader.h"
#include "common/screen_access.h"
#include "tests/config/config_fixture.h"
#include "tests/support/config_program_harness.h"
#include "tests/support/editor_harness.h"

namespace {

// Plain keys are sent as their characters; extended keys go through Ext with a scan code.
const std::string kTab = "\t", kEnter = "\r", kEsc = "\x1b", kClear = "\x7f";  // Ctrl-Backspace empties a field

// Tab pressed n times.
std::string Tabs(int n) { return std::string(static_cast<size_t>(n), '\t'); }

class ConfigProgramTest : public ::testing::Test {
 protected:
  // The settings as the editor reads them from the home directory once the
  // program has ended.
  void ReadBack() {
    // The program must have ended first; its state is then cleared so LoadConfiguration reads the
    // home directory's files afresh, as the editor would on its next start.
    ASSERT_TRUE(cfg_.Ended());
    ResetConfigProgramUnits();
    ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  }

  std::pair<int, int> Cursor() const { return {CursorX(), CursorY()}; }

  ConfigProgramHarness cfg_;
};

TEST_F(ConfigProgramTest, PageOneShowsTheSettingsWithItsBoxesAndKeys) {
  cfg_.Start();
  // Text(x, y, n) reads n cells from column x of row y; each label ends with its colon at column
  // 27 and the value starts at column 30.
  EXPECT_EQ(cfg_.Text(1, 1, 30), "Start with insert...(Y/N).:  Y");
  EXPECT_EQ(cfg_.Text(1, 2, 31), "Default tabsize....(1-79).:  3 ");
  EXPECT_EQ(cfg_.Text(1, 3, 32), "Default ansiextension.....:  ANS");
  EXPECT_EQ(cfg_.Text(1, 9, 45), "Statusrow foreground......:  WHITE           ");
  EXPECT_EQ(cfg_.Text(1, 22, 33), "Submenu hilite background.:  CYAN");
  EXPECT_EQ(cfg_.Text(53, 1, 26), "\xC9" + std::string(24, '\xCD') + "\xBB");
  EXPECT_EQ(cfg_.Text(53, 3, 26), "\xBA Configuration easyfier \xBA");
  EXPECT_EQ(cfg_.Text(53, 11, 26), "\xC8" + std::string(24, '\xCD') + "\xBC");
  EXPECT_EQ(cfg_.Text(53, 18, 26), "\xBA MAGENTA    LIGHTMAGENTA\xBA");
  EXPECT_EQ(cfg_.Text(70, 22, 11), "TXQSETTINGS");
  std::string divider(80, '\xC4');
  // The marks sit under row 24's separators: the 22-cell "Next Page - Page Down " puts the first
  // at 23, then 13 and 12 cells of text put the next at 37 and 50.
  for (int col : {23, 37, 50}) divider[static_cast<size_t>(col - 1)] = '\xC2';
  EXPECT_EQ(cfg_.Text(1, 23, 80), divider);
  EXPECT_EQ(cfg_.Trimmed(24), "Next Page - Page Down \xB3 Abort - ESC \xB3 Save - F10 \xB3");
  // Labels yellow on black, values white on black, the field being edited
  // white on blue with the cursor on it.
  EXPECT_EQ(ScreenAttrAt(1, 2), 0x0E);
  EXPECT_EQ(ScreenAttrAt(30, 2), 0x0F);
  // Row 1 holds the field being edited, so its value cell has another attribute than row 2's.
  EXPECT_EQ(ScreenAttrAt(30, 1), 0x1F);
  EXPECT_EQ(Cursor(), std::make_pair(30, 1));
}

TEST_F(ConfigProgramTest, PgUpAndPgDnTurnThePagesAndStopAtTheEnds) {
  cfg_.Start();
  struct Step {
    uint8_t key;
    const char* row1;  // the first label of the page shown afterwards
  };
  // PgUp on page 1 and PgDn on page 3 leave the page as it is, so the pages do not wrap around.
  const Step steps[] = {
      {scan::PgUp, "Start with insert...(Y/N).:"},
      {scan::PgDn, "Save picklist.................(Y/N).:"},
      {scan::PgDn, "Remove solid spaces prior to save.....(Y/N).:"},
      {scan::PgDn, "Remove solid spaces prior to save.....(Y/N).:"},
      {scan::PgUp, "Save picklist.................(Y/N).:"},
      {scan::PgUp, "Start with insert...(Y/N).:"},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(cfg_.Key(s.key));
    EXPECT_EQ(cfg_.Text(1, 1, static_cast<int>(std::string(s.row1).size())), s.row1);
  }
  ASSERT_TRUE(cfg_.Key(scan::PgDn));
  EXPECT_EQ(cfg_.Trimmed(2), "BBSconfig filename.......(FILENAME).:  PCBOARD .CFG");  // a shipped list
  EXPECT_EQ(cfg_.Text(40, 5, 6), "AUTO  ");
  EXPECT_EQ(cfg_.Text(40, 15, 5), "CLEAR");
  EXPECT_EQ(cfg_.Text(46, 15, 17), "(CLEAR/HOME/NONE)");
  EXPECT_EQ(cfg_.Text(73, 22, 8), "TXQFILES");
  EXPECT_EQ(cfg_.Trimmed(24), " Page Up / Page Down  \xB3 Abort - ESC \xB3 Save - F10 \xB3");
  EXPECT_EQ(Cursor(), std::make_pair(40, 1));
  ASSERT_TRUE(cfg_.Key(scan::PgDn));
  EXPECT_EQ(cfg_.Text(48, 11, 3), "255");
  EXPECT_EQ(cfg_.Text(65, 7, 12), "For names of");
  EXPECT_EQ(cfg_.Text(73, 22, 7), "TXQANIM");
  EXPECT_EQ(cfg_.Trimmed(24), " Page Up           \xB3 F10 - Save \xB3 Esc - Abort \xB3");
  // The 19-cell " Page Up           " puts row 24's first separator at 20; after 12 and 13 more
  // cells of text the third lands at 47.
  EXPECT_EQ(static_cast<uint8_t>(cfg_.Text(20, 23, 1)[0]), 0xC2);
  EXPECT_EQ(static_cast<uint8_t>(cfg_.Text(47, 23, 1)[0]), 0xC2);
  EXPECT_EQ(Cursor(), std::make_pair(48, 1));
}

TEST_F(ConfigProgramTest, TheCursorMovesFromFieldToField) {
  cfg_.Start();
  struct Step {
    std::string keys;
    int row;  // of the field being edited afterwards (page 1, column 30)
  };
  // Tab, Enter and Down all move to the next field; Ctrl-End and Ctrl-Home jump to the last and
  // first of the 22 fields, and no key wraps from one end to the other.
  const Step steps[] = {
      {kTab, 2},
      {kEnter, 3},
      {Ext(scan::Down), 4},
      {Ext(scan::Up), 3},
      {Ext(scan::CtrlEnd), 22},
      {Ext(scan::Down), 22},  // stays on the last
      {kTab, 22},
      {Ext(scan::Up), 21},
      {Ext(scan::CtrlHome), 1},
      {Ext(scan::Up), 1},  // stays on the first
      {"Y", 2},            // a one-cell field is full after one character
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(cfg_.Keys(s.keys));
    EXPECT_EQ(Cursor(), std::make_pair(30, s.row)) << "after step to row " << s.row;
  }
}

TEST_F(ConfigProgramTest, EditedValuesStayWhenThePageIsLeftAndEnteredAgain) {
  cfg_.Start();
  ASSERT_TRUE(cfg_.Keys(kTab + kClear + "7" + kTab));
  EXPECT_EQ(cfg_.Text(30, 2, 2), "7\xFA");  // the empty rest of an edited field
  ASSERT_TRUE(cfg_.Key(scan::PgDn));
  ASSERT_TRUE(cfg_.Key(scan::PgUp));
  // Turning away and back redraws the field from its stored text, so the unused cell is a blank
  // again.
  EXPECT_EQ(cfg_.Text(30, 2, 2), "7 ");
}

TEST_F(ConfigProgramTest, FieldsTakeOnlyTheirCharactersAndF10WritesWhatTheEditorReads) {
  struct Case {
    const char* what;
    std::string keys;    // typed from the first field of page 1
    int row;             // the field's row on page 1
    const char* shown;   // its text once left
    const char* line;    // in TXQ.CFG
    const char* key;     // read back by the editor's loader
    const char* value;
  };
  const Case cases[] = {
      {"tab size 0 is written and read as 1", kTab + kClear + "0" + kTab, 2, "0\xFA", "TABSIZE = 0", "TABSIZE", "1"},
      {"tab size 80 read as 79", kTab + kClear + "80", 2, "80", "TABSIZE = 80", "TABSIZE", "79"},
      {"letters refused in a number", kTab + kClear + "x5y" + kTab, 2, "5\xFA", "TABSIZE = 5", "TABSIZE", "5"},
      {"a lower-case n shows N", kClear + "n", 1, "N", "INSERT = OFF", "INSERT", "off"},
      {"an extension keeps its case", Tabs(2) + kClear + "txt", 3, "txt", "ANSIEXT = txt", "ANSIEXT", "[txt]"},
      {"a colour name typed in lower case", Tabs(8) + kClear + "lightred" + kTab, 9, "LIGHTRED\xFA", "STATFG = LIGHTRED",
       "STATFG", "12"},
      {"a light background read as its dark partner", Tabs(9) + kClear + "lightred" + kTab, 10, "LIGHTRED\xFA",
       "STATBG = LIGHTRED", "STATBG", "4"},
      {"a misspelt colour keeps the colour", Tabs(8) + kClear + "whte" + kTab, 9, "WHTE\xFA", "STATFG = WHITE", "STATFG",
       "15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh harness per case, so the TXQ.CFG one case writes is never where the next case
    // starts.
    ConfigProgramHarness cfg;
    cfg.Start();
    ASSERT_TRUE(cfg.Keys(c.keys));
    const std::string shown = c.shown;
    EXPECT_EQ(cfg.Text(30, c.row, static_cast<int>(shown.size())), shown);
    // Key returns false once the program has ended, so F10 must both write the file and quit.
    EXPECT_FALSE(cfg.Key(scan::F10)) << "F10 ends the program";
    // A leading CR LF lets the file's first line match the same search as every other line.
    const std::string written = "\r\n" + cfg.ReadHomeFile("TXQ.CFG");
    EXPECT_NE(written.find(std::string("\r\n") + c.line + "\r\n"), std::string::npos) << written;
    ResetConfigProgramUnits();
    // The loader reads the file back; TABSIZE 0 and 80 come back as 1 and 79 because the clamping
    // happens on reading, not in the form.
    ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
    EXPECT_EQ(SettingText(c.key), c.value);
  }
}

TEST_F(ConfigProgramTest, SavingUnchangedGivesTheEditorTheSameSettings) {
  const std::string config =
      "INSERT = OFF\r\nTABSIZE = 9\r\nANSIEXT = ans\r\nSTATFG = BLACK\r\nSTATBG = CYAN\r\nHELPBG = LIGHTRED\r\n"
      "SAVEPICKLIST = ON\r\nBBSCONFIGFILENAME = Codes.cfg\r\nDEFAULTCHARSET = 4\r\nSCREENBLANKTIME = 0\r\n"
      "LOADMODE = ASCII\r\nDEFAULTANSIDIR = /home/me/My Pictures/of the year/2026/and more\r\n"
      "MENUSHORTCUT = LRSHIFT\r\nEXTRALINES = 0\r\nCLEARSCREEN = NONE\r\nDEFAULTLINESPERPAGE = 200\r\n"
      "DISABLEMOREPROMPTINANIM = 27\r\nMARKMETHOD = 3\r\nMAXANSISTRINGLENGTH = 80\r\n";
  // Many values away from their defaults, including a directory with spaces and a line count of
  // 200, all of which must come through the save unchanged.
  cfg_.WriteHomeFile("TXQ.CFG", config);
  ResetConfigProgramUnits();
  ASSERT_EQ(LoadConfiguration(), ConfigSource::Parsed);
  const std::string before = SettingsDump();
  std::filesystem::remove(cfg_.Path("TXQ.DAT"));

  cfg_.Start();
  // F10 ends the program; ReadBack then parses what TXQ.CFG now holds, and the dump must equal the
  // one taken from the editor's own reading.
  EXPECT_FALSE(cfg_.Key(scan::F10));
  ReadBack();
  EXPECT_EQ(SettingsDump(), before);
}

TEST_F(ConfigProgramTest, EscLeavesWithoutWritingAndAsksWhenSomethingChanged) {
  const std::string shipped = cfg_.ReadHomeFile("TXQ.CFG");
  // Contents and stamp are kept to show afterwards that leaving with Esc neither rewrote nor
  // touched TXQ.CFG.
  const auto stamp = FileStamp(cfg_.Path("TXQ.CFG"));
  cfg_.Start();
  ASSERT_TRUE(cfg_.Keys(kTab + kClear + "5" + kTab));
  ASSERT_TRUE(cfg_.Keys(kEsc));
  // With a field changed, Esc asks on row 25 instead of leaving; "n" clears the question and
  // returns to the page with the edit kept.
  EXPECT_NE(cfg_.Trimmed(25).find("Leave without saving them? (Y/N)"), std::string::npos) << cfg_.Trimmed(25);
  ASSERT_TRUE(cfg_.Keys("n"));  // back to the page
  EXPECT_EQ(cfg_.Trimmed(25), "");
  EXPECT_EQ(cfg_.Text(30, 2, 2), "5 ");
  ASSERT_TRUE(cfg_.Keys(kEsc));
  EXPECT_FALSE(cfg_.Keys("y"));
  EXPECT_EQ(cfg_.ReadHomeFile("TXQ.CFG"), shipped);
  EXPECT_EQ(FileStamp(cfg_.Path("TXQ.CFG")), stamp);

  // Nothing changed: Esc leaves at once.
  ConfigProgramHarness plain;
  plain.Start();
  // Turning a page is no change, so in this second run Esc ends the program at once without the
  // question.
  ASSERT_TRUE(plain.Key(scan::PgDn));
  EXPECT_FALSE(plain.Keys(kEsc));
  EXPECT_EQ(plain.ReadHomeFile("TXQ.CFG"), shipped);
}

TEST_F(ConfigProgramTest, OtherFunctionKeysShowTheSamePageAgain) {
  cfg_.Start();
  ASSERT_TRUE(cfg_.Key(scan::PgDn));
  ASSERT_TRUE(cfg_.Keys(kTab + kTab));
  // F1 is no command of the form: the page is drawn again and the cursor goes back to its first
  // field, although two Tabs had moved it.
  ASSERT_TRUE(cfg_.Key(scan::F1));
  EXPECT_EQ(cfg_.Text(1, 1, 13), "Save picklist");
  EXPECT_EQ(Cursor(), std::make_pair(40, 1));
}

TEST_F(ConfigProgramTest, TheCompiledSettingsAreWrittenAtStartAndLeftAloneByF10) {
  cfg_.Start();
  const std::string compiled = cfg_.ReadHomeFile("TXQ.DAT");
  // TXQ.DAT starts with the stamp of TXQ.CFG in decimal.
  EXPECT_EQ(compiled.substr(0, compiled.find("\r\n")), std::to_string(FileStamp(cfg_.Path("TXQ.CFG"))));
  EXPECT_NE(compiled.find("\r\nEnd of config\r\n"), std::string::npos);
  ASSERT_TRUE(cfg_.Keys(kTab + kClear + "6"));
  EXPECT_FALSE(cfg_.Key(scan::F10));
  // F10 rewrites TXQ.CFG but not TXQ.DAT, so the stamps no longer match and the next reading
  // parses the text file, which is how TABSIZE 6 reaches the editor.
  EXPECT_EQ(cfg_.ReadHomeFile("TXQ.DAT"), compiled);
  // The editor's next start sees the new stamp and parses TXQ.CFG.
  ReadBack();
  EXPECT_EQ(gEditor.TABSIZE, 6);
}

TEST_F(ConfigProgramTest, ImportShowsTheSettingsOfAnotherFile) {
  cfg_.WriteHomeFile("other.cfg", "TABSIZE = 11\r\nLOADMODE = AVATAR\r\n");
  // The /import= argument fills the fields from other.cfg, so its TABSIZE 11 and LOADMODE AVATAR
  // show on pages 1 and 2.
  cfg_.Start({"/import=other.cfg"});
  EXPECT_EQ(cfg_.Text(30, 2, 2), "11");
  ASSERT_TRUE(cfg_.Key(scan::PgDn));
  EXPECT_EQ(cfg_.Text(40, 5, 6), "AVATAR");
}

}  // namespace

namespace {

TEST_F(ConfigProgramTest, AFileThatCannotBeWrittenIsReportedAndThePageStays) {
  // TXQ.CFG a directory: nothing to read at the start, nothing to replace on F10.
  std::filesystem::remove(cfg_.Path("TXQ.CFG"));
  // A directory named TXQ.CFG can be neither read at the start nor replaced by F10, which drives
  // both error paths.
  std::filesystem::create_directory(cfg_.Path("TXQ.CFG"));
  cfg_.Start();
  EXPECT_NE(cfg_.Trimmed(25).find("Couldn't find specified configfile: TXQ.CFG"), std::string::npos) << cfg_.Trimmed(25);
  ASSERT_TRUE(cfg_.Keys(" "));
  EXPECT_EQ(Cursor(), std::make_pair(30, 1));
  // Key returns true: a failed write leaves the program running, and after the message the page is
  // shown again.
  ASSERT_TRUE(cfg_.Key(scan::F10));
  EXPECT_NE(cfg_.Trimmed(25).find("Couldn't write TXQ.CFG"), std::string::npos) << cfg_.Trimmed(25);
  ASSERT_TRUE(cfg_.Keys(" "));
  EXPECT_EQ(cfg_.Trimmed(25), "");
  EXPECT_EQ(cfg_.Text(1, 1, 17), "Start with insert");
  // Esc ends without a question because no field was edited.
  EXPECT_FALSE(cfg_.Keys(kEsc));
  EXPECT_TRUE(std::filesystem::is_directory(cfg_.Path("TXQ.CFG")));
}

// The engine on a page of its own: a protected field is skipped, an integer
// field is typed from the right and written back as a whole number.
TEST(FormEngine, ProtectedFieldsAreSkippedAndIntegersAlignRight) {
  // All three fields start at column 10, on rows 2, 3 and 4, with widths 4, 5 and 3.
  const FormField fields[] = {
      {10, 2, 4, FieldType::Integer},
      {10, 3, 5, FieldType::Protected},
      {10, 4, 3, FieldType::Upper},
  };
  const FormText texts[] = {{1, 2, "Count:"}, {1, 3, "Fixed:"}, {1, 4, "Word:"}};
  const FormPage page{fields, texts};
  FormValues values = {"  12", "keep ", "ab "};
  int key = -1;
  HeadlessSession session;
  // The session runs EditFormPage on its own machine; WaitUntilWaiting is true while the page
  // waits for a key and false once it has returned.
  session.Start([&] {
    ResetConfigProgramUnits();
    key = EditFormPage(page, values);
    return 0;
  });
  EXPECT_EQ(ScreenText(1, 3, 15), "Fixed:   keep  ");
  // Column 10 + 4 - 1 = 13.
  EXPECT_EQ(CursorX(), 13);  // an integer field is typed at its last cell
  EXPECT_EQ(CursorY(), 2);
  SendKeys(session.machine(), "7");
  ASSERT_TRUE(session.WaitUntilWaiting());
  // A typed digit enters at the right and pushes the others left: "  12" becomes " 127".
  EXPECT_EQ(ScreenText(10, 2, 4), " 127");
  SendKeys(session.machine(), "\t");  // past the protected field
  ASSERT_TRUE(session.WaitUntilWaiting());
  EXPECT_EQ(CursorY(), 4);
  SendKeys(session.machine(), Ext(scan::Up));
  ASSERT_TRUE(session.WaitUntilWaiting());
  // Up from row 4 also passes over the protected row 3.
  EXPECT_EQ(CursorY(), 2);
  // Two backspaces take the 7 and the 2 off the right, leaving "   1", and PgDn ends the page.
  SendKeys(session.machine(), "\x08\x08" + Ext(scan::PgDn));
  EXPECT_FALSE(session.WaitUntilWaiting());
  session.Finish();
  // An extended key comes back as 256 plus its scan code; the protected text and the untouched
  // word keep their values.
  EXPECT_EQ(key, 256 + scan::PgDn);
  EXPECT_EQ(values[0], "   1");
  EXPECT_EQ(values[1], "keep ");
  EXPECT_EQ(values[2], "ab ");
}

}  // namespace

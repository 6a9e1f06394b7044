// The macro file TXQ.MCR: its record layout, the files that are not whole
// (what is kept and what the status row says), reading and writing it in
// the home directory, and the macros at start-up, at the end and when played.
#include "editor/macros/macro_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/editor_state.h"
#include "editor/macros/macro_menu.h"
#include "editor/macros/macros.h"
#include "platform/key_codes.h"
#include "tests/support/editor_harness.h"
#include "tests/support/page_fixture.h"

namespace {

namespace fs = std::filesystem;

// One record: its counts as given (they may be above the limits), then
// keys and description padded to their widths.
std::string MacroRecord(int keyCount, const std::string& keys, int charCount, const std::string& text) {
  std::string r(kMacroRecordBytes, '\0');
  r[0] = static_cast<char>(keyCount);
  r.replace(1, keys.size(), keys);
  r[101] = static_cast<char>(charCount);
  r.replace(102, text.size(), text);
  return r;
}

// Ten records, macro n typing the letter 'a' + n - 1 and described by it.
std::string TenMacros() {
  std::string bytes;
  for (int n = 0; n < kMacroCount; ++n) {
    const std::string letter(1, static_cast<char>('a' + n));
    bytes += MacroRecord(1, letter, 1, letter);
  }
  return bytes;
}

std::string MacroFileOnDiskBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MacroFile, RecordsAreWrittenInTheirLayoutAndReadBack) {
  MacroTable t;
  t[0] = Macro{std::string("\0;a", 3), "one"};
  t[9] = Macro{std::string(100, 'k'), std::string(30, 'd')};
  const std::string bytes = MacroFileBytes(t);
  ASSERT_EQ(bytes.size(), 1330u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\x00;a", 4));
  EXPECT_EQ(bytes.substr(101, 4), "\x03one");
  EXPECT_EQ(bytes[132], '\0');
  EXPECT_EQ(static_cast<uint8_t>(bytes[1197]), 100);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1197 + 101]), 30);
  const MacroFileResult back = ParseMacroFile(bytes);
  EXPECT_EQ(back.problem, "");
  EXPECT_EQ(back.kept, 10);
  EXPECT_EQ(back.table, t);
  // Keys and descriptions past their limits are cut, never spilled into the next record.
  t[0] = Macro{std::string(120, 'x'), std::string(40, 'y')};
  const MacroFileResult cut = ParseMacroFile(MacroFileBytes(t));
  EXPECT_EQ(cut.table[0].keys, std::string(100, 'x'));
  EXPECT_EQ(cut.table[0].description, std::string(30, 'y'));
  EXPECT_EQ(cut.table[1], Macro{});
}

TEST(MacroFile, AFileThatIsNotWholeKeepsItsCompleteValidRecords) {
  const std::string ten = TenMacros();
  std::string countTooHigh = ten, textsTooLong = ten, lastByteSet = ten;
  countTooHigh[2 * kMacroRecordBytes] = 101;
  textsTooLong[1 * kMacroRecordBytes + 101] = 31;
  textsTooLong[6 * kMacroRecordBytes + 101] = static_cast<char>(255);
  lastByteSet[132] = 'z';
  struct Case {
    const char* name;
    std::string bytes;
    int kept;
    std::string kept_letters;  // the macros kept, by their letter; '.' for one emptied
    const char* problem;
  };
  const Case cases[] = {
      {"whole", ten, 10, "abcdefghij", ""},
      {"empty", "", 0, "..........", "TXQ.MCR damaged, 0 of 10 macros kept: cut short at 0 bytes"},
      {"one byte short", ten.substr(0, 1329), 9, "abcdefghi.",
       "TXQ.MCR damaged, 9 of 10 macros kept: cut short at 1329 bytes"},
      {"five records and a part", ten.substr(0, 700), 5, "abcde.....",
       "TXQ.MCR damaged, 5 of 10 macros kept: cut short at 700 bytes"},
      {"a byte too many", ten + "x", 10, "abcdefghij", "TXQ.MCR damaged, 10 of 10 macros kept: longer than 1330 bytes"},
      {"a key count above 100", countTooHigh, 9, "ab.defghij",
       "TXQ.MCR damaged, 9 of 10 macros kept: macro 3 too long"},
      {"descriptions above 30", textsTooLong, 8, "a.cdef.hij",
       "TXQ.MCR damaged, 8 of 10 macros kept: macros 2, 7 too long"},
      {"short and too long", countTooHigh.substr(0, 500), 2, "ab........",
       "TXQ.MCR damaged, 2 of 10 macros kept: cut short at 500 bytes; macro 3 too long"},
      {"the last byte set", lastByteSet, 10, "abcdefghij", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MacroFileResult r = ParseMacroFile(c.bytes);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.kept, c.kept);
    std::string letters;
    for (const Macro& m : r.table) letters += m.keys.empty() ? '.' : m.keys[0];
    EXPECT_EQ(letters, c.kept_letters);
  }
  // Written back, a record's last byte is 0 again.
  EXPECT_EQ(MacroFileBytes(ParseMacroFile(lastByteSet).table), ten);
}

class MacroFileOnDisk : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    dir_ = fs::temp_directory_path() / ("txq_macro_file_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    gStartup.HomeDir = dir_.string() + "/";
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
    PageTest::TearDown();
  }
  std::string Path() const { return (dir_ / "TXQ.MCR").string(); }
  fs::path dir_;
};

TEST_F(MacroFileOnDisk, WrittenAndReadBackAndWhatCannotBeReadIsTold) {
  // Missing: no macros, nothing to say.
  MacroFileResult r = ReadMacroFile();
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(r.table, MacroTable{});
  MacroTable t;
  t[4] = Macro{"hello", "greeting"};
  std::string error;
  ASSERT_TRUE(WriteMacroFile(t, &error)) << error;
  EXPECT_EQ(MacroFileOnDiskBytes(Path()).size(), 1330u);
  r = ReadMacroFile();
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(r.table, t);

  // A file far too long is read no further than one byte past the records.
  std::ofstream(Path(), std::ios::binary | std::ios::trunc) << TenMacros() << std::string(1 << 20, 'x');
  r = ReadMacroFile();
  EXPECT_EQ(r.problem, "TXQ.MCR damaged, 10 of 10 macros kept: longer than 1330 bytes");
  EXPECT_EQ(r.table[9].keys, "j");

  struct Case {
    const char* name;
    void (*make)(const std::string& path);
    const char* problem;
  };
  const Case cases[] = {
      {"a directory", [](const std::string& p) { fs::create_directory(p); },
       "TXQ.MCR cannot be read (Is a directory): no macros"},
      // A FIFO with no one writing would keep the start waiting.
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "TXQ.MCR cannot be read (not a regular file): no macros"},
      {"a dangling link", [](const std::string& p) { fs::create_symlink("/nonexistent/txq/TXQ.MCR", p); }, ""},
      {"a link loop", [](const std::string& p) { fs::create_symlink(p, p); },
       "TXQ.MCR cannot be read (Too many levels of symbolic links): no macros"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Path());
    c.make(Path());
    r = ReadMacroFile();
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.table, MacroTable{});
  }
  if (geteuid() != 0) {  // root reads whatever the permissions say
    fs::remove_all(Path());
    ASSERT_TRUE(WriteMacroFile(t, &error)) << error;
    fs::permissions(Path(), fs::perms::none);
    EXPECT_EQ(ReadMacroFile().problem, "TXQ.MCR cannot be read (Permission denied): no macros");
  }
}

TEST_F(MacroFileOnDisk, AFailedWriteSaysWhy) {
  fs::create_directory(Path());  // nothing can replace a directory
  std::string error;
  EXPECT_FALSE(WriteMacroFile(MacroTable{}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(Path()));
}

TEST(MacroRecording, KeysAreStoredAsThePcKeyBytes) {
  std::string keys;
  EXPECT_TRUE(RecordMacroKey(keys, 256 + scan::F1, false));
  EXPECT_TRUE(RecordMacroKey(keys, 'a', false));
  EXPECT_TRUE(RecordMacroKey(keys, ' ', true));  // the solid space
  EXPECT_TRUE(RecordMacroKey(keys, ' ', false));
  EXPECT_EQ(keys, std::string("\0;a\xFF ", 5));
  EXPECT_EQ(MacroKeyCount(keys), 4);
  EXPECT_TRUE(EndsRecording(10));
  EXPECT_FALSE(EndsRecording(13));
  EXPECT_TRUE(TakesBack(8, true));
  EXPECT_TRUE(TakesBack(256 + scan::AltBackspace, false));
  EXPECT_FALSE(TakesBack(8, false));
}

// The whole editor with TXQ.MCR in its home.
void PutMacroFile(const EditorHarness& ed, const std::string& bytes) {
  std::ofstream(ed.home() + "/TXQ.MCR", std::ios::binary) << bytes;
}

TEST(MacrosInTheEditor, ADamagedFileIsToldOnceAndItsWholeRecordsPlay) {
  EditorHarness ed;
  std::string bytes = MacroRecord(2, "hi", 4, "greet");
  bytes += std::string(600, '\0');  // four empty records and a part of the sixth
  PutMacroFile(ed, bytes);
  ed.Start();
  EXPECT_EQ(ed.Trimmed(25), "TXQ.MCR damaged, 5 of 10 macros kept: cut short at 733 bytes");
  ed.Key(scan::CtrlF1);
  EXPECT_EQ(ed.Trimmed(2), "hi");
  EXPECT_EQ(ed.Row(25).find("damaged"), std::string::npos);  // said once: the status line is back
  ed.Key(scan::AltX);
  ed.Keys("n");  // the page is not saved
  ASSERT_TRUE(ed.session().Ended());
  // Nothing changed: the damaged file is left for the user to look at.
  EXPECT_EQ(MacroFileOnDiskBytes(ed.home() + "/TXQ.MCR"), bytes);
}

TEST(MacrosInTheEditor, AnEmptyMacroAndARefusedKeyBeep) {
  EditorHarness ed;
  ed.Start();
  ed.machine().tones.clear();
  ed.Key(scan::CtrlF1 + 9);
  EXPECT_EQ(ed.machine().tones, (std::vector<int>{880, 0}));
  EXPECT_EQ(ed.Trimmed(2), "");
  // A full macro refuses the next key with a beep, and its row stays.
  ed.Key(scan::F6);
  ed.Key(scan::CtrlF1);
  ed.Keys("\r" + std::string(62, 'x'));
  ed.machine().tones.clear();
  ed.Keys("y");
  EXPECT_EQ(ed.machine().tones, (std::vector<int>{880, 0}));
  EXPECT_EQ(ed.Text(6, 21, 63), std::string(62, 'x') + " ");
  ed.Keys("\n");  // Ctrl-Enter still ends a full recording
  ed.Keys("\x1b");
  ed.Key(scan::CtrlF1);
  EXPECT_EQ(ed.Trimmed(2), std::string(62, 'x'));
}

TEST(MacrosInTheEditor, PlayingWaitsUntilCtrlIsReleasedWhereReleasesAreSeen) {
  EditorHarness ed;
  PutMacroFile(ed, MacroRecord(2, "ab", 0, "") + std::string(9 * kMacroRecordBytes, '\0'));
  ed.Start();
  // A terminal that reports the keys held (kitty): Ctrl stays down after Ctrl-F1.
  ed.machine().Hold(kCtrl);
  ed.Key(scan::CtrlF1, kCtrl);
  EXPECT_EQ(ed.Trimmed(2), "");
  ed.machine().Hold(0);
  ed.session().WaitUntilWaiting();
  EXPECT_EQ(ed.Trimmed(2), "ab");
}

TEST(MacrosInTheEditor, AMacroThatPlaysItselfStopsAfterTenRounds) {
  EditorHarness ed;
  ed.Start();
  ed.Key(scan::F6);
  ed.Key(scan::CtrlF1);
  ed.Keys("\rx");
  ed.Key(scan::CtrlF1);  // recorded, not played
  ed.Keys("\n\x1b");
  ed.machine().tones.clear();
  ed.Key(scan::CtrlF1);
  EXPECT_EQ(ed.Trimmed(2), std::string(10, 'x'));
  EXPECT_EQ(ed.machine().tones, (std::vector<int>{880, 0}));
  // A key typed in between starts the count again.
  ed.Keys("-");
  ed.Key(scan::CtrlF1);
  EXPECT_EQ(ed.Trimmed(2), std::string(10, 'x') + "-" + std::string(10, 'x'));
}

TEST(MacrosInTheEditor, ARecordedMacroIsWrittenAtTheEndAndAFailureIsTold) {
  EditorHarness ed;
  ed.Start();
  ed.Key(scan::F6);
  ed.Key(scan::CtrlF1 + 1);
  ed.Keys("two\rab\n\x1b");
  // The home's TXQ.MCR cannot be replaced: a directory took its place.
  fs::create_directory(ed.home() + "/TXQ.MCR");
  ed.Key(scan::AltX);
  ASSERT_FALSE(ed.session().Ended());
  EXPECT_EQ(ed.Text(1, 25, 35), "Could not save the macros TXQ.MCR: ");
  ed.Keys(" ");
  ASSERT_TRUE(ed.session().Ended());
  EXPECT_EQ(ed.Finish(), 0);
  fs::remove(ed.home() + "/TXQ.MCR");
}

TEST(MacrosInTheEditor, TheMacrosComeBackAtTheNextStart) {
  std::string home;
  {
    EditorHarness ed;
    ed.Start();
    ed.Key(scan::F6);
    ed.Key(scan::CtrlF1 + 1);
    ed.Keys("two\rab\n\x1b");
    ed.Key(scan::AltX);
    ASSERT_TRUE(ed.session().Ended());
    const MacroFileResult r = ParseMacroFile(MacroFileOnDiskBytes(ed.home() + "/TXQ.MCR"));
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.table[1], (Macro{"ab", "two"}));
    home = MacroFileOnDiskBytes(ed.home() + "/TXQ.MCR");
  }
  EditorHarness ed;
  PutMacroFile(ed, home);
  ed.Start();
  ed.Key(scan::CtrlF1 + 1);
  EXPECT_EQ(ed.Trimmed(2), "ab");
  ed.Key(scan::F6);
  EXPECT_EQ(ed.Text(5, 5, 12), " C-F 2: two ");
}

}  // namespace

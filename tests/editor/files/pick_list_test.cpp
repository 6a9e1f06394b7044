// The pick list: which entry a new file replaces with duplicates on and off,
// the tenth file, and the "Pick File" popup.
#include "editor/files/pick_list.h"

#include <gtest/gtest.h>

#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "common/home_dir.h"
#include "tests/formats/file_dialog_support.h"

namespace {

FileInfo PickLoaded(const std::string& name, const std::string& ext, const std::string& dir = "/art/") {
  FileInfo f = FileInfoDefaults();
  f.Dir = dir;
  f.Name = name;
  f.LastExt = ext;  // as a reader leaves it
  f.AnsiExt = ext;
  return f;
}

std::string Slots() {
  std::string out;
  for (const FileInfo& f : gPickList.PickList) {
    if (!out.empty()) out += ' ';
    out += f.Name.empty() ? "-" : f.Name + "." + f.LastExt;
  }
  return out;
}

class AddToPickListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gEditor = EditorState{};
    gEditor.LOADMODE = 3;
    ClearPickList();
  }
};

TEST_F(AddToPickListTest, WhichEntryANewFileReplaces) {
  struct Case {
    const char* name;
    bool duplicates;
    std::vector<std::pair<std::string, std::string>> files;  // added in this order
    const char* slots;
  };
  const Case cases[] = {
      {"the newest is slot 1", true, {{"A", "ANS"}, {"B", "ANS"}}, "B.ANS A.ANS - - - - - - -"},
      {"duplicates on: two extensions are two entries", true, {{"PIC", "ANS"}, {"PIC", "ASC"}},
       "PIC.ASC PIC.ANS - - - - - - -"},
      {"duplicates off: the newer replaces the older", false, {{"PIC", "ANS"}, {"PIC", "ASC"}},
       "PIC.ASC - - - - - - - -"},
      {"the same file again moves to the top", true, {{"A", "ANS"}, {"B", "ANS"}, {"C", "ANS"}, {"A", "ANS"}},
       "A.ANS C.ANS B.ANS - - - - - -"},
      {"names keep their case", true, {{"pic", "ans"}, {"PIC", "ans"}}, "PIC.ans pic.ans - - - - - - -"},
      {"NONAME is not taken", true, {{"A", "ANS"}, {"NONAME", "ANS"}}, "A.ANS - - - - - - - -"},
  };
  for (const Case& c : cases) {
    ClearPickList();
    gEditor.DUPLICATEFILENAMESINPICKLIST = c.duplicates;
    for (const auto& [name, ext] : c.files) AddToPickList(PickLoaded(name, ext));
    EXPECT_EQ(Slots(), c.slots) << c.name;
  }
}

TEST_F(AddToPickListTest, ATenthFilePushesTheOldestOut) {
  for (char c = '1'; c <= '9'; ++c) AddToPickList(PickLoaded(std::string(1, c), "ANS"));
  EXPECT_EQ(Slots(), "9.ANS 8.ANS 7.ANS 6.ANS 5.ANS 4.ANS 3.ANS 2.ANS 1.ANS");
  AddToPickList(PickLoaded("X", "ANS"));
  EXPECT_EQ(Slots(), "X.ANS 9.ANS 8.ANS 7.ANS 6.ANS 5.ANS 4.ANS 3.ANS 2.ANS");
  // A file already listed does not push anything out.
  AddToPickList(PickLoaded("5", "ANS"));
  EXPECT_EQ(Slots(), "5.ANS X.ANS 9.ANS 8.ANS 7.ANS 6.ANS 4.ANS 3.ANS 2.ANS");
}

TEST_F(AddToPickListTest, TheLoadModeDecidesWhichExtensionCounts) {
  gEditor.LOADMODE = 0;  // ANSI: the ANSI extension names the file
  FileInfo a = PickLoaded("PIC", "ANS");
  AddToPickList(a);
  FileInfo b = a;
  b.AnsiExt = "TXT";  // another file of the same name
  b.LastExt = "TXT";
  AddToPickList(b);
  EXPECT_EQ(Slots(), "PIC.TXT PIC.ANS - - - - - - -");
}

class PickFileDialogTest : public FileDialogTest {};

TEST_F(PickFileDialogTest, ListsTheFilesAndStartsOnTheOneBefore) {
  FileInfo request;
  bool picked = false;
  const std::string here = dir_;
  Run([&] { picked = PickFileDialog(request); },
      [here] {
        AddToPickList(PickLoaded("OLD", "ASC", "/elsewhere/"));
        AddToPickList(PickLoaded("NEW", "ANS", here));
      });
  // Files in the current directory are shown without it.
  EXPECT_EQ(Text(8, 7, 15), "NEW.ANS        ");
  EXPECT_EQ(Text(8, 8, 18), "/elsewhere/OLD.ASC");
  EXPECT_EQ(Text(8, 9, 15), "-- LOAD FILE --");
  EXPECT_EQ(Text(8, 6, 13), "\xFE Pick File \xFE");
  // The bar is on the second line: the file before the current one.
  EXPECT_EQ(ScreenAttrAt(8, 8), gEditor.SUBMENUHIFG + 16 * gEditor.SUBMENUHIBG);
  Keys("\r");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(picked);
  EXPECT_EQ(request.Name, "OLD");
  EXPECT_EQ(request.Dir, "/elsewhere/");
}

TEST_F(PickFileDialogTest, TheLoadFileLineOpensTheLoadDialog) {
  FileInfo request;
  bool picked = false;
  Run([&] { picked = PickFileDialog(request); },
      [] {
        gEditor.LOADMODE = 0;
        AddToPickList(PickLoaded("ONLY", "ANS"));
      });
  Keys(Ext(scan::Down));  // from ONLY (the only file) to "-- LOAD FILE --"
  Keys("\r");
  EXPECT_EQ(Text(7, 4, 13), "\xFE Load File \xFE");
  Keys("pic\r");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(picked);
  EXPECT_EQ(request.Name, "pic");
  EXPECT_EQ(request.Dir, dir_);
}

TEST_F(PickFileDialogTest, EscCancels) {
  FileInfo request;
  bool picked = true;
  Run([&] { picked = PickFileDialog(request); });
  EXPECT_EQ(Text(8, 7, 15), "-- LOAD FILE --");  // an empty list offers only the load dialog
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(picked);
}

}  // namespace

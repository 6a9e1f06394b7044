// The pick list at the end of the editor: written to TXQ.PCK when
// SAVEPICKLIST is on, left alone when it is off, and a failure to write it
// reported without keeping the editor from ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "editor/files/pick_list.h"
#include "tests/support/editor_harness.h"

namespace {

namespace fs = std::filesystem;

void OneFileInTheList(bool save) {
  gEditor.SAVEPICKLIST = save;
  ClearPickList();
  FileInfo f = FileInfoDefaults();
  f.Dir = "/art/";
  f.Name = "logo";
  f.LastExt = "ans";
  AddToPickList(f);
}

TEST(PickListAtShutdown, IsWrittenWhenSavePickListIsOn) {
  EditorHarness ed;
  ed.Start({}, [] { OneFileInTheList(true); });
  ed.Key(scan::AltX);
  ASSERT_TRUE(ed.session().Ended());
  EXPECT_EQ(ed.Finish(), 0);
  std::ifstream in(ed.home() + "/TXQ.PCK", std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_EQ(bytes.size(), kPickListFileSize);
  const FileInfo first = DecodeFileInfo(reinterpret_cast<const uint8_t*>(bytes.data()));
  EXPECT_EQ(first.Dir + first.Name + "." + first.LastExt, "/art/logo.ans");
}

TEST(PickListAtShutdown, IsNotWrittenWhenSavePickListIsOff) {
  EditorHarness ed;
  ed.Start({}, [] { OneFileInTheList(false); });
  ed.Key(scan::AltX);
  ASSERT_TRUE(ed.session().Ended());
  EXPECT_FALSE(fs::exists(ed.home() + "/TXQ.PCK"));
}

TEST(PickListAtShutdown, AFailureIsReportedAndTheEditorStillEnds) {
  EditorHarness ed;
  fs::create_directory(ed.home() + "/TXQ.PCK");  // nothing can replace a directory
  ed.Start({}, [] { OneFileInTheList(true); });
  ed.Key(scan::AltX);
  ASSERT_FALSE(ed.session().Ended());
  EXPECT_EQ(ed.Text(1, 25, 38), "Could not save the pick list TXQ.PCK: ");
  ed.Keys(" ");
  ASSERT_TRUE(ed.session().Ended());
  EXPECT_EQ(ed.Finish(), 0);
  EXPECT_TRUE(fs::is_directory(ed.home() + "/TXQ.PCK"));
}

}  // namespace

// FILE "Change dir": the current directory changes to the one typed; one that
// does not exist is reported, and Esc changes nothing.
#include "editor/files/change_directory.h"

#include <gtest/gtest.h>

#include "common/home_dir.h"
#include "tests/formats/file_dialog_support.h"

namespace {

class ChangeDirectoryTest : public FileDialogTest {};

TEST_F(ChangeDirectoryTest, ChangesToTheTypedDirectory) {
  MakeDir("art");
  Run([] { ChangeDirectoryDialog(); });
  EXPECT_EQ(Text(7, 10, 20), "\xFE Change Directory \xFE");
  EXPECT_EQ(Text(7, 11, static_cast<int>(dir_.size()) - 1), dir_.substr(0, dir_.size() - 1));
  Keys(dir_ + "art\r");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(CurrentDirectory(), dir_ + "art/");
}

TEST_F(ChangeDirectoryTest, AnInvalidDirectoryIsReported) {
  Run([] { ChangeDirectoryDialog(); });
  Keys("/no/such/place\r");
  EXPECT_EQ(Text(7, 11, 35), "Invalid directory... Press any key.");
  Keys(" ");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(CurrentDirectory(), dir_);
}

TEST_F(ChangeDirectoryTest, EscChangesNothing) {
  MakeDir("art");
  Run([] { ChangeDirectoryDialog(); });
  Keys("art\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(CurrentDirectory(), dir_);
}

}  // namespace

// "save AAA" in the block list: the marked columns and lines written through
// the format table under the name given in the save options, the page's own
// file record left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "editor/core/page_store.h"
#include "tests/support/editor_harness.h"

namespace fs = std::filesystem;

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BlockSave, WritesTheMarkedRectangleOnly) {
  const std::string dir = (fs::temp_directory_path() / ("txq_block_save_" + std::to_string(::getpid()))).string() + "/";
  fs::create_directories(dir);
  {
    EditorHarness ed;
    ed.Start();
    ed.Keys("abcdef" + Ext(scan::Down) + Ext(scan::Home) + "ghijkl" + Ext(scan::Home) + Ext(scan::Up));
    // Columns 2..4 of the first two lines; Ctrl-A picks "save AAA".
    ed.Keys(Ext(scan::AltK) + Ext(scan::Right) + "b" + Ext(scan::Right) + Ext(scan::Right) + Ext(scan::Down) + "e");
    ed.Keys("\x01");
    ed.Keys(dir + "blk\r" + Ext(scan::PgDn) + "\r");
    ed.Keys(" ");
    const std::string ans = FileText(dir + "blk.ANS");
    EXPECT_NE(ans.find("bcd"), std::string::npos) << ans;
    EXPECT_NE(ans.find("hij"), std::string::npos) << ans;
    EXPECT_EQ(ans.find('a'), std::string::npos) << ans;
    EXPECT_EQ(ans.find('e'), std::string::npos) << ans;
    EXPECT_EQ(gPages.CurrentFile.Name, "NONAME");
  }
  fs::remove_all(dir);
}

}  // namespace

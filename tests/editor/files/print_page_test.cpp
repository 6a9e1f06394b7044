// Printing through lpr: the page text it receives, and a printer that is not
// ready because lpr is missing, fails or hangs. The lpr used is a script of
// the test's own, found first on PATH.
#include "editor/files/print_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/formats/file_dialog_support.h"

namespace {

class PrintTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    MakeDir("bin");
    if (const char* p = std::getenv("PATH")) oldPath_ = p;
    setenv("PATH", (dir_ + "bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    FileDialogTest::TearDown();
  }
  // An lpr that runs this shell script body.
  void FakeLpr(const std::string& body) const {
    const std::string path = dir_ + "bin/lpr";
    WriteWholeFile(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
  }
  std::string oldPath_;
};

TEST_F(PrintTest, LprReceivesTheUsedLinesAsText) {
  FakeLpr("/bin/cat > '" + dir_ + "printed'");
  std::string text;
  PrintResult result;
  Run([&] {
    PutPageCell(1, 1, 1, MakeCell('A', 0x1E));
    PutPageCell(3, 2, 1, MakeCell(0xC4, 0x07));  // a line-drawing character
    ShowPage(1);
    text = PrinterText();
    result = SendToPrinter(text);
  });
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(result.ok) << result.error;
  const std::string line1 = "A" + std::string(79, ' ') + "\n";
  const std::string line2 = "  \u2500" + std::string(77, ' ') + "\n";
  EXPECT_EQ(ReadWholeFile(dir_ + "printed"), line1 + line2);
}

TEST_F(PrintTest, APrinterThatIsNotReadyIsReported) {
  struct Case {
    const char* name;
    std::string script;  // empty: no lpr at all
    const char* error;
  };
  const Case cases[] = {
      {"no lpr", "", "no lpr command was found"},
      {"lpr fails", "echo 'lpr: Error - no default destination available.' >&2; exit 1",
       "lpr: Error - no default destination available."},
      {"lpr fails quietly", "exit 3", "lpr ended with status 3"},
      {"lpr hangs without reading", "exec /bin/sleep 30", "lpr did not finish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove((dir_ + "bin/lpr").c_str());
    if (!c.script.empty()) FakeLpr(c.script);
    // More than a pipe holds, so a printer that does not read would block a plain write.
    const PrintResult result = SendToPrinter(std::string(200000, 'x'), 500);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
  }
}

TEST_F(PrintTest, ThePopupPrintsOnSpaceAndNotOnEsc) {
  FakeLpr("/bin/cat >> '" + dir_ + "printed'");
  auto page = [] {
    PutPageCell(1, 1, 1, MakeCell('P', 0x07));
    ShowPage(1);
  };
  Run([] { PrintPage(); }, page);
  EXPECT_EQ(Text(15, 4, 14), "\xFE PRINT FILE \xFE");
  EXPECT_EQ(Text(15, 6, 32), "Make sure the printer is online!");
  EXPECT_EQ(Text(15, 8, 37), "Press Esc to abort or Space to print.");
  EXPECT_EQ(ScreenAttrAt(15, 6), 0x1F);
  Keys(Ext(scan::F1) + "x");  // only Esc and Space answer
  EXPECT_FALSE(Ended());
  Keys("\x1b");
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(std::filesystem::exists(dir_ + "printed"));

  NewSession();
  Run([] { PrintPage(); }, page);
  Keys(" ");
  ASSERT_TRUE(Ended());
  EXPECT_EQ(ReadWholeFile(dir_ + "printed"), "P" + std::string(79, ' ') + "\n");
  EXPECT_EQ(Text(1, 2, 1), "P");  // the popup has gone
}

TEST_F(PrintTest, ThePopupTellsWhenThePrinterIsNotReady) {
  Run([] { PrintPage(); },
      [] {
        PutPageCell(1, 1, 1, MakeCell('P', 0x07));
        ShowPage(1);
      });
  Keys(" ");
  EXPECT_EQ(Text(1, 25, 58), "Printer not ready: no lpr command was found. Press any key");
  Keys(" ");
  EXPECT_TRUE(Ended());
}

}  // namespace

// The pages of the BBS code list: 42 entries a page, PgDn and PgUp stop at
// the last and the first, and the title counts the pages there are.
#include "editor/bbs/bbs_code_chooser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "config/bbs_code_list.h"
#include "platform/key_codes.h"
#include "tests/support/editor_harness.h"

namespace {

// A list of n codes "@1@" .. described "Entry 1" ..
void StartWithCodes(EditorHarness& ed, int n) {
  std::ofstream list(ed.home() + "/CODES.CFG", std::ios::binary);
  for (int i = 1; i <= n; ++i) list << "'@" << i << "@' \"Entry " << i << "\"\r\n";
  list.close();
  std::ofstream(ed.home() + "/TXQ.CFG", std::ios::binary | std::ios::app) << "BBSCONFIGFILENAME = CODES.CFG\r\n";
  ed.Start();
}

std::string Title(EditorHarness& ed) { return ed.Text(3, 2, 25); }

TEST(BbsCodeChooser, PgDnAndPgUpTurnTheListsPages) {
  EditorHarness ed;
  StartWithCodes(ed, 50);
  ASSERT_EQ(gBbsCodes.BbsCodeList.size(), 50u);
  ed.Keys("x" + Ext(scan::Home));
  ed.Key(scan::AltS);
  EXPECT_EQ(Title(ed), "\xFE BBSCodes   Page (1/2) \xFE");
  EXPECT_EQ(ed.Text(3, 23, 8), "Entry 21");
  EXPECT_EQ(ed.Text(42, 23, 8), "Entry 42");
  ed.Key(scan::PgDn);
  EXPECT_EQ(Title(ed), "\xFE BBSCodes   Page (2/2) \xFE");
  EXPECT_EQ(ed.Text(3, 3, 8), "Entry 43");
  EXPECT_EQ(ed.Text(3, 10, 8), "Entry 50");
  EXPECT_EQ(ed.Text(3, 11, 8), "        ");
  ed.Key(scan::PgDn);  // no page after the last
  EXPECT_EQ(Title(ed), "\xFE BBSCodes   Page (2/2) \xFE");
  // Enter where the page has no entry chooses nothing.
  ed.Keys(Ext(scan::Right) + "\r");
  EXPECT_EQ(Title(ed), "\xFE BBSCodes   Page (2/2) \xFE");
  ed.Key(scan::PgUp);
  ed.Key(scan::PgUp);  // nor one before the first
  EXPECT_EQ(Title(ed), "\xFE BBSCodes   Page (1/2) \xFE");
  ed.Keys(Ext(scan::PgDn) + Ext(scan::Down) + "\r");
  EXPECT_EQ(ed.Trimmed(2), "@44@x");
}

TEST(BbsCodeChooser, FortyTwoEntriesAreOnePage) {
  EditorHarness ed;
  StartWithCodes(ed, 42);
  ed.Key(scan::AltS);
  EXPECT_EQ(Title(ed), "\xFE BBSCodes   Page (1/1) \xFE");
  ed.Key(scan::PgDn);
  EXPECT_EQ(Title(ed), "\xFE BBSCodes   Page (1/1) \xFE");
}

TEST(BbsCodeChooser, WithoutAListTheListIsEmptyAndUnfurlChangesNothing) {
  EditorHarness ed;
  std::ofstream(ed.home() + "/TXQ.CFG", std::ios::binary | std::ios::app) << "BBSCONFIGFILENAME = NOSUCH.CFG\r\n";
  ed.Start();
  EXPECT_EQ(ed.Trimmed(25).find("Press any key"), std::string::npos);  // no message at start-up
  EXPECT_TRUE(gBbsCodes.BbsCodeList.empty());
  ed.Keys("ab" + Ext(scan::Home));
  ed.Key(scan::AltS);
  EXPECT_EQ(Title(ed), "\xFE BBSCodes   Page (1/1) \xFE");
  EXPECT_EQ(ed.Row(3), "\xBA" + std::string(78, ' ') + "\xBA");
  ed.Keys("\r\x1b");
  EXPECT_EQ(ed.Trimmed(2), "ab");
  ed.Key(scan::AltU);
  EXPECT_EQ(ed.Trimmed(2), "ab");
  ed.Keys(" ");
  EXPECT_EQ(ed.Trimmed(2), "ab");
}

TEST(BbsCodeChooser, IdentifyTakesTheFirstCodeThatBeginsTheText) {
  gBbsCodes.BbsCodeList = {{"heading", "", 0, true}, {"long", "@USER@", 0, false}, {"short", "@U", 0, false}};
  EXPECT_EQ(IdentifyBbsCode("@USER@ and more"), 2);
  EXPECT_EQ(IdentifyBbsCode("@UP"), 3);
  EXPECT_EQ(IdentifyBbsCode("@"), 0);  // the code is longer than what is left of the row
  EXPECT_EQ(IdentifyBbsCode("      "), 0);
  ClearBbsCodes();
}

}  // namespace

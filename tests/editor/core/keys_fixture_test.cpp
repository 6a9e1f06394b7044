// Runs every keys-in, screen-out fixture under tests/fixtures/ as a test
// of its own, named after its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tests/support/keys_fixture.h"

namespace fs = std::filesystem;

namespace {

// The fixture directory comes from TXQ_SOURCE_DIR, so the build has to define that macro; the
// fixtures are then found in the source tree whatever the working directory of the test run is.
const fs::path kFixtureDir = fs::path(TXQ_SOURCE_DIR) / "tests" / "fixtures";

// Collects every regular file ending in .txqf below kFixtureDir, at any depth. Each is returned as
// a path relative to that directory with '/' separators, and that string later becomes both the
// test parameter and the test name.
std::vector<std::string> FixtureFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  // The error_code overloads mean a missing or unreadable directory does not throw. The loop stops
  // at the first error and keeps the files already found, and a missing directory gives an empty
  // list.
  for (fs::recursive_directory_iterator it(kFixtureDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".txqf")
      files.push_back(fs::relative(it->path(), kFixtureDir).generic_string());
  // Directory iteration order is unspecified, so sorting keeps the order of the tests and their
  // names the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// The parameter always ends in ".txqf" because FixtureFiles keeps no other files, so cutting 5
// characters drops exactly that. For example, "menus/bar-open.txqf" becomes "menus_bar_open".
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.size() - 5);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class KeysFixtureFile : public ::testing::TestWithParam<std::string> {};

// Each fixture is read whole and parsed. Every parse error is reported at the fixture's own path
// and line, so the failure points into the .txqf file rather than into this source.
TEST_P(KeysFixtureFile, Holds) {
  const std::string path = (kFixtureDir / GetParam()).string();
  // Binary mode stops newline translation, so the parser sees the bytes exactly as they are
  // stored.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "cannot read " << path;
  // The extra parentheses around the first iterator stop this line from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const KeysFixture fixture = ParseKeysFixture(text);
  for (const FixtureFailure& e : fixture.errors) ADD_FAILURE_AT(path.c_str(), e.line) << "cannot read this line: " << e.message;
  // A fixture with any unreadable line is not run at all, so a half-parsed step list cannot add
  // follow-on failures.
  if (!fixture.errors.empty()) return;
  // Each failure returned by RunKeysFixture carries its own fixture line, and all of them are
  // reported, not just the first.
  for (const FixtureFailure& f : RunKeysFixture(fixture)) ADD_FAILURE_AT(path.c_str(), f.line) << f.message;
}

// FixtureFiles runs when the tests are registered, before main, so the fixture set is fixed for
// the whole run.
INSTANTIATE_TEST_SUITE_P(Fixtures, KeysFixtureFile, ::testing::ValuesIn(FixtureFiles()), TestName);
// Lets an empty fixture directory produce no tests without gtest counting the suite as
// uninstantiated.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeysFixtureFile);

// The same fixtures on the window backend: the keys go in as SDL keyboard
// events, and after every keys step the window must show the screen as
// the PNG rendering does.
class KeysFixtureInWindow : public ::testing::TestWithParam<std::string> {};

TEST_P(KeysFixtureInWindow, Holds) {
  // WindowFixturesPossible fills `why`, and because `why` is static it outlives that call and is
  // shared by every instance.
  static std::string why;
  // The static initializer runs once per process, so the window check is made once and then reused
  // by every fixture of this suite.
  static const bool possible = WindowFixturesPossible(&why);
  // When no window can be opened, every instance is skipped rather than failed.
  if (!possible) GTEST_SKIP() << "no window here: " << why;
  const std::string path = (kFixtureDir / GetParam()).string();
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "cannot read " << path;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const KeysFixture fixture = ParseKeysFixture(text);
  if (!fixture.errors.empty()) return;  // reported by the headless run
  // The same parsed fixture now runs with the window display instead of the default one used by
  // the headless test.
  for (const FixtureFailure& f : RunKeysFixture(fixture, FixtureDisplay::Window)) ADD_FAILURE_AT(path.c_str(), f.line) << f.message;
}

// The WindowFixtures prefix keeps these test names apart from the headless Fixtures ones, even
// though both use the same file names.
INSTANTIATE_TEST_SUITE_P(WindowFixtures, KeysFixtureInWindow, ::testing::ValuesIn(FixtureFiles()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeysFixtureInWindow);

// The reader itself: each malformed line is named with its line number.
TEST(KeysFixtureReader, NamesTheLinesItCannotRead) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"keys \"abc", "unclosed quote"},
      {"keys <NoSuchKey>", "unknown key <NoSuchKey>"},
      {"keys abc", "expected \"text\" or <Key>, found 'abc'"},
      {"set NOSUCHSETTING=1", "unknown setting NOSUCHSETTING"},
      {"expect row 2 \"abc\"", "expected expect row Y = \"text\""},
      {"expect cell 81,2 = 'c'", "no such screen column"},
      {"expect cell 3,2 =", "a cell expectation names a character, an attribute or both"},
      {"expect nothing", "unknown expectation 'nothing'"},
      {"type \"x\"", "unknown step 'type'"},
      {"glyph 'A' 2x2 base 0 = \"abc\"", "a glyph has width x height cells"},
      {"glyph 'A' 2x1 base 0 = \"ab\" attr 0F 07 1F", "one attribute for all cells or one for each"},
      {"font margins 1", "expected font margins H V"},
      {"mouse click 3", "expected mouse press|release|drag|click|wheelup|wheeldown X,Y"},
      {"mouse hover 3,4", "unknown mouse action 'hover'"},
      {"mouse click 3,4 sideways", "unknown mouse word 'sideways'"},
      {"resize 80", "expected resize COLUMNS ROWS"},
      {"display size 0 25", "a display has 1..500 columns and rows"},
  };
  for (const Case& c : cases) {
    const KeysFixture f = ParseKeysFixture(std::string("# a comment\n\n") + c.line + "\n");
    // Exactly one error per case shows that a bad line is reported once and does not spread errors
    // into the lines after it.
    ASSERT_EQ(f.errors.size(), 1u) << c.line;
    EXPECT_EQ(f.errors[0].line, 3) << c.line;
    EXPECT_EQ(f.errors[0].message, c.error) << c.line;
  }
}

TEST(KeysFixtureReader, ReadsKeysByTheKeyViewersNames) {
  // The quoted text holds an escaped quote, so it gives three keys: a, " and b. The six named keys
  // bring the total to 9, and the trailing # comment adds nothing.
  const KeysFixture f = ParseKeysFixture("keys \"a\\\"b\" <Left> <alt-i> <Ins> <Enter> <Ctrl-Y> <F10>  # comment\n");
  ASSERT_TRUE(f.errors.empty()) << f.errors[0].message;
  ASSERT_EQ(f.steps.size(), 1u);
  const std::vector<KeyEvent>& k = f.steps[0].keys;
  ASSERT_EQ(k.size(), 9u);
  EXPECT_EQ(k[0].bytes[0], 'a');
  EXPECT_EQ(k[1].bytes[0], '"');
  EXPECT_EQ(k[2].bytes[0], 'b');
  // <Left>, <alt-i> and <Ins> are extended keys of two bytes whose second byte is the scan code.
  // <alt-i> is written in lower case and is still read as scan::AltI.
  const uint8_t scans[] = {scan::Left, scan::AltI, scan::Ins};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(k[3 + i].count, 2);
    EXPECT_EQ(k[3 + i].bytes[1], scans[i]);
  }
  // Enter is the single byte 13, and Ctrl-Y is control code 25, Y being the 25th letter.
  EXPECT_EQ(k[6].bytes[0], 13);
  EXPECT_EQ(k[7].bytes[0], 25);
  EXPECT_EQ(k[8].bytes[1], scan::F10);
}

TEST(KeysFixtureReader, ReadsGlyphsWithOneAttributeOrOneEach) {
  // The first glyph is 3x2, so it needs 3*2 = 6 characters of text and gets no attr. The second is
  // 2x1 with two attributes, one per cell, and the lower-case hex "0e" is accepted.
  const KeysFixture f = ParseKeysFixture("glyph 'A' 3x2 base 1 = \"abcdef\"\nglyph 'b' 2x1 base 0 = \"xy\" attr 1F 0e\n");
  ASSERT_TRUE(f.errors.empty()) << f.errors[0].message;
  ASSERT_EQ(f.steps.size(), 2u);
  EXPECT_EQ(f.steps[0].ch, 'A');
  EXPECT_EQ(f.steps[0].x, 3);
  EXPECT_EQ(f.steps[0].y, 2);
  EXPECT_EQ(f.steps[0].baseline, 1);
  EXPECT_EQ(f.steps[0].text, "abcdef");
  // A glyph without attr gets the single attribute 0x07.
  EXPECT_EQ(f.steps[0].attrs, std::vector<int>{0x07});
  EXPECT_EQ(f.steps[1].attrs, (std::vector<int>{0x1F, 0x0E}));
}

TEST(KeysFixtureReader, ReadsCellsWithCharacterAndAttribute) {
  // The second cell names only an attribute, and the cursor expectation stores its position in the
  // same x and y fields that the other steps use.
  const KeysFixture f = ParseKeysFixture("expect cell 3,2 = 'c' attr 0E\nexpect cell 4,2 = attr 1f\nexpect cursor 4,2\n");
  ASSERT_TRUE(f.errors.empty()) << f.errors[0].message;
  ASSERT_EQ(f.steps.size(), 3u);
  EXPECT_EQ(f.steps[0].ch, 'c');
  EXPECT_EQ(f.steps[0].attr, 0x0E);
  // A ch of -1 marks a cell expectation that names no character.
  EXPECT_EQ(f.steps[1].ch, -1);
  EXPECT_EQ(f.steps[1].attr, 0x1F);
  EXPECT_EQ(f.steps[2].x, 4);
  EXPECT_EQ(f.steps[2].y, 2);
}

}  // namespace

// Splitting typed file names, wildcard masks without regard to case, and the
// masks of the directory browser with the "$$$" stand-in for the picture
// extensions.
#include "editor/files/file_names.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "editor/files/directory_listing.h"

namespace {

// Each case goes through SplitFileName. The directory keeps its trailing slash, so "/tmp/" leaves
// both the name and the extension empty.
TEST(FileNames, SplitsDirectoryNameAndExtension) {
  struct Case {
    const char* text;
    const char* dir;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"PIC", "", "PIC", ""},
      {"pic.ans", "", "pic", "ans"},
      {"/home/u/art/pic.ans", "/home/u/art/", "pic", "ans"},
      {"my.dir/pic", "my.dir/", "pic", ""},         // a dot in a directory is not an extension
      {"old.pic.ans", "", "old.pic", "ans"},         // the last dot starts the extension
      {"sub/.profile", "sub/", ".profile", ""},      // a leading dot belongs to the name
      {"PIC.", "", "PIC", ""},
      {"/tmp/", "/tmp/", "", ""},
      {"*.$$$", "", "*", "$$$"},
  };
  for (const Case& c : cases) {
    const SplitName s = SplitFileName(c.text);
    EXPECT_EQ(s.dir, c.dir) << c.text;
    EXPECT_EQ(s.name, c.name) << c.text;
    EXPECT_EQ(s.ext, c.ext) << c.text;
  }
}

// '*' matches any run of characters, even an empty one, and '?' matches exactly one. "P?C" fails
// on "pc" for that reason. The "[ab]" case shows that brackets are not read as a set of
// characters.
TEST(FileNames, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* mask;
    const char* text;
    bool match;
  };
  const Case cases[] = {
      {"*", "", true},         {"*", "anything", true},  {"PIC", "pic", true},    {"PIC", "pics", false},
      {"P?C", "pac", true},    {"P?C", "pc", false},     {"*S", "pics", true},    {"p*c*s", "PICS", true},
      {"a*b*c", "aXbYbZc", true}, {"a*b*c", "aXbYbZ", false}, {"*.*", "x.y", true}, {"[ab]", "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.mask, c.text), c.match) << c.mask << " vs " << c.text;
}

// NormaliseMask appends ".*" to an empty mask, to a directory ending in '/' and to a name ending
// in '*'. A plain name such as "PIC" or "PIC." stays as typed.
TEST(FileNames, BrowserMasksAreNormalisedAndMatchedAsOnDos) {
  gEditor = EditorState{};
  EXPECT_EQ(NormaliseMask(""), "*.*");
  EXPECT_EQ(NormaliseMask("pics/"), "pics/*.*");
  EXPECT_EQ(NormaliseMask("*"), "*.*");
  EXPECT_EQ(NormaliseMask("/a/pic*"), "/a/pic*.*");
  EXPECT_EQ(NormaliseMask("*.abcdefghij"), "*.abcdefgh");  // an extension holds 8 characters
  EXPECT_EQ(NormaliseMask("PIC"), "PIC");
  EXPECT_EQ(NormaliseMask("PIC."), "PIC.");

  struct Case {
    const char* mask;
    const char* file;
    bool match;
  };
  // "*.*" matches "README" even though it has no dot. "PIC" alone does not match "pic.ans". "$$$"
  // matches any of the picture extensions listed here (ans, asc, avt, xb, bin, Utf8Ans, tnd), but
  // not TXT or a name with no extension.
  const Case cases[] = {
      {"*.*", "README", true},   {"*.*", "pic.ans", true},  {"PIC.*", "pic", true},   {"PIC", "pic.ans", false},
      {"*.ANS", "pic.ans", true}, {"*.ans", "PIC.ANS", true}, {"*.ANS", "pic.ansi", false},
      {"*.$$$", "a.ans", true},  {"*.$$$", "B.ASC", true},   {"*.$$$", "c.avt", true}, {"*.$$$", "C.TXT", false},
      {"*.$$$", "noext", false}, {"P*.$$$", "pic.ans", true}, {"P*.$$$", "art.ans", false},
      {"*.$$$", "a.xb", true},   {"*.$$$", "B.BIN", true},    {"*.$$$", "c.Utf8Ans", true}, {"*.$$$", "d.tnd", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskMatches(c.mask, c.file), c.match) << c.mask << " vs " << c.file;
}

// Only the end of the text is kept. "/a/very/long/path/pic.ans" has 25 characters; cut to 12 it
// becomes "..." plus its last 9, "h/pic.ans".
TEST(FileNames, LongTextsKeepTheirEnd) {
  EXPECT_EQ(ShortenLeft("short", 10), "short");
  EXPECT_EQ(ShortenLeft("/a/very/long/path/pic.ans", 12), "...h/pic.ans");
}

}  // namespace

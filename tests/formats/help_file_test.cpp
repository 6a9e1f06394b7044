// The help file's index: topics found by name whatever the case, their text
// and pages, and files that are short, crowded or cut off read safely.
#include "formats/help_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A topic is byte 1, the name, CR LF, the text, then byte 2 and CR LF. The index records where
// that text starts and how long it is.
std::string Topic(const std::string& name, const std::string& text) { return "\x01" + name + "\r\n" + text + "\x02\r\n"; }

TEST(HelpIndex, TopicsKeepTheirTextStartLengthAndPages) {
  // The junk before the first byte 1 is skipped. Each byte 3 starts a page, so Intro's two of them
  // give 3 pages, while bytes 4 and 5 leave Keys at one page.
  const std::string file = "junk before\r\n" + Topic("Intro", "one\r\n\x03two\r\n\x03three") + Topic("Keys", "a\x04" "b\x05");
  const HelpIndex index = BuildHelpIndex(file);
  ASSERT_EQ(index.topics.size(), 2u);
  const HelpTopic& intro = index.topics[0];
  // Names are kept in upper case, which is what lets the lookup ignore case.
  EXPECT_EQ(intro.name, "INTRO");
  EXPECT_EQ(file.substr(intro.start, intro.length), "one\r\n\x03two\r\n\x03three");
  EXPECT_EQ(intro.pages, 3);
  const HelpTopic& keys = index.topics[1];
  EXPECT_EQ(file.substr(keys.start, keys.length), "a\x04" "b\x05");
  EXPECT_EQ(keys.pages, 1);
}

TEST(HelpIndex, NamesAreFoundWhateverTheirCase) {
  const HelpIndex index = BuildHelpIndex(Topic("Move/CopyBlock", "x") + Topic("MusicEditor", "y"));
  struct Case {
    const char* asked;
    // "Music" is not found, so a prefix of a name does not match, and an empty name matches
    // nothing.
    const char* found;  // null: not there
  } const cases[] = {
      {"move/copyblock", "MOVE/COPYBLOCK"},
      {"MUSICEDITOR", "MUSICEDITOR"},
      {"MusicEditor", "MUSICEDITOR"},
      {"Music", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    const HelpTopic* t = FindHelpTopic(index, c.asked);
    if (c.found == nullptr) {
      EXPECT_EQ(t, nullptr);
    } else {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->name, c.found);
    }
  }
}

TEST(HelpIndex, TheLaterOfTwoTopicsOfTheSameNameWins) {
  const std::string file = Topic("Same", "first") + Topic("SAME", "second");
  const HelpIndex index = BuildHelpIndex(file);
  const HelpTopic* t = FindHelpTopic(index, "same");
  ASSERT_NE(t, nullptr);
  // With two names equal apart from case, the lookup returns the topic read later.
  EXPECT_EQ(file.substr(t->start, t->length), "second");
}

TEST(HelpIndex, NamesAreCutToTwentyCharacters) {
  const HelpIndex index = BuildHelpIndex(Topic("abcdefghijklmnopqrstuvwxyz", "x"));
  ASSERT_EQ(index.topics.size(), 1u);
  // Only the first twenty characters are kept. Asking with the full 26-letter name still finds the
  // topic.
  EXPECT_EQ(index.topics[0].name, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_NE(FindHelpTopic(index, "abcdefghijklmnopqrstuvwxyz"), nullptr);
}

TEST(HelpIndex, TopicsAfterTheTenthAreLeftOut) {
  std::string file;
  for (int i = 1; i <= 12; ++i) file += Topic("T" + std::to_string(i), "text");
  const HelpIndex index = BuildHelpIndex(file);
  // Twelve topics are written, but the assert on T10 fixes the limit at ten. Later topics are
  // neither indexed nor found.
  ASSERT_EQ(index.topics.size(), kHelpTopicLimit);
  EXPECT_EQ(index.topics.back().name, "T10");
  EXPECT_EQ(FindHelpTopic(index, "T11"), nullptr);
}

TEST(HelpIndex, ALongTopicIsCutAndTheNextStillFound) {
  std::string longText(kHelpTextLimit + 500, 'a');
  // The byte 3 lies past kHelpTextLimit, so it is not counted once the text is cut, and Long keeps
  // a single page.
  longText[kHelpTextLimit + 100] = '\x03';  // beyond the cut: no page of its own
  const std::string file = Topic("Long", longText) + Topic("Next", "n");
  const HelpIndex index = BuildHelpIndex(file);
  ASSERT_EQ(index.topics.size(), 2u);
  EXPECT_EQ(index.topics[0].length, kHelpTextLimit);
  EXPECT_EQ(index.topics[0].pages, 1);
  // Reading goes on after the cut text, so the topic that follows is still indexed.
  EXPECT_EQ(index.topics[1].name, "NEXT");
}

TEST(HelpIndex, ShortAndUnfinishedFilesStayInsideTheirBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t topics;
  } const cases[] = {
      {"empty", "", 0},
      {"no topic", "just text\r\n\x02", 0},
      {"start byte alone", "\x01", 1},
      {"name without CR", std::string("\x01Name"), 1},
      {"name without LF", std::string("\x01Name\r"), 1},
      {"text without end", std::string("\x01Name\r\nsome text\x03more"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HelpIndex index = BuildHelpIndex(c.bytes);
    // Every unfinished topic is still indexed, but its start and end must stay within the bytes
    // that were given.
    ASSERT_EQ(index.topics.size(), c.topics);
    for (const HelpTopic& t : index.topics) {
      EXPECT_LE(t.start, c.bytes.size());
      EXPECT_LE(t.start + t.length, c.bytes.size());
    }
  }
  const std::string unfinished = "\x01Name\r\nsome text\x03more";
  const HelpIndex index = BuildHelpIndex(unfinished);
  EXPECT_EQ(index.topics[0].name, "NAME");
  EXPECT_EQ(unfinished.substr(index.topics[0].start, index.topics[0].length), "some text\x03more");
  // With no byte 2, the text runs to the end of the file, and its one byte 3 makes two pages.
  EXPECT_EQ(index.topics[0].pages, 2);
}

}  // namespace

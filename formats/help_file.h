// The help file TXQ.HLP: named topics, each a text of pages. A topic starts
// with byte 1 and its name up to CR LF and ends with byte 2; byte 3 breaks
// pages, 4 and 5 switch to the highlight colours and back, CR and LF move
// to the start of the line and to the next row.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace help {
constexpr char kTopicStart = 1, kTopicEnd = 2, kPageBreak = 3, kHighlight = 4, kNormal = 5;
}  // namespace help

constexpr size_t kHelpTopicLimit = 10;     // topics kept in the index
constexpr size_t kHelpTextLimit = 12000;   // bytes of a topic's text
constexpr size_t kHelpNameLimit = 20;      // characters of a topic name

struct HelpTopic {
  std::string name;   // upper-cased
  size_t start = 0;   // where the text begins in the file
  size_t length = 0;  // bytes of text, up to the byte 2 (cut at kHelpTextLimit)
  int pages = 1;      // 1 + the page breaks in the text
};

struct HelpIndex {
  std::vector<HelpTopic> topics;  // in file order, at most kHelpTopicLimit
};

// The topics of a help file's bytes. Topics after the tenth are left out; a
// topic without its byte 2 runs to the end of the file.
HelpIndex BuildHelpIndex(std::string_view bytes);
// A topic name as the index keeps it: upper-cased, at most kHelpNameLimit characters.
std::string HelpTopicName(std::string_view name);
// The last topic of that name (case does not matter), or null.
const HelpTopic* FindHelpTopic(const HelpIndex& index, std::string_view name);

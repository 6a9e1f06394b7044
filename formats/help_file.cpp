/*
 * Indexes a help file's topics and finds them by name. BuildHelpIndex searches for each
 * topic-start byte, takes the name up to CR, skips the line end, and measures the text up to the
 * topic-end byte while counting page breaks. FindHelpTopic passes the wanted name through
 * HelpTopicName, as indexing did, so lookups ignore case and extra length.
 */
#include "formats/help_file.h"

#include <algorithm>
#include <utility>

namespace {

// Only ASCII letters change; other bytes, including those above 127, are kept as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string HelpTopicName(std::string_view name) {
  std::string out(name.substr(0, kHelpNameLimit));
  for (char& c : out) c = Upper(c);
  return out;
}

HelpIndex BuildHelpIndex(std::string_view bytes) {
  HelpIndex index;
  size_t pos = 0;
  while (index.topics.size() < kHelpTopicLimit) {
    const size_t open = bytes.find(help::kTopicStart, pos);
    if (open == std::string_view::npos) break;
    size_t cr = bytes.find('\r', open + 1);
    if (cr == std::string_view::npos) cr = bytes.size();
    HelpTopic topic;
    topic.name = HelpTopicName(bytes.substr(open + 1, cr - open - 1));
    // The text starts behind the CR LF that ends the name.
    topic.start = cr;
    if (topic.start < bytes.size()) ++topic.start;
    if (topic.start < bytes.size() && bytes[topic.start] == '\n') ++topic.start;
    size_t end = bytes.find(help::kTopicEnd, topic.start);
    if (end == std::string_view::npos) end = bytes.size();
    // A topic of 15000 bytes keeps its first 12000; the page count covers only the kept text.
    topic.length = std::min(end - topic.start, kHelpTextLimit);
    for (char c : bytes.substr(topic.start, topic.length))
      if (c == help::kPageBreak) ++topic.pages;
    index.topics.push_back(std::move(topic));
    // The next search starts at the byte 2, so a byte 1 inside a topic's text never starts another
    // topic.
    pos = end;
  }
  return index;
}

const HelpTopic* FindHelpTopic(const HelpIndex& index, std::string_view name) {
  const std::string wanted = HelpTopicName(name);
  // Searching from the back makes a later topic of the same name win.
  for (auto it = index.topics.rbegin(); it != index.topics.rend(); ++it)
    if (it->name == wanted) return &*it;
  return nullptr;
}

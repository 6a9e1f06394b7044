// Arbitrary bytes as a help file: the index holds at most ten topics, each
// inside the bytes, no longer than a topic may be, with pages counted from
// its own text, and a lookup of every name finds a topic of that name.
#include <cstdlib>
#include <string>

#include "formats/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that reading past the bytes is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const HelpIndex index = BuildHelpIndex(bytes);
  if (index.topics.size() > kHelpTopicLimit) std::abort();
  for (const HelpTopic& t : index.topics) {
    if (t.start > size || t.length > size - t.start || t.length > kHelpTextLimit) std::abort();
    if (t.name.size() > kHelpNameLimit) std::abort();
    int pages = 1;
    for (size_t i = t.start; i < t.start + t.length; ++i)
      if (bytes[i] == '\x03') ++pages;
    if (pages != t.pages) std::abort();
    const HelpTopic* found = FindHelpTopic(index, t.name);
    if (found == nullptr || found->name != t.name) std::abort();
  }
  return 0;
}

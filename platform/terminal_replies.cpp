#include "platform/terminal_replies.h"

void TakeTerminalReplies(std::string* bytes, TerminalReplies* replies) {
  std::string kept;
  size_t i = 0;
  while (i < bytes->size()) {
    if (bytes->compare(i, 3, "\x1b[?") == 0) {
      size_t j = i + 3;
      while (j < bytes->size() && ((*bytes)[j] == ';' || ((*bytes)[j] >= '0' && (*bytes)[j] <= '9'))) ++j;
      if (j < bytes->size() && ((*bytes)[j] == 'u' || (*bytes)[j] == 'c')) {
        if ((*bytes)[j] == 'u')
          replies->kitty = true;
        else
          replies->deviceAttributes = true;
        i = j + 1;
        continue;
      }
    }
    kept.push_back((*bytes)[i++]);
  }
  *bytes = std::move(kept);
}

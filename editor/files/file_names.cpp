/*
 * Splits path texts into directory, name and extension, makes directories absolute against the
 * current directory, matches "*" and "?" masks without regard to case, and shortens long texts
 * from the left. The functions keep no state between calls, so any of them may be called on its
 * own in any order.
 */
#include "editor/files/file_names.h"

#include "common/home_dir.h"
#include "common/text_utils.h"

SplitName SplitFileName(std::string_view text) {
  SplitName out;
  // Searching from the end puts every slash in the directory part, so "a/b/c.ans" gives dir "a/b/"
  // and "/x" gives dir "/".
  const size_t slash = text.rfind('/');
  if (slash != std::string_view::npos) {
    out.dir = std::string(text.substr(0, slash + 1));
    text.remove_prefix(slash + 1);
  }
  const size_t dot = text.rfind('.');
  // Only the last dot counts: "a.tar.gz" gives name "a.tar" and ext "gz". The dot > 0 test keeps a
  // name that starts with its only dot, like ".profile", whole.
  if (dot != std::string_view::npos && dot > 0) {
    out.name = std::string(text.substr(0, dot));
    out.ext = std::string(text.substr(dot + 1));
  } else {
    out.name = std::string(text);
  }
  return out;
}

std::string DirWithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string AbsoluteDir(const std::string& dir) {
  if (!dir.empty() && dir[0] == '/') return DirWithSlash(dir);
  return CurrentDirectory() + DirWithSlash(dir);
}

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool WildcardMatch(std::string_view mask, std::string_view text) {
  // Greedy matching with one backtrack point: the last "*" seen.
  size_t m = 0, t = 0;
  size_t starMask = std::string_view::npos, starText = 0;
  auto same = [](char a, char b) {
    return UpCaseChar(static_cast<uint8_t>(a)) == UpCaseChar(static_cast<uint8_t>(b));
  };
  while (t < text.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starText = t;
    } else if (m < mask.size() && (mask[m] == '?' || same(mask[m], text[t]))) {
      ++m;
      ++t;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::string ShortenLeft(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  // With no room for the dots, only the last width characters are kept. Otherwise "abcdefgh" at
  // width 5 gives "...gh".
  if (width <= 3) return text.substr(text.size() - width);
  return "..." + text.substr(text.size() - (width - 3));
}

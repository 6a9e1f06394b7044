#include "platform/terminal_replies.h"

#include <string_view>
#include <vector>

namespace {

// The numbers of an SGR answer, whether split by ';' or ':' (empty ones as -1).
std::vector<int> Numbers(std::string_view s) {
  std::vector<int> n;
  int value = -1;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (c == ';' || c == ':') {
      n.push_back(value);
      value = -1;
    }
  }
  n.push_back(value);
  return n;
}

// The DECRQSS answer keeps 48;2;1;2;3 (or 48:2::1:2:3, with a colour space
// left empty) when the terminal holds 24-bit colours as they are.
bool KeptDirectColour(std::string_view sgr) {
  std::vector<int> n = Numbers(sgr);
  for (size_t i = 0; i + 4 < n.size(); ++i) {
    if (n[i] != 48 || n[i + 1] != 2) continue;
    size_t j = i + 2;
    if (j + 3 < n.size() && n[j] == -1) ++j;  // the colour space
    if (j + 2 < n.size() && n[j] == 1 && n[j + 1] == 2 && n[j + 2] == 3) return true;
  }
  return false;
}

// The number of a DECSCUSR answer ("2 q"; an empty number is 0); -1 for another answer.
int CursorStyleAnswer(std::string_view answer) {
  if (answer.size() < 2 || answer.substr(answer.size() - 2) != " q" || answer.size() > 5) return -1;
  int n = 0;
  for (char c : answer.substr(0, answer.size() - 2)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A DCS answer's content: "1$r<sgr>m" or "1$r<n> q" (DECRQSS) or
// "1+r<hex>[=<hex>]" (XTGETTCAP).
void NoteDcs(std::string_view body, TerminalReplies* replies) {
  if (body.size() >= 3 && body.substr(1, 2) == "$r") {
    if (body[0] == '1' && KeptDirectColour(body.substr(3))) replies->colours.directColour = true;
    if (body[0] == '1' && CursorStyleAnswer(body.substr(3)) >= 0) replies->cursorStyle = CursorStyleAnswer(body.substr(3));
  } else if (body.size() >= 3 && body.substr(1, 2) == "+r") {
    // RGB or Tc, the two names terminals give 24-bit colour.
    std::string_view name = body.substr(3, body.find('=') == std::string_view::npos ? std::string_view::npos
                                                                                     : body.find('=') - 3);
    if (body[0] == '1' && (name == "524742" || name == "5463")) replies->colours.rgbCapability = true;
  }
}

// A string's end from `from` on: the end of its content and the position
// just after its BEL or ESC \. Found false when the string is not complete
// yet; broken when an ESC that does not end it comes first.
struct StringEnd {
  bool found = false, broken = false;
  size_t bodyEnd = 0, after = 0;
};
StringEnd FindStringEnd(const std::string& s, size_t from) {
  StringEnd e;
  for (size_t i = from; i < s.size(); ++i) {
    if (s[i] == '\a') {
      e.found = true;
      e.bodyEnd = i;
      e.after = i + 1;
      return e;
    }
    if (s[i] != '\x1b') continue;
    if (i + 1 >= s.size()) return e;
    e.found = s[i + 1] == '\\';
    e.broken = !e.found;
    e.bodyEnd = i;
    e.after = i + 2;
    return e;
  }
  return e;
}

}  // namespace

std::string FoundStateQueryBytes() {
  std::string s = "\x1bP$q q\x1b\\\x1b[?";
  s += std::to_string(kMetaSendsEscapeMode);
  s += "$p";
  return s;
}

void TakeTerminalReplies(std::string* bytes, TerminalReplies* replies) {
  std::string kept;
  size_t i = 0;
  const std::string& b = *bytes;
  while (i < b.size()) {
    if (b.compare(i, 3, "\x1b[?") == 0) {
      size_t j = i + 3;
      while (j < b.size() && (b[j] == ';' || (b[j] >= '0' && b[j] <= '9'))) ++j;
      if (j < b.size() && (b[j] == 'u' || b[j] == 'c')) {
        if (b[j] == 'u')
          replies->kitty = true;
        else
          replies->deviceAttributes = true;
        i = j + 1;
        continue;
      }
      if (b.compare(j, 2, "$y") == 0) {
        // DECRPM: CSI ? mode ; value $ y
        std::vector<int> n = Numbers(std::string_view(b).substr(i + 3, j - (i + 3)));
        if (n.size() == 2 && n[0] == kMetaSendsEscapeMode && n[1] >= 0 && n[1] <= 4) replies->metaSendsEscape = n[1];
        i = j + 2;
        continue;
      }
    }
    bool dcs = b.compare(i, 2, "\x1bP") == 0 && i + 2 < b.size() && (b[i + 2] == '0' || b[i + 2] == '1');
    bool osc = b.compare(i, 4, "\x1b]4;") == 0;
    if (dcs || osc) {
      StringEnd end = FindStringEnd(b, i + 2);
      if (!end.found && !end.broken) {
        kept.append(b, i, std::string::npos);  // not complete yet: stays for the next read
        break;
      }
      if (end.found) {
        std::string_view body(b.data() + i + 2, end.bodyEnd - (i + 2));
        if (dcs) NoteDcs(body, replies);
        if (osc) {
          replies->colours.paletteAnswer = true;
          NotePaletteAnswer(body, &replies->palette);
        }
        i = end.after;
        continue;
      }
    }
    kept.push_back(b[i++]);
  }
  *bytes = std::move(kept);
}

#include "config/bbs_code_list.h"

#include <utility>

#include "common/editor_state.h"
#include "common/text_utils.h"
#include "config/config_loader.h"
#include "platform/file_read.h"

BbsCodeState gBbsCodes;

namespace {

// 180 lines of 255 characters with room for comments; anything past it is
// not read (a device that never ends costs no more).
constexpr size_t kListFileLimit = 1u << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What one ordinary token (no quoted text) adds.
std::string TokenText(std::string_view token) {
  if (token.size() == 1) return std::string(token);
  if (token.size() == 2 && token[0] == '^') {
    const uint8_t letter = UpCaseChar(static_cast<uint8_t>(token[1]));
    // ^@ .. ^_ are the control characters 0 .. 31.
    if (letter >= 64 && letter <= 95) return std::string(1, static_cast<char>(letter - 64));
    return {};
  }
  if (token.size() >= 2 && token[0] == '#') {
    unsigned value = 0;
    for (char c : token.substr(1)) {
      if (!IsDigit(c)) return {};
      value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFFFF;
    }
    return std::string(1, static_cast<char>(value & 0xFF));
  }
  return {};
}

// Entry i's description is greater than entry j's, byte for byte.
bool Greater(const BbsCode& a, const BbsCode& b) { return a.description.compare(b.description) > 0; }

}  // namespace

void ClearBbsCodes() { gBbsCodes = BbsCodeState{}; }

std::string BbsCodeFromTokens(std::string_view prefix) {
  std::string code;
  size_t i = 0;
  while (i < prefix.size() && code.size() < kBbsCodeWidth) {
    if (IsBlank(prefix[i])) {
      ++i;
      continue;
    }
    // Text in single quotes may hold blanks; a quote without its partner is
    // an ordinary token (a lone ' stands for itself).
    if (prefix[i] == '\'') {
      const size_t close = prefix.find('\'', i + 1);
      if (close != std::string_view::npos) {
        code += prefix.substr(i + 1, close - i - 1);
        i = close + 1;
        continue;
      }
    }
    size_t end = i;
    while (end < prefix.size() && !IsBlank(prefix[end])) ++end;
    code += TokenText(prefix.substr(i, end - i));
    i = end;
  }
  if (code.size() > kBbsCodeWidth) code.resize(kBbsCodeWidth);
  return code;
}

std::vector<BbsCode> ParseBbsCodes(std::string_view text, bool sort) {
  std::vector<BbsCode> list;
  text = text.substr(0, text.find('\x1A'));
  while (!text.empty() && list.size() < kBbsCodeMax) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A text line holds at most 255 characters; the rest of a longer one is lost.
    line = line.substr(0, kBbsLineWidth);
    const std::string trimmed = TrimText(line);
    if (trimmed.empty() || trimmed[0] == ';') continue;

    const std::string_view l = trimmed;
    const size_t open = l.find('"');
    const std::string_view prefix = l.substr(0, open);
    std::string_view description, rest;
    if (open != std::string_view::npos) {
      const size_t close = l.find('"', open + 1);
      description = l.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
      if (close != std::string_view::npos) rest = l.substr(close + 1);
    }
    const int number = StrToInt(TrimText(rest));

    BbsCode entry;
    entry.description = std::string(description.substr(0, kBbsDescriptionWidth));
    if (UpCaseText(TrimText(prefix)) == "HEADER") {
      // With 1 the heading starts the next column: blank headings fill the
      // rest of this one.
      if (number == 1)
        while (list.size() % kBbsColumnEntries != 0 && list.size() + 1 < kBbsCodeMax)
          list.push_back(BbsCode{{}, {}, 0, true});
      entry.header = true;
    } else {
      entry.code = BbsCodeFromTokens(prefix);
      entry.width = static_cast<uint8_t>(number & 0xFF);
    }
    list.push_back(std::move(entry));
  }
  if (sort) {
    // Each entry with every later one, swapped when out of order: headings
    // are sorted among the codes by their titles.
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j)
        if (Greater(list[i], list[j])) std::swap(list[i], list[j]);
  }
  return list;
}

void LoadBbsCodes() {
  ClearBbsCodes();
  const std::string& name = gEditor.BBSCONFIGFILENAME;
  if (TrimText(name).empty()) return;
  FileRead file;
  std::string error;
  if (!ReadFileContents(ConfigFilePath(name), &file, &error, kListFileLimit)) return;
  gBbsCodes.BbsCodeList = ParseBbsCodes(file.bytes, gEditor.SORTBBSCODES);
}

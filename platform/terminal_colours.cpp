/*
 * Turns the 16 PC colours into terminal SGR parameters and picks the colour mode to use.
 * ChooseTerminalColours checks in a fixed order: TXQ_COLOURS, then the TERMINALCOLOURS setting,
 * then TERM=linux, then COLORTERM, and last the ColourReplies gathered after ColourQueryBytes was
 * sent. ShouldAskAboutColours makes the same environment checks first, so the questions are sent
 * only when the environment leaves the mode open. NotePaletteAnswer keeps the terminal's answered
 * entries in a FoundPalette, which GiveBackPaletteBytes writes back later. AppendSgrColour writes
 * one colour in whichever mode was chosen.
 */
#include "platform/terminal_colours.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/vga_palette.h"

namespace {

struct ModeName {
  TerminalColours mode;
  const char* name;
};
// Both name lookups walk this table and take the first match, so every name here is lower case.
constexpr ModeName kNames[] = {
    {TerminalColours::Ansi16, "16"},
    {TerminalColours::Palette, "palette"},
    {TerminalColours::Colour256, "256"},
    {TerminalColours::TrueColour, "truecolour"},
    {TerminalColours::Linux, "linux"},
};

bool IsTrueColourValue(const char* v) {
  return v && (std::strcmp(v, "truecolor") == 0 || std::strcmp(v, "24bit") == 0);
}

// Only the first five characters are compared, so a TERM such as "linux-16color" counts as the
// console too.
bool IsLinuxTerm(const char* term) { return term && std::strncmp(term, "linux", 5) == 0; }

// Takes i in 16..255. Indexes 232..255 are the grey ramp 8, 18, ... 238. Below that, i=196 gives
// c=180 and levels 5, 0, 0, which is (255, 0, 0).
Rgb Entry256(int i) {
  static constexpr uint8_t kLevels[6] = {0, 95, 135, 175, 215, 255};
  if (i >= 232) {
    auto g = static_cast<uint8_t>(8 + 10 * (i - 232));
    return Rgb{g, g, g};
  }
  int c = i - 16;
  return Rgb{kLevels[c / 36], kLevels[(c / 6) % 6], kLevels[c % 6]};
}

// TERMINALCOLOURS arrives upper-cased, as every setting does.
bool ParseSetting(const std::string& setting, TerminalColours* mode) {
  std::string name = setting;
  // Lower-casing lets "TRUECOLOUR" match the table. "AUTO" becomes "auto", which is not in the
  // table, so it returns false.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ParseTerminalColours(name, mode);
}

void AppendNumber(std::string* out, int n) { out->append(std::to_string(n)); }

}  // namespace

const char* TerminalColoursName(TerminalColours mode) {
  for (const ModeName& m : kNames)
    if (m.mode == mode) return m.name;
  return "?";
}

bool ParseTerminalColours(std::string_view name, TerminalColours* mode) {
  // The two aliases are folded into the table's spelling before the lookup.
  if (name == "truecolor" || name == "24bit") name = "truecolour";
  for (const ModeName& m : kNames) {
    if (name == m.name) {
      *mode = m.mode;
      return true;
    }
  }
  return false;
}

ColourEnvironment CurrentColourEnvironment() {
  return ColourEnvironment{std::getenv("TERM"), std::getenv("COLORTERM"), std::getenv("TXQ_COLOURS"), {}};
}

bool ShouldAskAboutColours(const ColourEnvironment& env) {
  TerminalColours ignored;
  // A TXQ_COLOURS value that does not parse does not stop the questions. An empty setting also
  // fails to parse.
  if (env.choice && ParseTerminalColours(env.choice, &ignored)) return false;
  if (ParseSetting(env.setting, &ignored)) return false;
  // The console shows unknown string sequences as text.
  return !IsLinuxTerm(env.term) && !IsTrueColourValue(env.colorTerm);
}

std::string ColourQueryBytes() {
  // The background is set only to be read back; the SGR reset follows at once.
  return "\x1b[0;48;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m"
         "\x1bP+q524742\x1b\\" +
         PaletteQueryBytes();
}

std::string PaletteQueryBytes() {
  std::string s;
  for (int n = 0; n < 16; ++n) {
    s += "\x1b]4;";
    s += std::to_string(n);
    s += ";?\x1b\\";
  }
  return s;
}

bool NotePaletteAnswer(std::string_view body, FoundPalette* found) {
  constexpr size_t kLongestColour = 40;  // rgb:ffff/ffff/ffff and the like, with room to spare
  if (body.substr(0, 2) != "4;") return false;
  body.remove_prefix(2);
  size_t semicolon = body.find(';');
  // The index must be one or two digits before its semicolon. "4;12;rgb:..." gives 12, while
  // "4;;x" and "4;123;x" are refused.
  if (semicolon == std::string_view::npos || semicolon == 0 || semicolon > 2) return false;
  int n = 0;
  for (char c : body.substr(0, semicolon)) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  std::string_view colour = body.substr(semicolon + 1);
  if (n > 15 || colour.empty() || colour.size() > kLongestColour) return false;
  // Only letters, digits and ":/#." are kept. The stored text therefore holds no escape or
  // terminator when it is written back in OSC 4.
  for (char c : colour)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ':' && c != '/' && c != '#' && c != '.') return false;
  found->entries[static_cast<size_t>(n)] = std::string(colour);
  return true;
}

ColourChoice ChooseTerminalColours(const ColourEnvironment& env, const ColourReplies& replies) {
  std::string note;
  // A value that does not parse leaves a note, and the note is appended to the reason of whichever
  // rule decides later.
  if (env.choice) {
    TerminalColours mode;
    if (ParseTerminalColours(env.choice, &mode))
      return {mode, std::string("chosen by hand: TXQ_COLOURS=") + env.choice};
    note = std::string(" (TXQ_COLOURS=") + env.choice + " is not one of 16, palette, 256, truecolour, linux)";
  }
  // Both "AUTO" and an empty setting fall through to the terminal checks.
  if (!env.setting.empty() && env.setting != "AUTO") {
    TerminalColours mode;
    if (ParseSetting(env.setting, &mode))
      return {mode, "chosen in TXQ.CFG: TERMINALCOLOURS = " + env.setting + note};
    note += " (TERMINALCOLOURS = " + env.setting + " in TXQ.CFG is not one of AUTO, 16, PALETTE, 256, TRUECOLOUR, LINUX)";
  }
  if (IsLinuxTerm(env.term))
    return {TerminalColours::Linux, "TERM=" + std::string(env.term) +
                                        ": the console's own VGA colours, bright backgrounds through blink" + note};
  if (IsTrueColourValue(env.colorTerm))
    return {TerminalColours::TrueColour, std::string("COLORTERM=") + env.colorTerm + note};
  if (replies.directColour)
    return {TerminalColours::TrueColour, "the terminal kept a 24-bit colour (DECRQSS)" + note};
  if (replies.rgbCapability)
    return {TerminalColours::TrueColour, "the terminal says it has RGB (XTGETTCAP)" + note};
  if (replies.paletteAnswer)
    return {TerminalColours::Palette,
            "no 24-bit colour; the terminal's 16 colours are set to the VGA ones until txq ends" + note};
  // The terminal answered but showed no 24-bit colour and no palette, so the 256-colour cube is
  // used.
  if (replies.asked)
    return {TerminalColours::Colour256, "no 24-bit colour and no palette answer: nearest of 256 colours" + note};
  return {TerminalColours::Colour256, "the terminal was not asked: nearest of 256 colours" + note};
}

std::string VgaPaletteBytes() {
  std::string s = "\x1b]4";
  for (int c = 0; c < 16; ++c) {
    // OSC 4 numbers the colours as ANSI does: red is 1, blue 4.
    int ansi = AnsiColourIndex(c) + (c & 8);
    Rgb v = VgaColour(c);
    char entry[32];
    std::snprintf(entry, sizeof entry, ";%d;rgb:%02x/%02x/%02x", ansi, v.r, v.g, v.b);
    s += entry;
  }
  s += "\x1b\\";
  return s;
}

std::string ResetPaletteBytes() { return "\x1b]104\x1b\\"; }

std::string GiveBackPaletteBytes(const FoundPalette& found) {
  std::string set, reset;
  for (size_t n = 0; n < found.entries.size(); ++n) {
    // Answered entries go to set as ";n;colour" and the others go to reset as ";n". For example,
    // with 0 answered and 1 not, the result is OSC 4;0;colour followed by OSC 104;1.
    std::string& to = found.entries[n].empty() ? reset : set;
    to += ';';
    to += std::to_string(n);
    if (!found.entries[n].empty()) {
      to += ';';
      to += found.entries[n];
    }
  }
  // When no entry was answered, one bare OSC 104 resets the whole palette.
  if (set.empty()) return ResetPaletteBytes();
  std::string s = "\x1b]4" + set + "\x1b\\";
  if (!reset.empty()) s += "\x1b]104" + reset + "\x1b\\";
  return s;
}

int Nearest256(int colour) {
  Rgb want = VgaColour(colour);
  int best = 16, bestDistance = 1 << 30;
  // Entries 0..15 are skipped because they are the terminal's own palette. The strict < keeps the
  // lowest index when two entries are equally near.
  for (int i = 16; i < 256; ++i) {
    Rgb e = Entry256(i);
    int dr = e.r - want.r, dg = e.g - want.g, db = e.b - want.b;
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void AppendSgrColour(std::string* out, int colour, bool background, TerminalColours mode) {
  // Only the low four bits are used, so an attribute nibble with more bits set still maps to
  // 0..15.
  colour &= 15;
  switch (mode) {
    case TerminalColours::TrueColour: {
      Rgb c = VgaColour(colour);
      out->append(background ? "48;2;" : "38;2;");
      AppendNumber(out, c.r);
      out->push_back(';');
      AppendNumber(out, c.g);
      out->push_back(';');
      AppendNumber(out, c.b);
      return;
    }
    case TerminalColours::Colour256:
      out->append(background ? "48;5;" : "38;5;");
      AppendNumber(out, Nearest256(colour));
      return;
    case TerminalColours::Linux:
      // A Linux background uses only the 40 range. A bright background depends on the caller
      // adding blink, and foregrounds fall through to 30/90.
      if (background) {
        AppendNumber(out, 40 + AnsiColourIndex(colour));
        return;
      }
      break;
    case TerminalColours::Ansi16:
    case TerminalColours::Palette: break;
  }
  // Ansi16, Palette and Linux foregrounds end here. Bright colours use 90/100, so background 3
  // gives 40 + AnsiColourIndex(3).
  int base = background ? (colour >= 8 ? 100 : 40) : (colour >= 8 ? 90 : 30);
  AppendNumber(out, base + AnsiColourIndex(colour));
}

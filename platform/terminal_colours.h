// How the 16 PC colours reach a terminal, and how the way is chosen: 24-bit
// colour where the terminal takes it, else the terminal's own 16 palette
// entries set to the VGA colours for the session, else the nearest colours
// of the 256-colour cube. The Linux console gets what it can show.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/vga_palette.h"

enum class TerminalColours {
  Ansi16,      // SGR 30-37 / 90-97 and 40-47 / 100-107 in the terminal's own palette
  Palette,     // the same SGRs, with the palette set to the VGA colours (OSC 4)
  Colour256,   // the nearest entry of the 6x6x6 cube and the grey ramp (16-255)
  TrueColour,  // 38;2;R;G;B / 48;2;R;G;B
  Linux,       // the Linux console: bright backgrounds through the blink attribute
};

// "16", "palette", "256", "truecolour", "linux".
const char* TerminalColoursName(TerminalColours mode);
// Reads a name as TerminalColoursName writes it ("truecolor" and "24bit" too);
// false for anything else.
bool ParseTerminalColours(std::string_view name, TerminalColours* mode);

// What the terminal said when asked at start-up.
struct ColourReplies {
  bool asked = false;        // the questions were sent and the terminal answered its DA
  bool directColour = false;  // DECRQSS gave back the 24-bit colour we had set
  bool rgbCapability = false;  // XTGETTCAP says it has RGB (or Tc)
  bool paletteAnswer = false;  // an OSC 4 query was answered
};

struct ColourChoice {
  TerminalColours mode = TerminalColours::Colour256;
  std::string reason;  // one line for the key viewer's report
};

// The environment the choice is made from; null for a variable not set.
struct ColourEnvironment {
  const char* term = nullptr;       // TERM
  const char* colorTerm = nullptr;  // COLORTERM
  const char* choice = nullptr;     // TXQ_COLOURS: the mode chosen by hand
  // TERMINALCOLOURS of TXQ.CFG: a mode by name, or AUTO (or empty) to let
  // the terminal's answers decide. The environment variable comes first.
  std::string setting;
};
ColourEnvironment CurrentColourEnvironment();

// True when the terminal should be asked (with ColourQueryBytes) before the
// choice: nothing in the environment settles it, and the terminal is not one
// that would show the questions as text.
bool ShouldAskAboutColours(const ColourEnvironment& env);
// The questions: a 24-bit background read back with DECRQSS, XTGETTCAP for
// RGB, and the 16 palette entries (PaletteQueryBytes). Put them before the
// DA request that ends the answers.
std::string ColourQueryBytes();
ColourChoice ChooseTerminalColours(const ColourEnvironment& env, const ColourReplies& replies);

// The terminal's own 16 palette entries as it answered the OSC 4 questions
// ("rgb:cdcd/0000/0000"), by ANSI number; empty for an entry not answered.
struct FoundPalette {
  std::array<std::string, 16> entries;
};
// Keeps the colour of an OSC 4 answer ("4;N;COLOUR" without the introducer and
// the terminator) when N is 0..15 and COLOUR is a plain colour name of a
// sensible length, so that writing it back can do no harm. True when kept.
bool NotePaletteAnswer(std::string_view body, FoundPalette* found);
// Asks for palette entries 0..15 (OSC 4 with "?").
std::string PaletteQueryBytes();

// Sets palette entries 0..15 to the VGA colours (OSC 4).
std::string VgaPaletteBytes();
// Gives the terminal its own 16 palette entries back (OSC 104).
std::string ResetPaletteBytes();
// Gives the 16 entries back as they were found: each answered one set to
// its colour (OSC 4), the others reset (OSC 104 with their numbers, or all
// of them when none was answered).
std::string GiveBackPaletteBytes(const FoundPalette& found);

// The entry 16..255 of the 256-colour palette nearest to PC colour 0..15.
int Nearest256(int colour);

// Appends the SGR parameters that select PC colour 0..15 as foreground or
// background in the given mode. In Linux mode a bright background is not
// possible here: the caller adds the blink attribute (SGR 5) for it.
void AppendSgrColour(std::string* out, int colour, bool background, TerminalColours mode);

#include "formats/ansi_encoder.h"

namespace {

struct AttrParts {
  int fore, back;
  bool bold, blink;
};

AttrParts Split(uint8_t a) { return {a & 7, (a >> 4) & 7, (a & 0x08) != 0, (a & 0x80) != 0}; }

std::string CsiNumber(unsigned n, char final) {
  std::string s = "\x1b[";
  s += std::to_string(n);
  s += final;
  return s;
}

}  // namespace

std::string AnsiAttrChange(uint8_t attr, uint8_t& outputAttr) {
  if (attr == outputAttr) return {};
  AttrParts n = Split(attr), c = Split(outputAttr);
  // SGR has no single code to switch bold or blink off, so those need a
  // reset; a reset is also taken when it supplies the new colours itself
  // (foreground 7 or background 0) and nothing bold has to survive it.
  bool reset = (c.bold && !n.bold) || (c.blink && !n.blink) || (n.fore == 7 && !n.bold) || (n.back == 0 && !n.bold);
  bool bold = n.bold && (!c.bold || reset);
  bool blink = n.blink && (!c.blink || reset);
  bool fg = (!reset && n.fore != c.fore) || (reset && n.fore != 7);
  bool bg = (!reset && n.back != c.back) || (reset && n.back != 0);

  std::string s = "\x1b[";
  if (reset) s += "0;";
  if (bold) s += "1;";
  if (blink) s += "5;";
  if (fg) {
    s += '3';
    s += PcToAnsiColour[n.fore];
    s += ';';
  }
  if (bg) {
    s += '4';
    s += PcToAnsiColour[n.back];
    s += ';';
  }
  if (s.back() == ';') s.pop_back();
  s += 'm';
  outputAttr = attr;
  return s;
}

std::string AnsiFullAttr(uint8_t attr) {
  AttrParts a = Split(attr);
  // The reset is left out only when the sequence sets all four parts
  // itself: otherwise a bold or blink state left by earlier output (or the
  // start colours of a reader) would survive into the file's first colours.
  const bool reset = !(a.bold && a.blink && a.fore != 7 && a.back != 0);
  std::string s = "\x1b[";
  if (reset) s += "0;";
  if (a.bold) s += "1;";
  if (a.fore != 7) {
    s += '3';
    s += PcToAnsiColour[a.fore];
    s += ';';
  }
  if (a.back != 0) {
    s += '4';
    s += PcToAnsiColour[a.back];
    s += ';';
  }
  if (a.blink) s += "5;";
  s.back() = 'm';
  return s;
}

std::string AnsiBackOnly(uint8_t colour) {
  std::string s = "\x1b[4";
  s += PcToAnsiColour[colour & 7];
  s += 'm';
  return s;
}

std::string AnsiGoto(uint8_t x, uint8_t y) {
  std::string s = "\x1b[";
  s += std::to_string(y);
  s += ';';
  s += std::to_string(x);
  s += 'H';
  return s;
}

std::string AnsiRight(uint16_t n) { return CsiNumber(n, 'C'); }

std::string AnsiUp(uint16_t n) { return CsiNumber(n, 'A'); }

// What the benchmarks that drive the editor share: one terminal frame
// rendered from the screen memory, and a page filled like screen art.
#pragma once
#include <cstdint>
#include <string>

#include "editor/core/page_store.h"
#include "platform/terminal_renderer.h"

// Renders the screen as it is now into out (cleared first).
inline void Render(TerminalRenderer& r, std::string* out) {
  out->clear();
  RenderFrame(r, CurrentScreenFrame(), out);
  ClearScrollHints();
}

// Every line of the current page holds colour runs and varied characters, as
// screen art has; the page is then shown.
inline void FillPage() {
  Page& p = Current();
  for (int line = 1; line <= p.Lines; ++line)
    for (int x = 1; x <= 80; ++x) {
      const uint8_t attr = static_cast<uint8_t>(((x / 8 + line) % 15 + 1) | (((x / 16 + line) % 8) << 4));
      PutPageCell(x, line, gPages.CurrentPage, MakeCell(static_cast<uint8_t>(176 + (x * 7 + line * 3) % 48), attr));
    }
  ShowPage(gPages.CurrentPage);
}

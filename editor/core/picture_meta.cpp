/*
 * Reads the current page's SAUCE record for the iCE and nine-pixel modes, passes them to the
 * machine, and builds new records dated today.
 */
#include "editor/core/picture_meta.h"

#include <ctime>

#include "editor/core/page_store.h"
#include "platform/machine.h"

bool PageIceColours() {
  // An absent record counts as off, whatever its flags hold.
  const SauceRecord& r = gPages.CurrentMeta.Sauce;
  return r.present && r.IceColours();
}

int BackgroundCount() { return PageIceColours() ? 16 : 8; }

void SyncIceColours() {
  gMachine.iceColours = PageIceColours();
  const SauceRecord& r = gPages.CurrentMeta.Sauce;
  gMachine.nineDotCells = r.present && r.NinePixelCells();
}

std::string SauceDateToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  // Eight digits and the terminator fit easily in the 16-byte buffer.
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return text;
}

SauceRecord NewSauceRecord() {
  SauceRecord r;
  r.present = true;
  r.date = SauceDateToday();
  return r;
}

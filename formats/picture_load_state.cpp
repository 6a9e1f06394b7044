#include "formats/picture_load_state.h"

#include "core/page_store.h"
#include "core/picture_meta.h"
#include "formats/buffered_file.h"
#include "formats/sauce_record.h"

PictureLoadState gPictureLoad;

void ResetPictureLoad() { gPictureLoad = PictureLoadState{}; }

int LoadLineLimit() { return gPictureLoad.growthRefused ? Current().Lines : kMaxPageLines; }

bool ReachLoadLine(int line) {
  if (line <= Current().Lines) return true;
  if (line <= LoadLineLimit()) {
    if (GrowPage(gPages.CurrentPage, line)) return true;
    gPictureLoad.growthRefused = true;
  }
  gPictureLoad.cut = true;
  return false;
}

int WideColumns(const SauceRecord& record) {
  if (!record.present || record.dataType != 1) return 0;
  // The character file types whose TInfo1 is a width in characters.
  switch (record.fileType) {
    case kSauceTypeAscii:
    case kSauceTypeAnsi:
    case kSauceTypeAnsimation:
    case 4:  // PCBoard
    case kSauceTypeAvatar:
    case 8:  // TundraDraw
      return record.tinfo1 > 80 ? record.tinfo1 : 0;
    default:
      return 0;
  }
}

void AdoptLoadedPicture(const std::string& path) {
  PictureMeta meta;
  meta.Sauce = gBufferedFile.sauce;
  if (gPictureLoad.iceFromStream) {
    // The mode is kept in the record; a file without one gets a fresh one.
    if (!meta.Sauce.present) meta.Sauce = NewSauceRecord();
    meta.Sauce.flags |= kSauceFlagIceColours;
  }
  if (gPictureLoad.cut) meta.CutFrom = path;
  meta.WideColumns = WideColumns(meta.Sauce);
  if (meta.WideColumns > 0) meta.WideFrom = path;
  gPages.CurrentMeta = meta;
  SyncIceColours();
}

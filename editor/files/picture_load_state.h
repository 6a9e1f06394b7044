// What becomes of a picture target after a load: the record the file
// carried and what the read found become a page's PictureMeta, and the
// cells, blank colours, file options, write order and tune become the
// editor's.
#pragma once
#include <string>

#include "common/file_info.h"
#include "editor/core/picture_meta.h"
#include "formats/picture_target.h"

// The settings the editor's readers go by.
ReadOptions EditorReadOptions();

// A target for a load into the current page: its lines, blank in the blank
// colours, with CurrentFile's clear-screen mode and line ends to start
// from, growing along with the page while the memory check allows it.
void StartPageTarget(PictureTarget& target);

// The record the picture had and what the read found: the iCE mode the
// stream switched on, and path (empty: none) as the file a save over it
// must warn about when the read was cut or the record declares it wider.
PictureMeta LoadedMeta(const PictureTarget& target, const std::string& path);

// The target's cells become the current page's, its blank colours the
// editor's, its clear-screen mode and line ends CurrentFile's, its write
// order is added to the editor's, and with music the tune becomes the
// editor's. The status row shows [ANIMATED] and [MUSIC] when the file
// placed the cursor or had music.
void AdoptTarget(const PictureTarget& target, bool music);

// After the read: LoadedMeta becomes the current page's, with its iCE mode.
void AdoptLoadedPicture(const PictureTarget& target, const std::string& path);

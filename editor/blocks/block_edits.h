// The block commands that change the block's screen cells in one pass:
// mirroring, shading, case and intensity.
#pragma once
#include <cstdint>

#include "editor/core/last_block.h"

enum class MirrorKind { Vertical, Horizontal, Turn180 };

// Every cell of the rectangle takes its mirror cell's attribute and its
// character through the mirror tables.
void MirrorBlock(const BlockRect& rect, MirrorKind kind);
// The shadow of the block d columns (+2 or -2) to the side and one row down,
// in the shadow attribute, characters kept. A plain rectangle only when the
// shadow fits; true when it was drawn that way (a change to count).
bool ShadeBlock(const BlockRect& rect, int d, uint8_t shadowAttr);
// 'U' upper case, 'L' lower case, 'I' inverted case.
void ChangeBlockCase(const BlockRect& rect, char mode);
// Every attribute of the block with the intensity bit set (hi) or cleared.
void SetBlockIntensity(const BlockRect& rect, bool hi);

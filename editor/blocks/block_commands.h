// The commands of the block list, each on the marked block (rect, with the
// region mask); the list's slots 6 and 4 are still on the screen for the
// commands that show an option popup first, which restore them themselves.
#pragma once
#include "editor/core/last_block.h"

// Restores and releases slot 6 (the list) and slot 4 (the highlight).
void CloseBlockList();
// True when the block is an ellipse or a polygon.
bool ShapedBlock();

void MoveBlock(const BlockRect& r);
void CopyBlock(const BlockRect& r);
void FillBlock(const BlockRect& r);
void AdjustBlock(const BlockRect& r);
void MirrorBlockCommand(const BlockRect& r);
void CaseBlock(const BlockRect& r);
void IntensityBlock(const BlockRect& r);
void BoxBlock(const BlockRect& r);
void ShadeBlockCommand(const BlockRect& r);
void ExchangeAttrBlock(const BlockRect& r, int startX, int startY);
// Replaces one character by another in columns x1..x2 of page lines l1..l2.
void ExchangeChar(int x1, int x2, int l1, int l2, bool useRegion);
void ViewScreen();

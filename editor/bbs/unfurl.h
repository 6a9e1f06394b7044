// Alt-U, unfurl BBS codes: a preview of the page as a board shows it, every
// code with a known width replaced by a run of X as wide as the board's text.
// The page and its change counter stay as they are.
#pragma once
#include <vector>

#include "config/bbs_code_list.h"
#include "platform/cell.h"

// Unfurls one row of 80 cells in place. From column 1 on, the first entry
// (not a heading, width above 0) whose whole code stands at a column gives
// way to width X's in the attribute of its first cell, and the rest of the
// row follows the run: pushed right (cells past column 80 are lost) or
// pulled left (blank fills the end). A run that does not fit shows to the
// row's end in the inverted attribute. Returns how many did not fit.
int UnfurlRow(Cell* row, const std::vector<BbsCode>& list, Cell blank);

// Shows the preview of the viewport until a key, then puts it back.
bool UnfurlBbsCodes();

// The frames of the FRAME/FILL menu and Alt-O: around the viewport, around
// the text in it and on a marked rectangle, in the line style of the
// current character set and the drawing colours.
#pragma once
#include <optional>

struct FrameRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const FrameRect&) const = default;
};

// A text character: codes 33..172.
inline bool IsFrameTextChar(int ch) { return ch >= 33 && ch <= 172; }

// The columns and rows of the viewport that hold text characters; nothing
// when the viewport holds none.
std::optional<FrameRect> TextBounds();
// The frame FrameText draws around that text: one blank column on each
// side and the rows above and below it; nothing when the text comes too
// close to an edge of the viewport for it.
std::optional<FrameRect> TextFrame(const FrameRect& text);

bool FrameScreen();
bool FrameText();
// Alt-O: marks a plain rectangle and frames it; the cursor ends on its
// bottom-right corner. False after Esc in marking.
bool FrameBlock();

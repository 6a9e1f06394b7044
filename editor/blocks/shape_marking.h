// Marking an ellipse from its centre or a polygon from its corners into the
// block mask, and the line, crossing and parity steps they are built from.
#pragma once

// The ellipse around the centre through the corner (cornerX, cornerY) of its
// bounding box, in a mask of that box (clamped to the viewport). outline:
// only the rim is highlighted and its box saved in slot 6 first (a preview);
// filled: the inside too, with the bits set.
void EllipseRegion(int cx, int cy, int cornerX, int cornerY, bool filled);
// Marks the cells a straight line passes; cells already in the mask are not
// toggled back.
void RegionLine(int x1, int y1, int x2, int y2, bool set);
// Toggles the bit where the edge crosses each row, its lower end excluded.
void EdgeCrossings(int xa, int ya, int xb, int yb);
// Fills each row of the mask from every set bit to the next one.
void ParityFill();
// The interactive modes; true when a shape (possibly empty) was built.
bool CircleMode();
bool PolyMode();

constexpr int kMaxPolyCorners = 29;

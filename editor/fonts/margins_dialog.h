// The small dialog that edits the font's two margins: the columns between
// two large letters and the rows between two lines of them.
#pragma once

// Edits the two margins in turn until Esc; a value changed and confirmed
// with Enter is stored and marks the font as changed.
void MarginsDialog();

// Reads an Avatar file into a picture target: the control codes the writer
// makes and the cursor moves, and, as for ANSI files, what the file says
// about clearing the screen, the line ends after the picture, animation and
// the order in which it writes the cells.
#pragma once
#include "formats/byte_source.h"
#include "formats/picture_target.h"

// Reads every byte of in into target, starting in its blank colours. The
// target keeps the clear-screen mode, the line ends after the picture, the
// blank colours a clear-screen code sets and the write order.
PictureRead ReadAvatar(ByteSource& in, PictureTarget& target, const ReadOptions& options);

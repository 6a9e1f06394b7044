// ANSI files with UTF-8 text, as terminals show them and today's terminal
// drawing programs write them: the ANSI reader behind a UTF-8 decoder, and
// the ANSI writer's bytes with their text encoded as UTF-8 (the characters
// below 32 as their glyphs, which terminals would take as controls). Terminals show a
// record as text, so none is written unless utf8Record asks for it; iCE
// colours are then switched on in the stream (ESC[?33h) instead.
#pragma once
#include <cstddef>

#include "formats/byte_sink.h"
#include "formats/byte_source.h"
#include "formats/picture_target.h"
#include "formats/picture_write.h"

// As ReadAnsi; characters code page 437 lacks are counted in unmappedChars.
PictureRead ReadUtf8Ansi(ByteSource& in, PictureTarget& target, const ReadOptions& options);

size_t WriteUtf8Ansi(const PictureArea& area, const WriteOptions& options, ByteSink& out);

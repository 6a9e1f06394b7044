// The prompts of the block commands on the status row.
#pragma once
#include <cstdint>
#include <string_view>

uint8_t BlockStatusAttr();
// Clears the status row from column x and writes text there in the status colours.
void WriteBlockStatus(int x, std::string_view text);
// Gives the capital letters from column `from` to the end of the status row
// colour 13, which marks the command letters; from = 0: none.
void MarkCommandLetters(int from);
// The whole status row cleared, text from column x, letters marked from `from`.
void WriteShapePrompt(int x, std::string_view text, int from);

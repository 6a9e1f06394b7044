// The status row at the bottom of the screen: cursor position, page, mode
// indicators, the drawing colours, the file name, the character under the
// cursor, the product text and the clock.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view kProductText = "TXQ v";
inline constexpr std::string_view kVersionText = "1.22";

// The full status line ("iCE" after the file name for a page in iCE mode);
// it also brings the screen's iCE mode in line with the current page.
void StatusLine();
// "X:nn Y:nnn " at the start of the status row; cursor position and shape kept.
void ShowPosition();
// Status colours, cursor to the start of the status row, the row cleared.
void ClearStatusRow();
// A message alone on the status row in the status colours (blue kept out of
// the blink bit), cut at the right edge; the console's colours and cursor are
// left as they were.
void ShowStatusMessage(std::string_view text);
// The status colours as one attribute.
uint8_t StatusAttr();
// Writes text on the status row from column x in attr, cut at column 80;
// returns the column after it. The modes' own status lines are made of these.
int PutStatusText(int x, std::string_view text, uint8_t attr);
// The cursor shape of the editor's insert or overwrite mode.
void SetInsertModeCursor();
// The file name as the status line shows it, at most maxWidth characters.
std::string StatusFileName(int maxWidth);

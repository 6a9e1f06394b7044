#include "common/text_output.h"

#include "platform/console.h"

void WriteAt(int x, int y, std::string_view text) {
  GotoXY(x, y);
  WriteStr(text.substr(0, 255));
}

void WriteCentred(std::string_view text) {
  int width = gConsole.winRight - gConsole.winLeft + 1;
  // Integer division truncates towards zero, as the column rule expects.
  int column = (width - 1 - static_cast<int>(text.size())) / 2 + 1;
  GotoXY(column, WhereY());
  WriteStr(text);
}

void WriteCentredLine(std::string_view text) {
  WriteCentred(text);
  WriteLn();
}

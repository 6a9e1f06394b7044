// FILE "prInt file": the page's text to the printer through the system's
// print command, lpr.
#pragma once
#include <string>

struct PrintResult {
  bool ok = true;
  std::string error;  // why the printer is not ready
};

// The text of page lines 1..LastUsedLine of the current page (after the view
// is stored): 80 characters each, trailing blanks kept, colours dropped, as
// UTF-8, each line ended by a line feed. Empty for an empty page.
std::string PrinterText();
// Hands text to lpr, started without a shell, and waits for it. Not ready
// when no lpr is found on PATH, when it reports a failure, or when it does
// not finish within timeoutMs.
PrintResult SendToPrinter(const std::string& text, int timeoutMs = 30000);
// The "PRINT FILE" popup: Space prints, Esc does nothing. A printer that is
// not ready is reported on the status row; the editor goes on.
void PrintPage();

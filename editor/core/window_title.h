// The title a window shows for the editor: the current page's file name
// with its changed mark, as the status line shows them.
#pragma once
#include <string>

// "*PIC.ANS - txq" for a changed page, "PIC.ANS - txq" otherwise; "txq"
// before there is a page.
std::string WindowTitleText();
// Hands the title to the machine (a terminal ignores it).
void SyncWindowTitle();

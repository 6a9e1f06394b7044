// Alt-S and MODES/BBSCodes: the code that begins under the cursor is named
// on the status row; anywhere else the list of codes opens, and the code
// chosen with Enter is typed at the cursor.
#pragma once
#include <string>

// The first entry whose code begins the text (headings and empty codes never
// match); 0 when none does. Entries are numbered from 1.
int IdentifyBbsCode(const std::string& text);
bool BbsCodesCommand();

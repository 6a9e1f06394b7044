// FILE "Change dir": the "Change Directory" popup.
#pragma once

// Asks for a directory (prefilled with the current one) and changes to it;
// a directory that cannot be entered is reported. Esc changes nothing.
void ChangeDirectoryDialog();

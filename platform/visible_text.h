// Text that goes to a terminal as it is (stdout, stderr) but holds names the
// user does not control, such as file names: a control character in a name
// would reach the terminal as a command (an escape sequence can set the
// window title, move the cursor, or worse). Control characters are shown
// escaped instead, as C writes them; UTF-8 letters stay as they are.
#pragma once
#include <string>
#include <string_view>

// \e \a \b \t \n \v \f \r for those controls, \xNN for the other C0 and C1
// controls, DEL and any byte that is not part of well-formed UTF-8; a
// backslash becomes \\ so that nothing reads two ways.
std::string VisibleText(std::string_view text);

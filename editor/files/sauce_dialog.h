// The small popup behind F4 of the save options: the SAUCE record's title,
// author and group, its iCE colours flag, and whether the page has a record
// at all.
#pragma once
#include "formats/sauce_record.h"

// Edits r in place. Enter on the last text field keeps the changes (true);
// Esc puts r back as it was (false). A record switched on that never had a
// date gets today's; typing into a field, or switching iCE colours on,
// switches the record on.
bool SauceDialog(SauceRecord& r);

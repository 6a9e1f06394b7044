// Stands in for saving until the writers exist: every save counts as
// cancelled, so nothing that depends on a save loses the picture.
#include "formats/save_command.h"

bool SaveCommand() { return false; }

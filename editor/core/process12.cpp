/*
 * Holds the single global Process #12 flag; resetting turns it off.
 */
#include "editor/core/process12.h"

Process12State gProcess12;

void ResetProcess12() { gProcess12 = Process12State{}; }

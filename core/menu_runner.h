// The menu dispatcher's state for one run of the menus: the action left to
// run after they close and the file a load dialog chose.
#pragma once
#include "core/file_info.h"
#include "core/menu_pulldown.h"

struct MenuRunState {
  DeferredAction deferred = DeferredAction::None;
  FileInfo loadRequest;
};

extern MenuRunState gMenuRun;

void ResetMenuRun();
// The action to run once the menus have closed; setting one closes them.
void SetDeferredAction(DeferredAction action);

// The page commands: jump between pages, allocate and deallocate pages,
// empty the current page (New), and the allocation of page 1 at start-up.
#pragma once
#include <cstdint>

// key: the page digit, or a space to ask for it.
void JumpPage(uint8_t key);
void AllocatePageDialog();
void DeallocatePageDialog();
void NewPage();
// Allocates page 1 and its undo copy; false (after telling the user) when
// there is not enough memory and the program must end.
bool AllocateFirstPage();
// Jump page (Alt-J), Allocate page, Deallocate page and New.
void RegisterPageCommands();

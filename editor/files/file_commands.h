// The file commands the editor's keys and menus reach: save, the load of the
// requested file, the Load and Pick dialogs, the directory browser, change
// directory and print.
#pragma once

void RegisterFileCommands();

// The editor's units: its pages and the subsystems that work on them
// (files, blocks, music, write order), its menus and its editing loop.
#pragma once
#include "platform/unit_list.h"

UnitList EditorUnits();

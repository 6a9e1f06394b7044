// A page as the bytes of its rescue file: ANSI, written as a save of the
// whole page would write it, with the page's SAUCE record when it has one.
#pragma once
#include <string>

#include "common/file_info.h"
#include "formats/sauce_record.h"
#include "platform/screen_memory.h"

std::string RescueAnsiBytes(const Cell* cells, int lines, const FileInfo& file, const SauceRecord* sauce, bool withTune);

// Rescue files: every page with unsaved changes is kept ready as an ANSI
// file with its SAUCE record, to be written into the rescue directory when a
// signal or a crash ends the program, and written there anyway once changes
// have waited RESCUEINTERVAL seconds (so that even a power cut loses little).
// A page saved cleanly loses its rescue file, and so does every page at a
// clean quit. At the next start the files found there are offered for loading
// into free pages: only those whose owner has ended, since each instance
// holds a lock on its own rescue files while it runs (platform/rescue_writer.h),
// and one instance never removes another's.
//
// The copies are refreshed whenever the editor is about to wait for a key
// with the page on screen as it is (the editing loop, draw and paint mode):
// the handlers then only have to write finished bytes (platform/rescue_writer).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/file_info.h"
#include "formats/sauce_record.h"
#include "platform/screen_memory.h"

// How a page becomes the bytes of its rescue file: the file layer's ANSI
// writer, which the program's assembly hands in (editor/assembly/editor_units.cpp).
// withTune: the page is the current one, whose tune is written with it.
using RescueEncoder = std::string (*)(const Cell* cells, int lines, const FileInfo& file, const SauceRecord* sauce,
                                      bool withTune);

struct RescuePage {
  std::string path;  // this session's rescue file for the page; empty: none
  std::string name;  // the page's file name the path was made from
  std::vector<Cell> cells;  // what the published bytes were made from
  std::string fileKey;          // the file record and SAUCE record they were made with
  bool onDisk = false;  // the file holds what is published
};

struct RescueState {
  RescuePage pages[9];
  int64_t dirtySinceMs = -1;  // when changes began to wait for the periodic write; -1: none wait
  std::string error;          // the last reason rescue files could not be made, to tell once
  std::string tell;           // the status row message about it, until shown
  RescueEncoder encode = nullptr;  // none: nothing is prepared
};

extern RescueState gRescue;

// Forgets every rescue copy (the files stay) and the encoder.
void ResetRescue();

// $XDG_STATE_HOME/txq/rescue, else ~/.local/state/txq/rescue (no trailing "/").
std::string RescueDirectory();
// The rescue file names for the page of file name at page number: "NAME.pageN.ans".
std::string RescueFileName(const std::string& name, int page);
// The page's file name a rescue file was made for; empty when name is not one.
std::string RescuedPageName(const std::string& fileName);
// The rescue files in the directory, by name.
std::vector<std::string> ListRescueFiles(const std::string& dir);

// Brings every page's prepared copy up to date with the page, and writes
// them out when the interval has passed. The screen must show the current
// page as it is (no popup, no cursor marker).
void PrepareRescues();
// The periodic write alone, for the waits between keys; it also shows
// what ShowRescueTrouble shows.
void RescueTick();
// Milliseconds until RescueTick has files to write (0: now); -1 when it has
// none, whatever the time.
int64_t RescueDueMs();
// When rescue files could not be made or written since the last call, says
// so on the status row (once for each reason). The status line must be
// drawn already.
void ShowRescueTrouble();
// Writes every prepared copy that is not on disk yet, whatever the interval:
// before something that may end the session from outside (the OS shell,
// whose terminal can be closed). The copies are those prepared when the
// editing loop last waited with the page on screen.
void WritePreparedRescues();
// A clean quit: this session's rescue files are removed.
void RemoveAllRescues();

// At start-up: when rescue files of ended instances exist, says so and
// offers to load them into free pages.
void OfferRescueFiles();
// What txq --rescue prints: the rescue files with their dates and sizes,
// names shown with their control characters escaped.
std::string RescueListText();
// txq --rescue: lists the rescue files on stdout. Returns the exit code.
int ListRescuesCommand();

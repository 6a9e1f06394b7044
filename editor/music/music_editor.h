// The music editor: the tune on a staff, typed on a piano-like layout of the
// letter keys and played on the speaker (F7 in the editing loop).
#pragma once
#include <cstdint>

// The editor's own state while it runs; a fresh one on every entry.
struct MusicEditorState {
  int cursor = 1;  // the note under the cursor, 1-based
  bool insert = true;
  int defaultLength = 8;  // the length typed notes get
};

extern MusicEditorState gMusicEditor;

void ResetMusicEditor();

// Sounds note number (1-based) of the tune on the speaker; with showInfo the
// note information line is brought up to date first.
void PlayNote(int number, bool showInfo);

// Runs the editor on the whole 80 x 25 screen until Esc, then clears it.
// Creates the tune (one quarter pause) when there is none.
void MusicEditor();

// F7: the editor with the page's view saved before and given back after.
void RegisterMusicCommands();

// A machine with the editor's defaults, page 1 allocated and shown in the
// 25-line viewport, and its undo copy taken: the state the editor starts in.
#pragma once
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/screen_access.h"
#include "editor/assembly/units.h"
#include "editor/core/page_store.h"
#include "platform/headless_session.h"
#include "tests/support/machine_fixture.h"

class PageTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    ResetProgramUnits();
    gPages.CurrentFile = FileInfoDefaults();
    ASSERT_TRUE(AllocPage(1, gEditor.DEFAULTLINESPERPAGE, false));
    ShowPage(1);
    SaveUndo(1, false);
    SetCursorPos(1, View().FirstRow);
  }
  void TearDown() override { InitPages(); }

  // Writes text into page line `line` of the current page's buffer.
  static void PutLineText(int line, const char* text) {
    for (int i = 0; text[i]; ++i) PutPageCell(i + 1, line, gPages.CurrentPage, MakeCell(static_cast<uint8_t>(text[i]), 0x07));
  }
  static char PageChar(int x, int line) { return static_cast<char>(CellChar(GetPageCell(x, line, gPages.CurrentPage))); }
};

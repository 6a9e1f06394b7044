// The dialogs of the file commands driven on the headless machine: a scratch
// directory that is the current directory while a test runs, the editor's
// units in their start-up state with page 1 shown, and a way to run one
// dialog on the machine's thread while the test types keys and reads the
// screen.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "config/pick_list_file.h"
#include "common/editor_state.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "editor/core/page_store.h"
#include "editor/assembly/run_editor.h"
#include "platform/headless_session.h"
#include "tests/support/editor_harness.h"

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The editor's units as after start-up: defaults, the editor's field look,
// page 1 allocated, shown and with its undo copy, the cursor at the top.
inline void PrepareEditorState() {
  InitEditorUnits();
  SetEditorFieldLook();
  gLineInput.FieldFill = ' ';
  ClearPickList();
  gPages.CurrentFile = FileInfoDefaults();
  AllocPage(1, gEditor.DEFAULTLINESPERPAGE, false);
  ShowPage(1);
  SaveUndo(1, false);
  SetCursorPos(1, View().FirstRow);
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/txq-dialog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
    oldCwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    session_->Finish();
    std::error_code ec;
    std::filesystem::current_path(oldCwd_, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  // Runs body on the machine after PrepareEditorState and setup, and waits
  // until it waits for a key (or has ended).
  void Run(std::function<void()> body, std::function<void()> setup = {}) {
    session_->Start([body, setup] {
      PrepareEditorState();
      if (setup) setup();
      body();
      return 0;
    });
  }
  // Types keys (Ext() for extended ones) and waits until the program waits again.
  void Keys(std::string_view keys) {
    SendKeys(session_->machine(), keys);
    session_->WaitUntilWaiting();
  }
  bool Ended() { return session_->Ended(); }
  // Ends the program still running and starts over on a fresh machine.
  void NewSession() {
    session_.reset();
    session_ = std::make_unique<HeadlessSession>();
  }

  // A file (and the directories on its way).
  void Touch(const std::string& name, std::string_view bytes = "x") const {
    std::filesystem::create_directories(std::filesystem::path(dir_ + name).parent_path());
    WriteWholeFile(dir_ + name, bytes);
  }
  void MakeDir(const std::string& name) const { std::filesystem::create_directories(dir_ + name); }
  static std::string Row(int y) { return ScreenRowText(y); }
  static std::string Text(int x, int y, int n) { return ScreenText(x, y, n); }

  std::unique_ptr<HeadlessSession> session_ = std::make_unique<HeadlessSession>();
  std::string dir_;
  std::string oldCwd_;
};

// The editor in a window (the window backend driven headless): the keys
// only a window delivers reach it, its title follows the page, a typed
// character sends only a few cells, and the pixel check of the fixture runs
// sees a screen that was not shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "common/screen_access.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "platform/screen_memory.h"
#include "tests/support/editor_harness.h"
#include "tests/support/window_machine.h"

namespace {

class WindowEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!machine.Open(&why)) GTEST_SKIP() << "no window here: " << why;
    editor.emplace(&machine);
    editor->Start();
  }
  void TearDown() override { editor.reset(); }

  void Type(std::initializer_list<KeyEvent> keys) {
    for (const KeyEvent& k : keys) machine.TypeKey(k);
    machine.Wake();
    editor->session().WaitUntilWaiting();
  }
  // Events as they are, for what no single key makes.
  void Push(std::initializer_list<SDL_Event> events) {
    for (SDL_Event e : events) LoadSdlLibrary()->SDL_PushEvent(&e);
    machine.Wake();
    editor->session().WaitUntilWaiting();
  }
  static SDL_Event KeyOf(bool down, SDL_Scancode sc, SDL_Keycode sym, uint16_t mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }

  WindowMachine machine;
  std::optional<EditorHarness> editor;
};

TEST_F(WindowEditorTest, KeysOnlyAWindowDeliversReachTheEditor) {
  Type({PlainKey(27)});  // away from the intro screen
  Type({PlainKey('a'), PlainKey(' ', kLeftShift), PlainKey('b')});
  EXPECT_EQ(editor->Text(1, 2, 3), std::string("a\xFF") + "b") << "Shift-Space types the solid space";
  // Scroll Lock: every key types its own code, and the status line says S.
  const std::string status = editor->Row(25);
  Push({KeyOf(true, SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0), KeyOf(false, SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0)});
  Type({PlainKey(1)});
  EXPECT_EQ(editor->Text(4, 2, 1), "\x01");
  const std::string locked = editor->Row(25);
  const size_t s = locked.find("IN");
  ASSERT_NE(s, std::string::npos) << locked;
  EXPECT_EQ(locked[s + 2], 'S') << locked;
  EXPECT_EQ(status[s + 2], ' ') << status;
  Push({KeyOf(true, SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0), KeyOf(false, SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0)});
  // Alt pressed and let go alone opens the menu bar: its first item lights up.
  const uint8_t plain = ScreenAttrAt(3, 1);
  Push({KeyOf(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), KeyOf(false, SDL_SCANCODE_LALT, SDLK_LALT, 0)});
  EXPECT_NE(ScreenAttrAt(3, 1), plain) << "FILE lights up";
  Type({PlainKey(27)});
  EXPECT_EQ(ScreenAttrAt(3, 1), plain);
}

TEST_F(WindowEditorTest, TheTitleFollowsThePageNameAndChangedMark) {
  Type({PlainKey(27)});
  EXPECT_EQ(machine.window().title(), "NONAME - txq");
  Type({PlainKey('x')});
  EXPECT_EQ(machine.window().title(), "*NONAME - txq");
}

TEST_F(WindowEditorTest, ATypedCharacterSendsOnlyTheCellsThatChanged) {
  Type({PlainKey(27)});
  Type({PlainKey('p')});  // the status line's first message has gone
  const int64_t before = machine.window().cellsPainted();
  Type({PlainKey('q')});
  const int64_t cells = machine.window().cellsPainted() - before;
  // The character, the cell the cursor leaves and the one it enters (its
  // highlight), the status line's column: a handful of the 2000 cells.
  EXPECT_GE(cells, 2);
  EXPECT_LE(cells, 6);
  std::printf("one typed character painted %d cells of 2000\n", static_cast<int>(cells));
  RecordProperty("cells_painted_for_one_character", static_cast<int>(cells));
}

TEST_F(WindowEditorTest, ThePixelCheckSeesAScreenNotShown) {
  Type({PlainKey(27)});
  EXPECT_EQ(WindowDiffersFromRendering(machine.window(), CursorX(), CursorY()), "");
  *ScreenCellPtr(40, 12) = MakeCell('Z', 0x4E);  // drawn behind the window's back
  EXPECT_NE(WindowDiffersFromRendering(machine.window(), CursorX(), CursorY()), "");
}

}  // namespace

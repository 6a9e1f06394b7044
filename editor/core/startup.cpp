#include "editor/core/startup.h"

#include <unistd.h>

#include "editor/core/char_sets.h"
#include "editor/core/command_line.h"
#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/home_dir.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/menu_colours.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "editor/core/editing_loop.h"
#include "editor/core/editor_keys.h"
#include "editor/core/key_wait.h"
#include "editor/core/menu_bar.h"
#include "editor/core/page_commands.h"
#include "editor/core/page_store.h"
#include "editor/core/pending_command.h"
#include "editor/core/rescue_files.h"
#include "editor/core/screen_file.h"
#include "editor/core/screen_mode.h"
#include "editor/core/shutdown.h"
#include "editor/core/status_line.h"
#include "editor/core/typing.h"
#include "config/config_loader.h"
#include "config/pick_list_file.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

constexpr int kIntroMs = 1500;

void ClearViewport() {
  const Viewport& v = View();
  for (int r = v.FirstRow; r <= v.LastRow; ++r)
    for (int x = 1; x <= kScreenCols; ++x) PutCell(x, r, BlankCell());
}

// On DOS reading the configuration kept the intro up for a moment; here it
// stays until a key is pressed or a moment has passed. The key is not used
// up: it goes on to the editor.
void KeepIntroVisible() {
  const int64_t until = NowMs() + kIntroMs;
  while (!KeyWaiting() && NowMs() < until) Delay(50);
}

}  // namespace

int StartEditor(const std::vector<std::string>& args, const EditorOptions& options) {
  ShowCursor(false);
  gStartup.StartAttr = TextAttr();
  gBios.printScreenStatus = 1;  // the BIOS then ignores Print Screen
  gStartup.StartMode = gBios.videoMode;
  gStartup.StartDir = CurrentDirectory();

  SetTextMode(25);
  SetStatusRow(25);
  gScreenMode.ScreenMode = 0;
  FullWindow();
  ShowTopRow();
  ClearViewport();
  SetCursorPos(1, View().FirstRow);
  Current().Top = 1;
  StatusLine();

  const bool introShown = ShowScreenFile("TxqIntro", 2);

  SetEditorFieldLook();
  gMenuBar.LastMenuTitle = 1;

  // Takes the menu colours into the menu engine and DEFAULTFG/DEFAULTBG into
  // the page fill colours at its end.
  LoadConfiguration(args);
  if (options.configure) options.configure();
  gPages.PageCount = gEditor.PageCount;
  gCharSet.CurrentCharSet = ClampCharSet(gEditor.DEFAULTCHARSET);
  gPageFill.BlankFore = gPageFill.DefaultFore;
  gPageFill.BlankBack = gPageFill.DefaultBack;

  if (introShown) KeepIntroVisible();
  ClearViewport();

  if (!gEditor.DEFAULTANSIDIR.empty() && chdir(gEditor.DEFAULTANSIDIR.c_str()) != 0) {
    // A directory that does not exist is ignored.
  }
  gPages.CurrentFile = FileInfoDefaults();

  if (!AllocateFirstPage()) {
    if (chdir(gStartup.StartDir.c_str()) != 0) {
      // Nothing more can be done on the way out.
    }
    return 0;
  }
  if (gEditor.DEFAULTVGAEGA) SetScreenMode(1, false);
  StatusLine();
  ShowTopRow();

  if (std::optional<FileInfo> request = CommandLineRequest(args, gStartup.StartDir)) {
    if (chdir(request->Dir.c_str()) != 0) {
      // The load reports a directory that cannot be entered.
    }
    // The page is new and unchanged: the load asks no save question.
    RunCommand(CommandId::Load, ArgFile(&*request));
  }
  OfferRescueFiles();
  RunCommand(CommandId::LoadMacros);
  if (options.beforeLoop) options.beforeLoop();

  EditingLoop();
  return ShutdownEditor();
}

#include "core/startup.h"

#include <unistd.h>

#include "core/char_sets.h"
#include "core/command_line.h"
#include "core/command_table.h"
#include "core/common/editor_state.h"
#include "core/common/home_dir.h"
#include "core/common/keyboard.h"
#include "core/common/line_input.h"
#include "core/common/menu_colours.h"
#include "core/common/screen_access.h"
#include "core/common/screen_slots.h"
#include "core/common/units.h"
#include "core/editing_loop.h"
#include "core/editor_keys.h"
#include "core/key_wait.h"
#include "core/load_request.h"
#include "core/menu_bar.h"
#include "core/page_commands.h"
#include "core/page_store.h"
#include "core/pending_command.h"
#include "core/rescue_files.h"
#include "core/screen_file.h"
#include "core/screen_mode.h"
#include "core/shutdown.h"
#include "core/status_line.h"
#include "core/typing.h"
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

void InitEditorUnits() {
  ResetProgramUnits();
  // Printer, help viewer (opens TXQ.HLP), region marking, shell swapping,
  // animation, the music editor, blend tables and the font store add their
  // units to their layer's list once they exist.
  gLineInput.FieldFill = ' ';
}

int RunEditor(const std::vector<std::string>& args, const EditorOptions& options) {
  InitEditorUnits();

  ShowCursor(false);
  gSession.StartAttr = TextAttr();
  gBios.printScreenStatus = 1;  // the BIOS then ignores Print Screen
  gSession.StartMode = gBios.videoMode;
  gSession.StartDir = CurrentDirectory();

  SetTextMode(25);
  SetStatusRow(25);
  gSession.ScreenMode = 0;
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
  gSession.CurrentCharSet = ClampCharSet(gEditor.DEFAULTCHARSET);
  gSession.BlankFore = gSession.DefaultFore;
  gSession.BlankBack = gSession.DefaultBack;

  if (introShown) KeepIntroVisible();
  ClearViewport();

  if (!gEditor.DEFAULTANSIDIR.empty() && chdir(gEditor.DEFAULTANSIDIR.c_str()) != 0) {
    // A directory that does not exist is ignored.
  }
  gPages.CurrentFile = FileInfoDefaults();

  if (!AllocateFirstPage()) {
    if (chdir(gSession.StartDir.c_str()) != 0) {
      // Nothing more can be done on the way out.
    }
    return 0;
  }
  if (gEditor.DEFAULTVGAEGA) SetScreenMode(1, false);
  StatusLine();
  ShowTopRow();

  if (std::optional<FileInfo> request = CommandLineRequest(args, gSession.StartDir)) {
    if (chdir(request->Dir.c_str()) != 0) {
      // The load reports a directory that cannot be entered.
    }
    // The page is new and unchanged: the load asks no save question.
    gLoadRequest.file = *request;
    RunCommand(CommandId::Load);
  }
  OfferRescueFiles();
  // The macros are read from TXQ.MCR here once they exist.
  if (options.beforeLoop) options.beforeLoop();

  EditingLoop();
  return ShutdownEditor();
}

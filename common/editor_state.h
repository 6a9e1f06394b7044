// The editor's settings, each named by its configuration key (what TXQ.CFG
// and the compiled settings hold), and apart from them the state of the
// running session, which no settings file holds. The defaults routine is
// shared by both programs.
#pragma once
#include <cstdint>
#include <string>

struct EditorState {
  // --- Settings with a configuration key ---
  bool INSERT = true;
  int TABSIZE = 3;  // 1..79
  std::string ANSIEXT = "ANS", ASCIIEXT = "ASC", AVATAREXT = "AVT";
  bool SAVEANSI = true, SAVEASCII = false, SAVEAVATAR = false;
  uint8_t STATFG = 15, STATBG = 1;
  uint8_t MENUFG = 15, MENUBG = 1;
  uint8_t MENUHIFG = 14, MENUHIBG = 3;
  uint8_t SUBMENUFG = 15, SUBMENUBG = 1;
  uint8_t SUBMENUHIFG = 14, SUBMENUHIBG = 3;
  uint8_t CURRENTFG = 14, CURRENTBG = 0;
  uint8_t DEFAULTFG = 14, DEFAULTBG = 0;
  uint8_t HELPFG = 15, HELPBG = 1, HELPHIFG = 13, HELPHIBG = 1;
  int DEFAULTCHARSET = 10;  // 1..10
  int SCREENBLANKTIME = 5;  // minutes; 0 = never
  int LOADMODE = 3;         // 0 ANSI, 1 Avatar, 2 ASCII, 3 automatic
  std::string DEFAULTANSIDIR;
  std::string MENUSHORTCUT = "ALT";
  bool MENUON = true;
  bool FORCEASCIICR = true;
  bool CTRL_Y_DELLINE = true;  // configuration key CTRL-Y-DELLINE
  bool SORTBBSCODES = false;
  bool WATCHVISIBLE = false;
  int EXTRALINES = 1;
  int CLEARSCREEN = 0;  // 0 CLEAR, 1 HOME, 2 NONE
  bool ATKEYPAD = false;
  bool WORDSTAR = false;
  bool ADAPTINDRAW = true;
  bool DEFAULTVGAEGA = false;
  bool USESWAP = false;
  bool INVERTUNDERCURSOR = true;
  bool BLOCKMENURETURN = true;
  int DEFAULTLINESPERPAGE = 48;  // 48..255
  bool REMOVESOLSPACEPRESAVE = false;
  bool DUPLICATEFILENAMESINPICKLIST = true;
  int DISABLEMOREPROMPTINANIM = 0;
  int VIEWANIMATIONSLOWDOWN = 2;
  bool COMPRESSANIMATION = true;
  int MARKMETHOD = 1;
  int MAXANSISTRINGLENGTH = 255;
  bool SAVEPICKLIST = false;
  // One of the BBS code lists shipped beside the program (data/bbs/).
  std::string BBSCONFIGFILENAME = "PCBOARD.CFG";
  int RESCUEINTERVAL = 60;  // seconds of unsaved changes between rescue copies; 0 = only when killed
  // How the colours reach the terminal: AUTO (ask it), or a mode by name.
  std::string TERMINALCOLOURS = "AUTO";

  // The number of pages has no configuration key: only the compiled settings
  // file keeps it. The page store takes it at start-up.
  int PageCount = 8;
};

extern EditorState gEditor;

// What the running editor keeps besides its settings lives in records of
// its own, each a unit: these three below the settings file, which fills
// them; the screen mode, the directory mask and Process #12 in the editor
// (editor/core/screen_mode.h, editor/files/directory_browser.h,
// editor/core/process12.h).

// The page fill colours.
struct PageFillState {
  uint8_t BlankFore = 14, BlankBack = 0;      // what a blank cell of the page gets
  uint8_t DefaultFore = 14, DefaultBack = 0;  // what New and the readers restore into them
};

extern PageFillState gPageFill;

// The character set the digit keys type, 1..10.
struct CharSetState {
  int CurrentCharSet = 10;
};

extern CharSetState gCharSet;

// Where and how the program started.
struct StartupState {
  std::string HomeDir;   // ends in "/"
  std::string StartDir;  // current directory at start
  uint8_t StartAttr = 0x07;  // the text attribute and video mode found at start
  int StartMode = 3;
};

extern StartupState gStartup;

void ResetPageFill();
void ResetCharSet();
// HomeDir determined anew, StartDir the current directory.
void ResetStartup();

// The defaults routine: every setting and the records above to their
// initial value, and HomeDir determined. Runs before the configuration file
// is read.
void SetDefaults();

// The current text attribute of the drawing colours and of the page fill.
uint8_t CurrentAttr();
// The plain text of the popups and submenus (SUBMENUFG on SUBMENUBG).
uint8_t SubmenuTextAttr();
uint8_t BlankAttr();

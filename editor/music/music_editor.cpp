#include "editor/music/music_editor.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/core/command_table.h"
#include "common/editor_state.h"
#include "common/keyboard.h"
#include "common/line_input.h"
#include "common/screen_access.h"
#include "common/screen_slots.h"
#include "common/text_utils.h"
#include "editor/core/key_table.h"
#include "editor/core/key_wait.h"
#include "editor/core/page_store.h"
#include "editor/core/screen_mode.h"
#include "editor/core/status_line.h"
#include "formats/music_buffer.h"
#include "formats/music_language.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/key_codes.h"
#include "platform/machine.h"

MusicEditorState gMusicEditor;

void ResetMusicEditor() { gMusicEditor = MusicEditorState{}; }

namespace {

constexpr int kViewRows = 19;      // rows 1..19: the staff
constexpr int kViewColumns = 20;   // of four characters each
constexpr int kCursorColumn = 10;  // the note under the cursor always stands here
constexpr int kInfoRow = 20;
constexpr int kInfoColumn = 47;
constexpr int kStaffRows[5] = {9, 11, 13, 15, 17};
constexpr uint8_t kStaffAttr = 0x07;
constexpr uint8_t kNoteAttr = 0x0F;
constexpr uint8_t kPictureAttr = 0x17;  // the key picture's top edge: light grey on blue
constexpr uint8_t kInfoAttr = 0x1F;     // white on blue
constexpr int kCursorBack = 3;

// Staff step of each semitone: the line or space the head sits on.
constexpr int kStepOfSemitone[12] = {1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7};

// The letter keys of the piano picture, in semitones from C: the lower one
// plays from the octave below MusicOctave, the upper one from MusicOctave.
// ";" and "[" stand where a Nordic keyboard has "Ö" and "Å".
constexpr std::string_view kLowerKeys = "ZSXDCVGBHNJM,L.\x99-";
constexpr std::string_view kUpperKeys = "Q2W3ER5T6Y7UI9O0P\x8F";

std::vector<MusicNote>& Notes() { return gMusic.notes; }
int NoteCount() { return static_cast<int>(gMusic.notes.size()); }

bool IsStaffRow(int row) { return std::find(std::begin(kStaffRows), std::end(kStaffRows), row) != std::end(kStaffRows); }

void Put(int x, int y, uint8_t ch, uint8_t attr = kNoteAttr) { PutCell(x, y, MakeCell(ch, attr)); }

std::string RightAligned(const std::string& text, int width) {
  return text.size() >= static_cast<size_t>(width) ? text : std::string(width - text.size(), ' ') + text;
}

void CountChange() {
  ++gPages.Changes;
  gMusic.edited = true;
}

void DrawTone(int x, const MusicNote& n) {
  const int octave = (n.pitch - 1) / 12, semitone = (n.pitch - 1) % 12;
  const int step = kStepOfSemitone[semitone] + (octave % 2 == 0 ? 7 : 0);
  const int head = 20 - step;
  Put(x + 1, head, n.length <= 2 ? 9 : 7);
  if (n.length != 1) {
    for (int row = 16 - step; row <= 19 - step; ++row) Put(x + 2, row, IsStaffRow(row) ? 197 : 179);
  }
  if (n.length == 64) {
    Put(x + 3, 16 - step, '=');
    Put(x + 3, 17 - step, '=');
  } else {
    if (n.length >= 8) Put(x + 3, 16 - step, '\\');
    if (n.length >= 16) Put(x + 3, 17 - step, '\\');
    if (n.length >= 32) Put(x + 3, 18 - step, '\\');
  }
  if (n.dotted) Put(x + 2, head, '.');
  if (semitone == 1 || semitone == 3 || semitone == 6 || semitone == 8 || semitone == 10) Put(x, head, '#');
  if (octave > 4) {
    Put(x + 1, 8, 30);
    Put(x + 2, 8, 30);
  } else if (octave <= 2) {
    Put(x + 1, 18, 31);
    Put(x + 2, 18, 31);
  }
}

void DrawPause(int x, const MusicNote& n) {
  switch (n.length) {
    case 1: Put(x + 1, 11, 220); break;
    case 2: Put(x + 1, 11, 223); break;
    case 4:
      Put(x + 1, 12, '\\');
      Put(x + 1, 13, '/');
      Put(x + 1, 14, '\\');
      Put(x + 1, 15, 'C');
      break;
    case 8:
    case 16:
    case 32:
      Put(x, 12, n.length == 8 ? '.' : ':');
      Put(x + 1, 12, n.length == 8 ? '-' : n.length == 16 ? '=' : 240);
      Put(x + 1, 13, '/');
      break;
    case 64:
      Put(x, 12, ':');
      Put(x + 1, 12, '=');
      Put(x, 13, ':');
      Put(x + 1, 13, '=');
      Put(x + 1, 14, '/');
      break;
    default: break;
  }
}

// View column k (0..19) shows the note kCursorColumn - k places before the cursor's.
void DrawColumn(int k) {
  const int x = 4 * k + 1;
  for (int row = 1; row <= kViewRows; ++row)
    for (int i = 0; i < 4; ++i) Put(x + i, row, IsStaffRow(row) ? 196 : ' ', kStaffAttr);
  const int number = gMusicEditor.cursor + k - kCursorColumn;
  if (number < 1 || number > NoteCount()) return;
  const MusicNote& n = Notes()[number - 1];
  if (n.pitch == 0) {
    DrawPause(x, n);
  } else {
    DrawTone(x, n);
  }
}

void DrawView() {
  for (int k = 0; k < kViewColumns; ++k) DrawColumn(k);
}

void MarkCursorColumn(bool on) {
  const int x = 4 * kCursorColumn + 1;
  for (int row = 1; row <= kViewRows; ++row)
    for (int i = 0; i < 4; ++i) SetCellBack(x + i, row, on ? kCursorBack : 0);
}

void ShowNoteInfo() {
  std::string info = "Pos:" + RightAligned(std::to_string(gMusicEditor.cursor), 5);
  const MusicNote& n = Notes()[gMusicEditor.cursor - 1];
  if (n.pitch == 0) {
    info += "  Note: Pause         ";
  } else {
    info += "  Note:" + RightAligned(NoteDisplayName(n.pitch), 3) + "  Oct:" +
            RightAligned(std::to_string((n.pitch - 1) / 12), 2);
  }
  info.resize(kScreenCols - kInfoColumn + 1, ' ');
  for (size_t i = 0; i < info.size(); ++i) Put(kInfoColumn + static_cast<int>(i), kInfoRow, static_cast<uint8_t>(info[i]), kInfoAttr);
}

// The piano: two octaves of white keys three characters wide, the black
// keys' letters on the lines between them, drawn once the lines are.
void DrawKeyPicture() {
  constexpr int kWhiteKeys = 14;
  // White keys C D E F G A B of the lower and then the upper octave, with
  // the letters of each picture; the black key after a white one, if any.
  // The second letters are the keys that run on past the picture's octave:
  // the lower picture's , L . \x99 - on the upper C to E, the upper picture's
  // I 9 O 0 P \x8F on the lower C to F.
  constexpr std::string_view kWhiteLabels = "ZXCVBNMQWERTYU";
  constexpr std::string_view kWhiteSecond = "IOP\x8F   ,.-    ";
  constexpr std::string_view kBlackLabels = "SD GHJ 23 567 ";
  constexpr std::string_view kBlackSecond = "90     L\x99     ";
  for (int x = 1; x <= 45; ++x) Put(x, kInfoRow, ' ', kPictureAttr);
  for (int x = 46; x < kInfoColumn; ++x) Put(x, kInfoRow, ' ', kInfoAttr);
  for (int i = 0; i <= kWhiteKeys; ++i) {
    const int x = 1 + 3 * i;
    const bool first = i == 0, last = i == kWhiteKeys;
    Put(x, kInfoRow, first ? 218 : last ? 191 : 194, kPictureAttr);
    if (!last) {
      Put(x + 1, kInfoRow, 196, kPictureAttr);
      Put(x + 2, kInfoRow, 196, kPictureAttr);
    }
    for (int row = 21; row <= 24; ++row) Put(x, row, 179, kStaffAttr);
    Put(x, 25, first ? 192 : last ? 217 : 193, kStaffAttr);
    if (!last) {
      Put(x + 1, 25, 196, kStaffAttr);
      Put(x + 2, 25, 196, kStaffAttr);
    }
  }
  for (int i = 0; i < kWhiteKeys; ++i) {
    const int x = 1 + 3 * i;
    Put(x + 1, 24, static_cast<uint8_t>(kWhiteLabels[i]), 0x0F);
    Put(x + 1, 23, static_cast<uint8_t>(kWhiteSecond[i]), 0x0F);
    // A black key sits on the line after its white key.
    if (kBlackLabels[i] != ' ') Put(x + 3, 21, static_cast<uint8_t>(kBlackLabels[i]), 0x0F);
    if (kBlackSecond[i] != ' ') Put(x + 3, 22, static_cast<uint8_t>(kBlackSecond[i]), 0x0F);
  }
  const char* const help[5] = {" Pup/Pdn : Change defaultlength", " SPACE   : Insert Pause",
                               " \x18\x19      : Note up/down", " Sh+\x18\x19    : Length up/down", " F1      : Help"};
  for (int i = 0; i < 5; ++i) {
    const std::string_view line = help[i];
    for (size_t c = 0; c < line.size(); ++c) {
      const uint8_t ch = static_cast<uint8_t>(line[c]);
      Put(kInfoColumn + static_cast<int>(c), 21 + i, ch, ch < 175 ? 0x0F : 0x07);
    }
  }
}

void DrawScreen() {
  DrawView();
  DrawKeyPicture();
  ShowNoteInfo();
}

void Sound(const MusicNote& note) {
  for (const ToneSpan& s : NoteSpans(note, gMusic.MusicTempo)) {
    if (s.hz > 0) {
      SoundOn(s.hz);
    } else {
      SoundOff();
    }
    Delay(s.ms);
  }
  SoundOff();
}

// The pitch a letter key plays; 0 when it is not on the picture.
int PitchOfKey(int key) {
  if (key == ';') key = 0x99;  // Ö
  if (key == '[') key = 0x8F;  // Å
  const char c = static_cast<char>(key);
  if (const size_t at = kLowerKeys.find(c); at != std::string_view::npos)
    return 1 + static_cast<int>(at) + 12 * (gMusic.MusicOctave - 1);
  if (const size_t at = kUpperKeys.find(c); at != std::string_view::npos)
    return 1 + static_cast<int>(at) + 12 * gMusic.MusicOctave;
  return 0;
}

void MoveTo(int number) { gMusicEditor.cursor = std::clamp(number, 1, NoteCount()); }

// A typed note or pause at the cursor: inserted or written over it.
void TypeNote(int pitch) {
  if (pitch != 0 && (pitch < kLowestPitch || pitch > kHighestPitch)) return;
  MusicEditorState& e = gMusicEditor;
  MusicNote note;
  note.pitch = static_cast<uint8_t>(pitch);
  note.length = static_cast<uint8_t>(e.defaultLength);
  MusicNote& under = Notes()[e.cursor - 1];
  note.dotted = pitch == 0 ? 0 : under.dotted;
  if (e.insert) {
    if (NoteCount() >= static_cast<int>(MusicBuffer::kMaxNotes)) return;
    Notes().insert(Notes().begin() + (e.cursor - 1), note);
  } else {
    under = note;
  }
  CountChange();
  if (pitch != 0) PlayNote(e.cursor, true);
  // Every note moves one column left, since the cursor's column stays.
  MoveTo(e.cursor + 1);
  DrawView();
  ShowNoteInfo();
}

void RedrawAndPlay() {
  DrawColumn(kCursorColumn);
  PlayNote(gMusicEditor.cursor, true);
}

void AskTempo() {
  for (int x = kInfoColumn; x <= kScreenCols; ++x) Put(x, kInfoRow, ' ', kInfoAttr);
  const std::string prompt = "New Tempo: ";
  for (size_t i = 0; i < prompt.size(); ++i) Put(kInfoColumn + static_cast<int>(i), kInfoRow, static_cast<uint8_t>(prompt[i]), kInfoAttr);
  SetCursorPos(kInfoColumn + static_cast<int>(prompt.size()), kInfoRow);
  std::string text = std::to_string(gMusic.MusicTempo);
  const int key = EditNumber(text, 4);
  const int tempo = StrToInt(TrimText(text));
  if (key != 27 && tempo > 0) {
    gMusic.MusicTempo = static_cast<uint16_t>(std::clamp(tempo, kMinTempo, kMaxTempo));
    CountChange();
  }
  DrawKeyPicture();
  ShowNoteInfo();
}

// F10: note after note until a key comes or the last note is reached.
void PlayOn() {
  while (gMusicEditor.cursor < NoteCount() && !KeyWaiting()) {
    PlayNote(gMusicEditor.cursor, true);
    MoveTo(gMusicEditor.cursor + 1);
    DrawView();
  }
  ShowNoteInfo();
}

// --- The commands of the editor's keys ---

bool Rest() {
  TypeNote(0);
  return true;
}

// A letter key of the piano picture plays and types its note.
bool PianoKey(CommandArg& arg) {
  const int pitch = PitchOfKey(arg.character);
  if (pitch == 0) return false;
  TypeNote(pitch);
  return true;
}

// Enter: the note under the cursor dotted or not.
bool ToggleDot() {
  MusicNote& n = Notes()[gMusicEditor.cursor - 1];
  if (n.pitch == 0) return false;
  n.dotted ^= 1;
  CountChange();
  RedrawAndPlay();
  return true;
}

// Backspace: the note before the cursor goes.
bool DeleteBefore() {
  MusicEditorState& e = gMusicEditor;
  if (e.cursor == 1) return false;
  Notes().erase(Notes().begin() + (e.cursor - 2));
  CountChange();
  MoveTo(e.cursor - 1);
  DrawView();
  ShowNoteInfo();
  return true;
}

// Del: the note under the cursor goes; the last one (the end) stays.
bool DeleteUnder() {
  MusicEditorState& e = gMusicEditor;
  if (e.cursor == NoteCount()) return false;
  Notes().erase(Notes().begin() + (e.cursor - 1));
  CountChange();
  DrawView();
  PlayNote(e.cursor, true);
  return true;
}

bool ToggleInsert() {
  gMusicEditor.insert = !gMusicEditor.insert;
  return true;
}

// Up/Down: a semitone higher or lower; a pause has no pitch.
bool ChangePitch(CommandArg& arg) {
  MusicNote& n = Notes()[gMusicEditor.cursor - 1];
  const int pitch = n.pitch + arg.number;
  if (n.pitch == 0 || pitch < kLowestPitch || pitch > kHighestPitch) return false;
  n.pitch = static_cast<uint8_t>(pitch);
  CountChange();
  RedrawAndPlay();
  return true;
}

// Shift-Up/Down: the note twice or half as long.
bool ChangeLength(CommandArg& arg) {
  MusicNote& n = Notes()[gMusicEditor.cursor - 1];
  const int length = arg.number > 0 ? n.length * 2 : n.length / 2;
  if (length < 1 || length > kMaxLength) return false;
  n.length = static_cast<uint8_t>(length);
  CountChange();
  DrawColumn(kCursorColumn);
  return true;
}

// PgUp/PgDn: the length typed notes get, twice or half.
bool ChangeDefaultLength(CommandArg& arg) {
  MusicEditorState& e = gMusicEditor;
  e.defaultLength = arg.number > 0 ? std::min(e.defaultLength * 2, kMaxLength) : std::max(e.defaultLength / 2, 1);
  return true;
}

// F5/F6: the octave of the upper row of keys, 2..5.
bool ChangeOctave(CommandArg& arg) {
  const int octave = gMusic.MusicOctave + arg.number;
  if (octave < 2 || octave > 5) return false;
  gMusic.MusicOctave = octave;
  return true;
}

// Left/Right: the next or previous note, which plays.
bool StepNote(CommandArg& arg) {
  MusicEditorState& e = gMusicEditor;
  const int to = e.cursor + arg.number;
  if (to < 1 || to > NoteCount()) return false;
  MoveTo(to);
  DrawView();
  PlayNote(e.cursor, true);
  return true;
}

// Ctrl-Left/Right ten notes, Home and End the first and the last; silent.
constexpr int kFirstNote = -1000000, kLastNote = 1000000;
bool JumpNotes(CommandArg& arg) {
  const int n = arg.number;
  MoveTo(n == kFirstNote ? 1 : n == kLastNote ? NoteCount() : gMusicEditor.cursor + n);
  DrawView();
  ShowNoteInfo();
  return true;
}

constexpr KeyBinding kMusicBindings[] = {
    {27, CommandId::LeaveMode, kKeep},
    {' ', CommandId::MusicRest},
    {13, CommandId::MusicDot},
    {8, CommandId::MusicDeleteBefore},
    {ExtKey(scan::Del), CommandId::MusicDeleteUnder},
    {ExtKey(scan::Ins), CommandId::MusicToggleInsert},
    {ExtKey(scan::Up), CommandId::MusicLength, ArgNumber(1), Held::Shift},
    {ExtKey(scan::Down), CommandId::MusicLength, ArgNumber(-1), Held::Shift},
    {ExtKey(scan::Up), CommandId::MusicPitch, ArgNumber(1)},
    {ExtKey(scan::Down), CommandId::MusicPitch, ArgNumber(-1)},
    {ExtKey(scan::PgUp), CommandId::MusicDefaultLength, ArgNumber(1)},
    {ExtKey(scan::PgDn), CommandId::MusicDefaultLength, ArgNumber(-1)},
    {ExtKey(scan::F5), CommandId::MusicOctave, ArgNumber(-1)},
    {ExtKey(scan::F6), CommandId::MusicOctave, ArgNumber(1)},
    {ExtKey(scan::Left), CommandId::MusicStep, ArgNumber(-1)},
    {ExtKey(scan::Right), CommandId::MusicStep, ArgNumber(1)},
    {ExtKey(scan::CtrlLeft), CommandId::MusicJump, ArgNumber(-10)},
    {ExtKey(scan::CtrlRight), CommandId::MusicJump, ArgNumber(10)},
    {ExtKey(scan::Home), CommandId::MusicJump, ArgNumber(kFirstNote)},
    {ExtKey(scan::End), CommandId::MusicJump, ArgNumber(kLastNote)},
    {ExtKey(scan::F10), CommandId::MusicPlayOn},
    {ExtKey(scan::F2), CommandId::MusicTempo},
};

// Every other key plays its note when the piano picture has it.
constexpr KeyTable kMusicKeys{"MusicEditor", kMusicBindings, true, CommandId::MusicPianoKey};

// F7 from the editing loop: the view rows are kept in screen slot 4 and the
// page's screen is given back as it was.
bool RunMusicEditor() {
  const int x = CursorX(), y = CursorY();
  const uint16_t shape = GetCursorShape();
  const Viewport view = View();
  StorePage(gPages.CurrentPage);
  SaveRect(4, 1, view.FirstRow, kScreenCols, view.LastRow);
  MusicEditor();
  SetTextMode(view.StatusRow);
  RestoreRect(4, false, false);
  SetScreenMode(gScreenMode.ScreenMode, true);
  SetTextColors(gEditor.CURRENTFG, gEditor.CURRENTBG);
  SetCursorShape(shape >> 8, shape & 0xFF);
  SetCursorPos(x, y);
  return true;
}

}  // namespace

void PlayNote(int number, bool showInfo) {
  if (number < 1 || number > NoteCount()) return;
  if (showInfo) ShowNoteInfo();
  Sound(Notes()[number - 1]);
}

void MusicEditor() {
  SetTextMode(25);
  FullWindow();
  SetTextAttr(0x07);
  ClrScr();
  if (gMusic.notes.empty()) {
    gMusic.notes.push_back(MusicNote{0, 4, 0, NoteStyle::Full});
    gMusic.MusicPresent = true;
    gMusic.edited = true;
  }
  ResetMusicEditor();
  ShowCursor(false);
  DrawScreen();
  ModeScope mode;
  while (mode.Running()) {
    MarkCursorColumn(true);
    const int key = WaitForModeKey(kMusicKeys);
    MarkCursorColumn(false);
    RunKey(kMusicKeys, key);
  }
  SoundOff();
  SetTextAttr(0x07);
  ClrScr();
  ShowCursor(true);
}

void RegisterMusicCommands() {
  RegisterCommands({
      {CommandId::MusicEditor, NoArg<RunMusicEditor>, "music editor"},
      {CommandId::MusicRest, NoArg<Rest>, "music editor: a pause"},
      {CommandId::MusicPianoKey, PianoKey, "music editor: the key's note"},
      {CommandId::MusicDot, NoArg<ToggleDot>, "music editor: dotted note"},
      {CommandId::MusicDeleteBefore, NoArg<DeleteBefore>, "music editor: delete the note before"},
      {CommandId::MusicDeleteUnder, NoArg<DeleteUnder>, "music editor: delete the note"},
      {CommandId::MusicToggleInsert, NoArg<ToggleInsert>, "music editor: insert or write over"},
      {CommandId::MusicPitch, ChangePitch, "music editor: pitch up or down"},
      {CommandId::MusicLength, ChangeLength, "music editor: note longer or shorter"},
      {CommandId::MusicDefaultLength, ChangeDefaultLength, "music editor: length of typed notes"},
      {CommandId::MusicOctave, ChangeOctave, "music editor: octave"},
      {CommandId::MusicStep, StepNote, "music editor: next or previous note"},
      {CommandId::MusicJump, JumpNotes, "music editor: jump"},
      {CommandId::MusicPlayOn, NoArg<PlayOn>, "music editor: play on"},
      {CommandId::MusicTempo, NoArg<AskTempo>, "music editor: tempo"},
  });
}

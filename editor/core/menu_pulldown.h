// One pull-down menu on the screen: the record that describes it, drawing it
// under the bar, and letting the user pick an item. What an item does is the
// dispatcher's business (menu_runner); the items of every menu are in
// menu_tables.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/core/command_table.h"

constexpr int kMenuItemSlots = 14;

// One level of the menus: the bar, a pull-down or a submenu.
struct MenuState {
  int index = 1;  // the selected title or item, 1-based
  int mode = 0;   // 0 wait for the user, 1 select index at once, 2 already open
  bool close = false;
};

// What an item does; every item names commands of the command table:
//  Command  runs a command at once; `close` says whether all levels close
//           afterwards, and `then` (if any) runs once they have closed when
//           the first did its work, given the argument the first filled in
//           (a dialog's answer, the fill prompt's mode): as the menus close,
//           or in the editing loop when `thenInLoop`;
//  Defer    runs a command once the menus have closed (commands that store
//           the view into the page must not see a menu drawn over it);
//  Hand     hands a command to the editing loop, which runs it as the key
//           that names it would.
// An item whose command is not in the command table does nothing.
enum class ActionKind : uint8_t { None, Command, Defer, Hand };

// After a Command item: stay open, close all levels, or close them only
// when the command did its work.
enum class AfterCommand : uint8_t { StayOpen, CloseAll, CloseWhenDone };

struct ItemAction {
  ActionKind kind = ActionKind::None;
  CommandId command = CommandId::None;
  AfterCommand close = AfterCommand::StayOpen;  // Command
  CommandId then = CommandId::None;             // Command
  bool thenInLoop = false;                      // Command: `then` goes to the editing loop
};

constexpr ItemAction Hand(CommandId id) { return {ActionKind::Hand, id, AfterCommand::CloseAll, CommandId::None, false}; }
constexpr ItemAction RunNow(CommandId id, AfterCommand close) {
  return {ActionKind::Command, id, close, CommandId::None, false};
}
// The command, and when it did its work `then` once the menus have closed.
constexpr ItemAction RunThenDefer(CommandId id, CommandId then, AfterCommand close = AfterCommand::CloseWhenDone) {
  return {ActionKind::Command, id, close, then, false};
}
// The same with `then` handed to the editing loop.
constexpr ItemAction RunThenHand(CommandId id, CommandId then, AfterCommand close) {
  return {ActionKind::Command, id, close, then, true};
}
constexpr ItemAction Defer(CommandId id) { return {ActionKind::Defer, id, AfterCommand::CloseAll, CommandId::None, false}; }

struct MenuItem {
  std::string_view text;  // exactly as shown, spaces included; empty: no item
  ItemAction action;
  // Items whose text shows a state while the menu is open.
  std::string (*liveText)() = nullptr;
};

struct PullDownMenu {
  int x = 1, y = 1;  // top left corner of the frame
  std::array<MenuItem, kMenuItemSlots> items;
  int slot = 1;          // screen slot for the area under the menu
  bool submenu = false;  // Left/Right do not move to the neighbouring title
  std::string_view hotkeys;  // character i is the hotkey of item i
};

// Items shown: 12 minus the trailing empty ones.
int MenuItemCount(const PullDownMenu& menu);
// The text item i (1-based) shows now.
std::string MenuItemText(const PullDownMenu& menu, int i);
// Width of the longest item.
int MenuWidth(const PullDownMenu& menu);

// Draws the menu (saving the area under it unless item.mode is 2) and lets
// the user choose. Returns the chosen item, or 0 when the menu was left:
// Esc sets item.close (and for a main pull-down bar.close); Left/Right in a
// main pull-down set item.close and move the bar to the neighbouring title
// with bar.mode 1. item.mode is 2 afterwards.
int RunPullDown(const PullDownMenu& menu, MenuState& item, MenuState& bar);
// Puts back what was under the menu.
void ClosePullDown(const PullDownMenu& menu);

// The bar on row 1: draws it, highlights bar.index and either returns it at
// once (mode 1) or waits for the user: Left/Right move, Enter or a title's
// hotkey letter return a title, Esc, F10 or a lone press of Alt set
// bar.close and return 0.
int RunMenuBar(MenuState& bar);

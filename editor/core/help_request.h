// Which help topic the Help command is to show: a mode asks for its own topic
// with RequestHelp; the editing loop and the menus run the command bare and
// get the general topic.
#pragma once
#include <string>
#include <string_view>

struct HelpRequestState {
  std::string topic;  // empty: the general topic
};

extern HelpRequestState gHelpRequest;

void ResetHelpRequest();

// Runs the Help command for the topic.
void RequestHelp(std::string_view topic);
// The topic asked for ("TXQ" when none was), which is then forgotten.
std::string TakeHelpTopic();

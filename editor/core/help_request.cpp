#include "editor/core/help_request.h"

#include "editor/core/command_table.h"

HelpRequestState gHelpRequest;

void ResetHelpRequest() { gHelpRequest = HelpRequestState{}; }

void RequestHelp(std::string_view topic) {
  gHelpRequest.topic = topic;
  RunCommand(CommandId::Help);
  // Without a Help command the topic must not linger for the next request.
  gHelpRequest.topic.clear();
}

std::string TakeHelpTopic() {
  std::string topic = gHelpRequest.topic.empty() ? "TXQ" : gHelpRequest.topic;
  gHelpRequest.topic.clear();
  return topic;
}

/*
 * Registers the two BBS commands, each a no-argument function wrapped by NoArg under its id and
 * description.
 */
#include "editor/bbs/bbs_commands.h"

#include "editor/bbs/bbs_code_chooser.h"
#include "editor/bbs/unfurl.h"
#include "editor/core/command_table.h"

void RegisterBbsCommands() {
  RegisterCommands({
      {CommandId::BbsCodes, NoArg<BbsCodesCommand>, "BBS codes"},
      {CommandId::UnfurlBbsCodes, NoArg<UnfurlBbsCodes>, "unfurl BBS codes"},
  });
}

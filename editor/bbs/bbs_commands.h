// The BBS code commands: Alt-S (name a code or choose one to type) and
// Alt-U (unfurl the codes), with the list loaded at start-up
// (config/bbs_code_list.h).
#pragma once

void RegisterBbsCommands();

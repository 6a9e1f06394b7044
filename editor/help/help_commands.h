// The Help command: the help viewer with the topic asked for.
#pragma once

void RegisterHelpCommands();

/*
 * Turns the first command-line argument that is not a "/" option into a load request. That request
 * holds a directory made absolute and ending in "/", a name, and an extension without its dot,
 * which also fills the extension field that gEditor.LOADMODE selects.
 */
#include "editor/core/command_line.h"

#include <filesystem>
#include <system_error>

#include "common/editor_state.h"

namespace fs = std::filesystem;

bool IsOptionArgument(const std::string& arg) {
  if (arg.empty() || arg[0] != '/') return false;
  const std::string head = arg.substr(0, arg.find('='));
  if (head.size() < 2 || head.find('/', 1) != std::string::npos) return false;
  std::error_code ec;
  // A "/" word that names an existing file is a path and not an option. When the check fails, ec
  // makes exists return false, so the argument counts as an option.
  return !fs::exists(arg, ec);
}

std::optional<FileInfo> CommandLineRequest(const std::vector<std::string>& args, const std::string& startDir) {
  for (const std::string& arg : args) {
    if (IsOptionArgument(arg)) continue;
    const fs::path p(arg);
    std::string dir = p.parent_path().string();
    if (dir.empty())
      dir = startDir;
    else if (p.is_relative())
      dir = startDir + (startDir.empty() || startDir.back() == '/' ? "" : "/") + dir;
    // For example, "pics/a.ans" with startDir "/home" gives Dir "/home/pics/", Name "a" and
    // LastExt "ans".
    if (dir.empty() || dir.back() != '/') dir += '/';
    std::string ext = p.extension().string();
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    FileInfo request = FileInfoDefaults();
    request.Dir = dir;
    request.Name = p.stem().string();
    request.LastExt = ext;
    switch (gEditor.LOADMODE) {
      case 0: request.AnsiExt = ext; break;
      case 1: request.AvatarExt = ext; break;
      case 2: request.AsciiExt = ext; break;
      default: break;
    }
    return request;
  }
  return std::nullopt;
}

/*
 * Reads the window's options out of the command line and decides whether a window or the terminal
 * shows the picture. TakeDisplayOptions takes each recognised option out, fills a DisplayRequest
 * and leaves the other arguments in their order; ChooseWindow then weighs that request against
 * whether a terminal and a display are there.
 */
#include "cli/window_options.h"

#include <charconv>

namespace {

// "--name value" or "--name=value": the value, and the arguments it took.
bool OptionValue(const std::vector<std::string>& args, size_t i, const std::string& name, std::string* value,
                 size_t* used) {
  const std::string& a = args[i];
  if (a == name) {
    if (i + 1 >= args.size()) return false;
    *value = args[i + 1];
    *used = 2;
    return true;
  }
  // A prefix test: "--scale=3" gives "3" and takes one argument, "--scale 3" takes two, and a bare
  // name at the end of args gives false.
  if (a.rfind(name + "=", 0) == 0) {
    *value = a.substr(name.size() + 1);
    *used = 1;
    return true;
  }
  return false;
}

bool Number(const std::string& text, int* out) {
  const char* end = text.data() + text.size();
  // The whole text must be a number: "3x", "" and a value too big for int all fail, because
  // from_chars reports an error or stops short.
  auto [p, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && p == end;
}

}  // namespace

bool TakeDisplayOptions(std::vector<std::string>* args, DisplayRequest* request, std::string* error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args->size();) {
    const std::string& a = (*args)[i];
    std::string value;
    size_t used = 1;
    if (a == "--window") {
      request->window = true;
    } else if (a == "--terminal-only") {
      request->terminalOnly = true;
    } else if (a == "--full-screen") {
      request->window = true;
      request->options.fullScreen = true;
    } else if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
      int scale = 0;
      if (!OptionValue(*args, i, "--scale", &value, &used) || !Number(value, &scale) || scale < 1 || scale > 16) {
        *error = "--scale takes a whole number from 1 to 16";
        // Returns before *args is replaced, so on an error the arguments stay as they came, though
        // request may already hold earlier options.
        return false;
      }
      request->window = true;
      request->options.scale = scale;
    } else if (a == "--letter-spacing" || a.rfind("--letter-spacing=", 0) == 0) {
      if (!OptionValue(*args, i, "--letter-spacing", &value, &used) ||
          (value != "8" && value != "9" && value != "picture")) {
        *error = "--letter-spacing takes 8, 9 or picture";
        return false;
      }
      request->window = true;
      request->options.letterSpacing = value == "picture" ? 0 : value == "9" ? 9 : 8;
    } else {
      rest.push_back(a);
    }
    // used is 2 when the value was the next argument, which skips it so it is not kept in rest.
    i += used;
  }
  // Checked after the loop, so the options' order does not matter; --window, --scale,
  // --letter-spacing and --full-screen all set window.
  if (request->window && request->terminalOnly) {
    *error = "--terminal-only cannot go with the window's options";
    return false;
  }
  *args = std::move(rest);
  return true;
}

bool ChooseWindow(const DisplayRequest& request, bool haveTerminal, bool haveDisplay) {
  if (request.terminalOnly) return false;
  // With no terminal and no display the result is false, the same as with --terminal-only.
  return request.window || (!haveTerminal && haveDisplay);
}

const char* DisplayOptionsUsage() {
  return "  --window         a window of its own: the VGA screen pixel for pixel and every\n"
         "                   PC key (also chosen without a terminal where a display is)\n"
         "  --scale N        the window's pixels per VGA pixel (2 where the screen has room)\n"
         "  --letter-spacing 8|9|picture\n"
         "                   8- or 9-pixel-wide cells in the window, or as the picture's\n"
         "                   SAUCE record asks (8 unless told)\n"
         "  --full-screen    start the window full screen (Alt-Enter switches)\n"
         "  --terminal-only  never open a window: without a terminal, say so and end\n";
}

/*
 * Runs txq's script tools without the editor screen: converting a picture, rendering it as a PNG
 * or an animated GIF, writing it as terminal text and playing its ANSI music. RunCommandLineTool
 * parses the arguments into a ToolRequest and checks which options go with which tool. Run then
 * loads IN through the editor's own shared state (settings, page store, music and write order) and
 * makes the result from that state. Output and messages collect in a ToolOutput instead of going
 * straight to the streams. The argc/argv entry point writes them to standard output and standard
 * error at the end and returns the exit status.
 */
#include "cli/command_line_tools.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "formats/write_order.h"
#include "common/editor_state.h"
#include "editor/core/page_store.h"
#include "editor/core/picture_meta.h"
#include "cli/play_steps.h"
#include "cli/tool_picture_io.h"
#include "formats/gif_writer.h"
#include "formats/png_writer.h"
#include "formats/sauce_record.h"
#include "formats/terminal_text_writer.h"
#include "formats/music_buffer.h"
#include "formats/music_language.h"
#include "platform/safe_file.h"
#include "platform/speaker.h"
#include "platform/tone_render.h"
#include "platform/visible_text.h"

namespace {

const char kToolsUsage[] =
    "\n"
    "Tools for scripts (no terminal needed):\n"
    "       txq --convert IN OUT [--from FORMAT] [--to FORMAT] [--sauce] [/IMPORT=CONFIG]\n"
    "       txq --render IN OUT.png [--ice | --blink] [--from FORMAT] [/IMPORT=CONFIG]\n"
    "       txq --render IN OUT.gif [--frame-cells N] [--ice | --blink] [--from FORMAT] [/IMPORT=CONFIG]\n"
    "       txq --cat IN [--ice | --blink] [--from FORMAT] [/IMPORT=CONFIG]\n"
    "       txq --play IN [--wav OUT.wav] [--from FORMAT] [/IMPORT=CONFIG]\n"
    "\n"
    "  --convert IN OUT  read IN and write it as OUT in the format OUT's extension\n"
    "                    names (ANSIEXT, AVATAREXT or ASCIIEXT of the settings, COM,\n"
    "                    XB, BIN, PCB or UTF8ANS), keeping IN's SAUCE record (UTF-8\n"
    "                    ANSI only with --sauce); OUT - is standard output (give --to)\n"
    "  --render IN OUT   draw IN as a PNG image: VGA font and colours, 640 pixels wide,\n"
    "                    16 pixels for each line of the picture; OUT - is standard output\n"
    "                    OUT.gif: an animated GIF image of an animated IN building up\n"
    "                    cell by cell in its order, ending with the whole picture\n"
    "  --frame-cells N   a frame of the GIF image after every N cells (40 unless given);\n"
    "                    at most 250 frames, and 12500 lines of frames in all (fewer\n"
    "                    frames for a picture over 50 lines): a longer build-up gets\n"
    "                    more cells a frame\n"
    "  --cat IN          write IN to standard output as coloured text (24-bit colour\n"
    "                    when COLORTERM is truecolor or 24bit, else 16 colours)\n"
    "  --play IN         play the ANSI music of IN on the sound card (silently, in the\n"
    "                    same time, when there is none); on a terminal IN is shown as\n"
    "                    with --cat, the tune sounding at its music marker: after MF\n"
    "                    the rest waits for the tune, after MB it comes at once\n"
    "  --wav OUT.wav     with --play: write the tune as a WAV file instead of playing\n"
    "                    it, its first 10 minutes when it lasts longer (said on\n"
    "                    standard error); OUT - is standard output\n"
    "  --from FORMAT     read IN as ansi, avatar, ascii, xbin, bin, pcboard, tundra,\n"
    "                    icedraw, artworx or utf8 instead of by its content\n"
    "  --to FORMAT       write OUT as ansi, avatar, ascii, com, xbin, bin, pcboard or\n"
    "                    utf8 (ANSI with UTF-8 text, for terminals) whatever its extension\n"
    "  --sauce           with --to utf8: append the SAUCE record too\n"
    "  --ice             show the blink bit as a bright background (iCE colours)\n"
    "  --blink           show the blink bit as blinking; without either, IN decides:\n"
    "                    iCE colours by its SAUCE record's flag or by ESC[?33h in\n"
    "                    the picture, else blinking\n"
    "  Exit status: 0 done, 1 a file could not be read or written, 2 a wrong command line.\n";

// The output name that stands for standard output.
constexpr char kStandardOutput[] = "-";

// None means no tool option has been seen yet.
enum class Tool { None, Convert, Render, Cat, Play };

struct ToolRequest {
  Tool tool = Tool::None;
  std::vector<std::string> files;
  std::optional<PictureFormat> from, to;
  // Left empty, the picture itself decides between iCE colours and blinking.
  std::optional<bool> ice;  // --ice (true) or --blink (false)
  std::optional<std::string> wav;  // --wav: the sound file --play writes
  std::optional<int> frameCells;  // --frame-cells: cells the animated GIF adds a frame
  bool sauce = false;  // --sauce: a UTF-8 ANSI file gets the record too
};

constexpr int kDefaultFrameCells = 40;
constexpr int64_t kLongestWavMs = 10 * 60 * 1000;  // a WAV file of about 58 MB
constexpr int kFrameDelayCs = 8;  // hundredths of a second each frame of the GIF shows
// The most frames a GIF build-up takes, the finished picture included, and
// the most lines its frames take together (250 frames of 50 lines): a long
// build-up (a large animation, or any noise that moves the cursor) puts
// more cells into each frame instead of making minutes of work and
// megabytes of image.
constexpr size_t kMostFrames = 250;
constexpr size_t kMostFrameLines = 12500;

// files is the exact number of file operands the tool takes.
struct ToolName {
  const char* option;
  Tool tool;
  size_t files;
  const char* operands;  // for the message when the count is wrong
};

constexpr ToolName kTools[] = {
    {"--convert", Tool::Convert, 2, "IN and OUT"},
    {"--render", Tool::Render, 2, "IN and OUT.png"},
    {"--cat", Tool::Cat, 1, "IN"},
    {"--play", Tool::Play, 1, "IN"},
};

// Falls back to the first entry for Tool::None; ParseToolArgs calls it only after rejecting None.
const ToolName& ToolOf(Tool tool) {
  for (const ToolName& t : kTools)
    if (t.tool == tool) return t;
  return kTools[0];
}

// Matches "/IMPORT=" in any letter case with anything after it, so "/import=x.cfg" counts.
bool IsImportOption(std::string_view arg) {
  constexpr std::string_view kImport = "/IMPORT=";
  if (arg.size() < kImport.size()) return false;
  for (size_t i = 0; i < kImport.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(arg[i])) != kImport[i]) return false;
  return true;
}

// --name VALUE or --name=VALUE; false when arg is not this option.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string_view name, std::string* value,
               std::string* error) {
  // When the spaced form has nothing after it, the error is set and true is still returned, so the
  // caller treats the option as matched and the parse loop stops on the error. The value's index
  // is skipped by moving i past it.
  std::string_view arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) {
      *error = std::string(name) + (name == "--wav" ? " needs a file name" : " needs a format");
      return true;
    }
    *value = args[++i];
    return true;
  }
  // "--from=ansi" gives "ansi"; "--fromx" doesn't match, because the character right after the
  // name must be '='.
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
    *value = std::string(arg.substr(name.size() + 1));
    return true;
  }
  return false;
}

// The names of the formats that can be read, or written (COM among them,
// which says itself that it cannot be made yet), for the messages.
std::string FormatNames(bool forReading) {
  size_t count = 0;
  const PictureFormatEntry* formats = PictureFormats(&count);
  std::vector<const char*> names;
  for (size_t i = 0; i < count; ++i)
    if (forReading ? formats[i].read != nullptr : formats[i].write != nullptr || formats[i].format == PictureFormat::Com)
      names.push_back(formats[i].name);
  std::string text;
  // Commas between the names and " or " before the last: a, b and c give "a, b or c", and a single
  // name stands alone.
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
  return text;
}

bool ParseFormat(const std::string& value, bool forReading, std::optional<PictureFormat>* format,
                 std::string* error) {
  std::optional<PictureFormat> f = FormatByName(value);
  if (!f) {
    *error = "unknown format \"" + value + "\": " + FormatNames(forReading);
    return false;
  }
  const PictureFormatEntry& e = FormatEntry(*f);
  if (forReading && e.read == nullptr) {
    *error = std::string(e.title) + " files cannot be read";
    return false;
  }
  // COM is accepted for writing even without a writer, as FormatNames lists it.
  if (!forReading && e.write == nullptr && *f != PictureFormat::Com) {
    *error = std::string(e.title) + " files cannot be written: " + FormatNames(false);
    return false;
  }
  *format = f;
  return true;
}

// An output name ending in .gif (any case): the animated image.
bool IsGifName(const std::string& name) {
  // A name shorter than four characters can't end in ".gif".
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".gif";
}

bool ParseToolArgs(const std::vector<std::string>& args, ToolRequest* req, std::string* error) {
  // Each branch may set error, and the loop condition then ends the scan at the first one.
  for (size_t i = 0; i < args.size() && error->empty(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (auto t = std::find_if(std::begin(kTools), std::end(kTools), [&](const ToolName& n) { return arg == n.option; });
        t != std::end(kTools)) {
      if (req->tool != Tool::None) *error = "give only one of --convert, --render and --cat (or --play)";
      req->tool = t->tool;
    } else if (TakeValue(args, i, "--from", &value, error)) {
      // The format is parsed only when a value was found; a missing value has already set the
      // error.
      if (error->empty()) ParseFormat(value, true, &req->from, error);
    } else if (TakeValue(args, i, "--to", &value, error)) {
      if (error->empty()) ParseFormat(value, false, &req->to, error);
    } else if (TakeValue(args, i, "--wav", &value, error)) {
      req->wav = value;
    } else if (TakeValue(args, i, "--frame-cells", &value, error)) {
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      // strtol must use up the whole text: "40" passes, while "4x", "" and "0" fail, as does
      // anything above 8000.
      if (error->empty() && (value.empty() || *end != '\0' || n < 1 || n > 8000))
        *error = "--frame-cells takes a number of cells from 1 to 8000";
      req->frameCells = static_cast<int>(n);
    } else if (arg == "--sauce") {
      req->sauce = true;
    } else if (arg == "--ice" || arg == "--blink") {
      bool ice = arg == "--ice";
      // Giving the same option twice is accepted; only --ice together with --blink conflicts.
      if (req->ice && *req->ice != ice) *error = "give only one of --ice and --blink";
      req->ice = ice;
    } else if (IsImportOption(arg)) {
      // The settings file: read while the page is prepared.
    } else if (arg.size() > 1 && arg[0] == '-') {  // "-" alone is standard output
      *error = "unknown option " + arg + " (txq --help lists them)";
    } else {
      // Anything else is a file operand, "-" included.
      req->files.push_back(arg);
    }
  }
  if (!error->empty()) return false;
  // After the scan: a tool must be given, with exactly its count of files, and each option must
  // belong to that tool.
  if (req->tool == Tool::None) {
    *error = "give one of --convert, --render and --cat (or --play)";
    return false;
  }
  const ToolName& t = ToolOf(req->tool);
  // "--convert a.ans" with one file gives "--convert needs IN and OUT".
  if (req->files.size() != t.files) {
    *error = std::string(t.option) + " needs " + t.operands;
    return false;
  }
  if (req->tool != Tool::Convert && req->to) {
    *error = "--to goes with --convert";
    return false;
  }
  if (req->tool != Tool::Convert && req->sauce) {
    *error = "--sauce goes with --convert";
    return false;
  }
  if (req->tool != Tool::Play && req->wav) {
    *error = "--wav goes with --play";
    return false;
  }
  // files[1] exists here, because Render passed the check for two files, and && stops before
  // reading it for any other tool.
  if (req->frameCells && !(req->tool == Tool::Render && IsGifName(req->files[1]))) {
    *error = "--frame-cells goes with --render to a .gif file";
    return false;
  }
  if ((req->tool == Tool::Convert || req->tool == Tool::Play) && req->ice) {
    *error = "--ice and --blink go with --render and --cat";
    return false;
  }
  return true;
}

// Messages name files and options as given: their control characters are
// shown escaped, never sent to the terminal.
void Say(ToolOutput* output, const std::string& text) { output->err += "txq: " + VisibleText(text) + "\n"; }

// The lines of the loaded picture the renderers show: every used line, and
// as many as the SAUCE record says when it says more.
int ShownLines(const SauceRecord& sauce) {
  // With 20 used lines and a SAUCE record of character data (type 1) saying 25 lines, this gives
  // 25, never more than the page's Lines.
  int lines = LastUsedLine();
  if (sauce.present && sauce.dataType == 1) lines = std::max(lines, static_cast<int>(sauce.tinfo2));
  return std::min(lines, Current().Lines);
}

TerminalTextOptions CatTextOptions() {
  TerminalTextOptions options;
  options.colours = TerminalHasTrueColour() ? TerminalColours::TrueColour : TerminalColours::Ansi16;
  return options;
}

// "7:01:52" or "3:05".
std::string PlayingTime(int64_t ms) {
  // Whole seconds, rounded down: 3,661,500 ms gives "1:01:01" and 185,000 ms gives "3:05". Minutes
  // are zero-padded only when hours come first.
  const int64_t s = ms / 1000;
  char text[32];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(s / 60), static_cast<long long>(s % 60));
  }
  return text;
}

// The tune as a WAV file, at most kLongestWavMs of it, written a piece at a
// time as it is made: a few notes can last hours (3,000 dotted whole notes
// at the slowest tempo are seven), which would be gigabytes of samples.
int WriteWav(const ToolRequest& req, std::vector<ToneSpan> spans, ToolOutput* output) {
  // The whole tune is measured first so that the message can name its full length.
  const int64_t lasts = TonesMillis(spans);
  if (lasts > kLongestWavMs) {
    spans = TonesUpTo(spans, kLongestWavMs);
    Say(output, req.files[0] + ": the tune lasts " + PlayingTime(lasts) + "; the WAV file holds its first " +
                    PlayingTime(kLongestWavMs));
  }
  // The header is made from the sample count of the cut tune, before any sample is rendered, so it
  // can go out first.
  std::string piece = WavHeader(TonesSampleCount(spans));
  // For standard output the samples collect in output->out, and the callback never fails.
  if (*req.wav == kStandardOutput) {
    output->out += piece;
    RenderTonesInPieces(spans, kRenderRate, [&](const int16_t* samples, size_t n) {
      AppendWavSampleBytes(&output->out, samples, n);
      return true;
    });
    return kToolOk;
  }
  SafeFile f;
  f.waitForReader = true;
  // The steps stop at the first failure, and nothing is committed unless the header and every
  // piece were written.
  bool ok = SafeFileBegin(f, *req.wav) && SafeFileWrite(f, piece.data(), piece.size()) &&
            RenderTonesInPieces(spans, kRenderRate, [&](const int16_t* samples, size_t n) {
              // One buffer is used for every chunk: cleared, filled and written each time.
              piece.clear();
              AppendWavSampleBytes(&piece, samples, n);
              return SafeFileWrite(f, piece.data(), piece.size());
            }) &&
            SafeFileCommit(f);
  if (!ok) {
    // A failure that left no error text in f still gets a reason in the message.
    const std::string why = f.error.empty() ? "the file could not be written" : f.error;
    SafeFileAbandon(f);
    Say(output, "cannot write " + *req.wav + ": " + why);
    return kToolFileError;
  }
  return kToolOk;
}

// The tune the load left in the editor: played (on a terminal with its
// picture), or written as a WAV file.
int Play(const ToolRequest& req, const PictureCells& picture, ToolOutput* output) {
  const std::string& in = req.files[0];
  // A file with no music, or with a music marker but no notes, is a file error (status 1).
  if (!gMusic.MusicPresent || gMusic.notes.empty()) {
    Say(output, in + " holds no ANSI music");
    return kToolFileError;
  }
  std::vector<ToneSpan> spans = TuneSpans(gMusic);
  if (!req.wav) {
    // On a terminal the picture is shown with the tune at its marker; elsewhere only the tones are
    // played. Either way a false result means no sound device, which is said but is not an error.
    const bool heard = output->terminal
                           ? RunPlaySteps(PictureWithTuneSteps(picture, CatTextOptions(), gMusic),
                                          SpeakerPlayActions(output->terminal))
                           : SpeakerPlay(spans);
    if (!heard) Say(output, "no sound device: the tune went by silently");
    return kToolOk;
  }
  return WriteWav(req, std::move(spans), output);
}

// The image's bytes into path, or to standard output for "-".
int PutImage(const std::string& path, const std::vector<uint8_t>& image, ToolOutput* output) {
  if (path == kStandardOutput) {
    output->out.append(image.begin(), image.end());
    return kToolOk;
  }
  FileResult written = WriteWholeOutput(path, image.data(), image.size(), false);
  if (!written.ok) {
    Say(output, "cannot write " + path + ": " + written.error);
    return kToolFileError;
  }
  return kToolOk;
}

// The most frames for a picture of `lines` lines (never fewer than two).
size_t FrameLimit(int lines) {
  // 12500 / lines, kept within 2..250: 50 lines give 250 frames, 100 give 125, and 10,000 give 2
  // (one build-up frame and the finished picture).
  return std::clamp(kMostFrameLines / static_cast<size_t>(std::max(lines, 1)), size_t{2}, kMostFrames);
}

// The cells each frame of a build-up of `cells` cells adds: frameCells, or
// as many more as keep the frames within `limit`.
size_t CellsPerFrame(int frameCells, size_t cells, size_t limit) {
  // limit counts the finished picture, so limit - 1 frames hold the build-up, and the division
  // rounds up. With 30,000 cells, a limit of 250 and 40 asked, 30,000 / 249 rounds up to 121 cells
  // a frame. limit is at least 2, so building is never 0.
  const size_t building = limit - 1;  // the frames before the finished picture
  return std::max(static_cast<size_t>(frameCells), (cells + building - 1) / building);
}

// The frames of an animated picture's build-up, the first `lines` lines of
// the page each: the screen in the blank colours, and after every
// frameCells cells of the order the file wrote them in, those cells of the
// page. The last frame, the whole picture, is not among them. None for a
// still picture.
std::vector<Cell> BuildUpCells(size_t frameCells, int lines) {
  std::vector<Cell> frames;
  // An empty result when the load saw no animation.
  if (!gWriteOrder.AnimatedFile) return frames;
  const std::vector<SequencePos>& order = gWriteOrder.WriteOrder;
  const std::vector<Cell>& buffer = Current().Buffer;
  // Copies at most `lines` lines of the buffer; a shorter buffer gives a shorter page.
  const std::vector<Cell> page(buffer.begin(),
                               buffer.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(lines) * kScreenCols,
                                                                         static_cast<std::ptrdiff_t>(buffer.size())));
  std::vector<Cell> screen(page.size(), BlankCell());
  const size_t step = frameCells;
  for (size_t i = 0; i < order.size(); ++i) {
    const size_t at = static_cast<size_t>(order[i].line - 1) * kScreenCols + static_cast<size_t>(order[i].col - 1);
    // Cells below the shown lines aren't drawn but still count toward the next frame.
    if (at < page.size()) screen[at] = page[at];
    // A frame after every step cells, but none after the last cell, because the whole picture
    // follows as its own frame: 100 cells with a step of 40 give frames at 40 and 80.
    if ((i + 1) % step == 0 && i + 1 < order.size()) frames.insert(frames.end(), screen.begin(), screen.end());
  }
  return frames;
}

int Run(const ToolRequest& req, const std::vector<std::string>& args, ToolOutput* output) {
  std::vector<std::string> warnings;
  PrepareToolPage(args, &warnings);
  // Warnings from preparing the page go out as messages but don't stop the tool.
  for (const std::string& w : warnings) Say(output, w);

  const std::string& in = req.files[0];
  std::optional<PictureFormat> outFormat = req.to;
  // Without --to, the format comes from OUT's extension; an extension that names no format is a
  // usage error (status 2).
  if (req.tool == Tool::Convert && !outFormat) {
    outFormat = FormatByExtension(req.files[1]);
    if (!outFormat) {
      Say(output, "cannot tell the format of " + req.files[1] + " from its extension (" + gEditor.ANSIEXT + ", " +
                      gEditor.AVATAREXT + ", " + gEditor.ASCIIEXT + ", COM, XB, BIN, PCB or UTF8ANS); give --to");
      return kToolUsageError;
    }
  }

  std::vector<uint8_t> bytes;
  std::string error, note;
  if (!ReadPictureInput(in, &bytes, &note, &error)) {
    Say(output, "cannot read " + in + ": " + error);
    return kToolFileError;
  }
  if (!note.empty()) Say(output, in + ": " + note);
  // An empty file is only reported; it loads as an empty picture.
  if (bytes.empty()) Say(output, in + " is empty; the picture is empty");
  ToolLoad load = LoadPictureBytes(bytes.data(), bytes.size(), req.from, NameExtension(in));
  if (!load.ok) {
    Say(output, "cannot read " + in + ": " + load.error);
    return kToolFileError;
  }
  // A picture longer than the page is cut to the page's Lines.
  if (load.truncated)
    Say(output, in + " goes on past line " + std::to_string(Current().Lines) + "; the rest is left out");
  for (const std::string& notice : load.notices) Say(output, in + ": " + notice);
  const SauceRecord& record = gPages.CurrentMeta.Sauce;
  // A width found by the load is reported first; otherwise the SAUCE width is reported, unless it
  // is 0 or exactly kScreenCols.
  if (gPages.CurrentMeta.WideColumns > 0)
    Say(output, in + " is " + std::to_string(gPages.CurrentMeta.WideColumns) + " columns wide; txq shows 80");
  else if (record.present && record.dataType == 1 && record.tinfo1 != 0 && record.tinfo1 != kScreenCols)
    Say(output, in + " is " + std::to_string(record.tinfo1) + " columns wide by its SAUCE record; txq shows 80");

  if (req.tool == Tool::Convert) {
    // For standard output the whole file is built in memory; a named OUT is written by
    // WritePictureFile.
    if (req.files[1] == kStandardOutput) {
      std::string bytes;
      if (!PictureFileBytes(*outFormat, &bytes, &error, req.sauce)) {
        Say(output, "cannot write to standard output: " + error);
        return kToolFileError;
      }
      output->out += bytes;
      return kToolOk;
    }
    FileResult written = WritePictureFile(req.files[1], *outFormat, req.sauce);
    if (!written.ok) {
      Say(output, "cannot write " + req.files[1] + ": " + written.error);
      return kToolFileError;
    }
    return kToolOk;
  }

  PictureCells picture;
  picture.cells = Current().Buffer.data();
  picture.lines = ShownLines(record);
  // Without --ice or --blink, the page's own setting decides.
  picture.iceColours = req.ice.value_or(PageIceColours());
  if (req.tool == Tool::Play) return Play(req, picture, output);
  if (req.tool == Tool::Cat) {
    output->out += PictureTerminalText(picture, CatTextOptions());
    return kToolOk;
  }

  if (IsGifName(req.files[1])) {
    const int asked = req.frameCells.value_or(kDefaultFrameCells);
    // A still picture has no build-up cells: CellsPerFrame then returns the asked count,
    // BuildUpCells returns nothing, and the GIF holds the picture alone.
    const size_t cells = gWriteOrder.AnimatedFile ? gWriteOrder.WriteOrder.size() : 0;
    const size_t limit = FrameLimit(picture.lines);
    const size_t step = CellsPerFrame(asked, cells, limit);
    // Said only when the limit raised the step. The count is the build-up cells divided by step,
    // rounded up: 30,000 cells at 121 a frame give 248.
    if (step > static_cast<size_t>(asked))
      Say(output, in + ": the build-up of " + std::to_string(cells) + " cells is drawn in " +
                      std::to_string((cells - 1) / step + 1) + " frames of " + std::to_string(step) + " cells (" +
                      std::to_string(limit) + " at most for " + std::to_string(picture.lines) + " lines)");
    const std::vector<Cell> build = BuildUpCells(step, picture.lines);
    std::vector<PictureCells> frames;
    // A frame size of 0 (no lines shown) would never move at forward, so then the loop is skipped.
    const size_t frameSize = static_cast<size_t>(picture.lines) * kScreenCols;
    // Each frame points into build at its own slice of frameSize cells, so build must outlive
    // frames until the GIF is made.
    for (size_t at = 0; frameSize > 0 && at < build.size(); at += frameSize) {
      PictureCells frame = picture;
      frame.cells = build.data() + at;
      frames.push_back(frame);
    }
    frames.push_back(picture);  // the picture itself ends the build-up
    std::vector<uint8_t> gif;
    if (!PicturesGif(frames, kFrameDelayCs, &gif, &error)) {
      Say(output, "cannot draw " + in + ": " + error);
      return kToolFileError;
    }
    return PutImage(req.files[1], gif, output);
  }

  std::vector<uint8_t> png;
  if (!PicturePng(picture, &png, &error)) {
    Say(output, "cannot draw " + in + ": " + error);
    return kToolFileError;
  }
  return PutImage(req.files[1], png, output);
}

// Writes until everything is out, trying again when a signal interrupts write; any other failure
// returns false with errno set.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Only the tool options count: any argument equal to --convert, --render, --cat or --play,
// wherever it stands.
bool WantsCommandLineTool(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    for (const ToolName& t : kTools)
      if (arg == t.option) return true;
  return false;
}

int RunCommandLineTool(const std::vector<std::string>& args, ToolOutput* output) {
  ToolRequest req;
  std::string error;
  // A wrong command line gives status 2 before anything is read.
  if (!ParseToolArgs(args, &req, &error)) {
    Say(output, error);
    return kToolUsageError;
  }
  return Run(req, args, output);
}

int RunCommandLineTool(int argc, char** argv) {
  // An interrupted write leaves no temporary file beside the output.
  RemoveSafeFileTempsOnSignals();
  ToolOutput output;
  // Only when standard output is a terminal does output get a way to write at once; Play uses it
  // to show the picture while the tune plays.
  if (isatty(STDOUT_FILENO)) output.terminal = [](const std::string& text) { WriteAll(STDOUT_FILENO, text); };
  int status = RunCommandLineTool(std::vector<std::string>(argv + 1, argv + argc), &output);
  // A failed write of the collected output turns a successful status into 1; an earlier error
  // status is kept.
  if (!WriteAll(STDOUT_FILENO, output.out) && status == kToolOk) {
    output.err += std::string("txq: cannot write to standard output: ") + std::strerror(errno) + "\n";
    status = kToolFileError;
  }
  WriteAll(STDERR_FILENO, output.err);
  return status;
}

const char* CommandLineToolsUsage() { return kToolsUsage; }

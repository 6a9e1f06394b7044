/*
 * Runs the --convert, --render and --cat tools end to end through the ToolTest fixture and checks
 * their exit statuses, standard output, standard error and the files they leave. The cases cover
 * usage and file errors, escaped names in messages, conversion between formats, SAUCE records, the
 * settings file, PNG sizes and ice colours, input and page limits, and writing to special targets
 * such as FIFOs, links and devices. Each test reads out_ right after the run it checks, because
 * the next Run replaces what it holds. The last test calls WantsCommandLineTool directly, without
 * the fixture.
 */
#include "cli/command_line_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/core/page_store.h"
#include "formats/sauce_record.h"
#include "cli/tool_picture_io.h"
#include "platform/terminal_renderer.h"
#include "tests/formats/ansi_test_support.h"
#include "tests/formats/png_test_support.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/tool_test.h"

namespace {

using ::testing::HasSubstr;

// Packs the VGA palette entry for a colour index into 0xRRGGBB, the form that DecodedPng::At is
// compared against in the render tests.
uint32_t ToolRgb24(int colour) {
  Rgb c = VgaColour(colour);
  return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

// Runs the tools in a scratch directory that is also the home directory, so
// no settings file of the machine's gets in.
class CommandLineToolsTest : public ToolTest {
 protected:
  // Each helper takes a name relative to the scratch directory and resolves it with Path, so the
  // tests never touch anything outside it.
  void Write(const std::string& name, std::string_view bytes) const { WriteTestFile(Path(name), bytes); }
  std::string Read(const std::string& name) const { return ReadTestFile(Path(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
};

// Every case is rejected while the command line is parsed, so the status is always
// kToolUsageError, nothing reaches standard output and no output file appears.
TEST_F(CommandLineToolsTest, AWrongCommandLineIsExplainedWithStatus2AndTouchesNoFile) {
  Write("in.ans", "hi");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--render", "in.ans"}, "--render needs IN and OUT.png"},
      {{"--cat"}, "--cat needs IN"},
      {{"--cat", "a", "b"}, "--cat needs IN"},
      {{"--convert", "in.ans", "out.ans", "extra"}, "--convert needs IN and OUT"},
      {{"--cat", "in.ans", "--frobnicate"}, "unknown option --frobnicate"},
      {{"--cat", "in.ans", "--from", "gif"}, "unknown format \"gif\""},
      {{"--cat", "in.ans", "--from"}, "--from needs a format"},
      {{"--cat", "in.ans", "--from=com"}, "COM files cannot be read"},
      {{"--convert", "in.ans", "out.ans", "--to=tiff"}, "unknown format \"tiff\""},
      {{"--cat", "in.ans", "--to", "ansi"}, "--to goes with --convert"},
      {{"--cat", "in.ans", "--ice", "--blink"}, "only one of --ice and --blink"},
      {{"--convert", "in.ans", "out.ans", "--ice"}, "--ice and --blink go with --render and --cat"},
      {{"--cat", "--render", "in.ans"}, "only one of --convert, --render and --cat"},
      {{"in.ans", "--ice"}, "give one of --convert, --render and --cat"},
      {{"--convert", "in.ans", "out.gif"}, "cannot tell the format of"},
      {{"--convert", "in.ans", "noextension"}, "give --to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Only arguments that look like file names (holding a dot and not starting with '-') are moved
    // into the scratch directory, so "a", "b" and "noextension" stay bare, and "--to=tiff" and
    // "--from=com" are left as options.
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      if (a.find('.') != std::string::npos && a[0] != '-') a = Path(a);
    EXPECT_EQ(Run(args), kToolUsageError);
    EXPECT_THAT(out_.err, HasSubstr(c.says));
    // Checks that the message begins with the "txq: " prefix, not merely that the prefix appears
    // somewhere in it.
    EXPECT_EQ(out_.err.rfind("txq: ", 0), 0u) << out_.err;
    EXPECT_TRUE(out_.out.empty());
  }
  // Neither output name used by the cases was created, even by the cases that named an output.
  EXPECT_FALSE(Exists("out.ans"));
  EXPECT_FALSE(Exists("out.gif"));
}

// Covers a missing input, a directory given as input or output, and an output in a directory that
// does not exist. Each run must end with kToolFileError and print nothing on standard output.
TEST_F(CommandLineToolsTest, AFileThatCannotBeReadOrWrittenGivesStatus1AndNoOutput) {
  Write("in.ans", "\x1b[0mhello");
  std::filesystem::create_directory(Path("adir"));
  // Tool, input, output (may be empty); the message, with the paths as given.
  struct Case {
    const char* tool;
    std::string in, out, says;
  };
  // In the expected messages, %in and %out stand for the full scratch paths, which are substituted
  // below. The last case checks only the text up to the path.
  const Case cases[] = {
      {"--cat", "missing.ans", "", "cannot read %in: No such file or directory"},
      {"--render", "adir", "out.png", "cannot read %in: Is a directory"},
      {"--convert", "missing.ans", "out.ans", "cannot read %in: No such file or directory"},
      {"--render", "in.ans", "nodir/out.png", "cannot write %out: No such file or directory"},
      {"--convert", "in.ans", "nodir/out.ans", "cannot write %out: No such file or directory"},
      {"--render", "in.ans", "adir", "cannot write %out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " " + c.in + " " + c.out);
    std::vector<std::string> args = {c.tool, Path(c.in)};
    if (!c.out.empty()) args.push_back(Path(c.out));
    EXPECT_EQ(Run(args), kToolFileError);
    std::string says = c.says;
    // Swaps the placeholder for the resolved path, so that with input "missing.ans" the expected
    // text is "cannot read <dir>/missing.ans: No such file or directory".
    if (size_t at = says.find("%in"); at != std::string::npos) says.replace(at, 3, Path(c.in));
    if (size_t at = says.find("%out"); at != std::string::npos) says.replace(at, 4, Path(c.out));
    EXPECT_THAT(out_.err, HasSubstr("txq: " + says));
    EXPECT_TRUE(out_.out.empty());
  }
  EXPECT_TRUE(std::filesystem::is_directory(Path("adir")));
  // No output, whole or partial, nor any scratch file was left behind.
  std::vector<std::string> left;
  // Walks the whole scratch directory, nested entries included. Only the input and the empty
  // directory may remain, so no failed write left a partial output or a temporary file.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir_)) left.push_back(e.path().filename());
  EXPECT_THAT(left, ::testing::UnorderedElementsAre("in.ans", "adir"));
}

// A name holding escape sequences reaches the terminal only as text: the
// messages show its control characters escaped.
TEST_F(CommandLineToolsTest, NamesInMessagesHaveTheirControlCharactersEscaped) {
  // The name carries an OSC title sequence ended by BEL and a clear-screen sequence. Each command
  // below must name it in a message: the missing input, or an output inside the missing "nodir".
  const std::string name = "x\x1b]0;owned\x07\x1b[2J.ans";
  const std::vector<std::vector<std::string>> commands = {
      {"--cat", Path(name)},
      {"--convert", Path("in.ans"), Path("nodir/" + name)},
      {"--render", Path("in.ans"), Path("nodir/" + name + ".png")},
  };
  Write("in.ans", "\x1b[0mhello");
  for (const std::vector<std::string>& args : commands) {
    SCOPED_TRACE(args[0]);
    Run(args);
    EXPECT_EQ(out_.err.find('\x1b'), std::string::npos) << out_.err;
    EXPECT_EQ(out_.err.find('\x07'), std::string::npos) << out_.err;
    // ESC must appear as \e and BEL as \a, with the rest of the name unchanged.
    EXPECT_THAT(out_.err, HasSubstr("x\\e]0;owned\\a\\e[2J.ans"));
  }
}

// Builds an input with a full SAUCE trailer and checks that the output's trailer keeps the title,
// author, comments and ice flag.
TEST_F(CommandLineToolsTest, ConvertWritesWhatTheEditorsWriterWritesAndKeepsTheSauceRecord) {
  SauceRecord sauce;
  sauce.present = true;
  sauce.title = "Test picture";
  sauce.author = "Someone";
  sauce.group = "Group";
  sauce.date = "20261216";
  sauce.flags = kSauceFlagIceColours;
  sauce.fontName = "IBM VGA";
  sauce.comments = {"a comment line"};
  const std::string picture = Esc("~[0m~[2J~[1;33;44mHi~[0m there\r\n~[31mred");
  // The last argument comes back as tinfo2, which is checked below to be 2.
  std::vector<uint8_t> trailer = SauceTrailer(sauce, static_cast<uint32_t>(picture.size()), kSauceTypeAnsi, 2);
  Write("in.ans", picture + std::string(trailer.begin(), trailer.end()));

  // The upper-case extension .ANS is still taken as the ANSI format.
  ASSERT_EQ(Run({"--convert", Path("in.ans"), Path("out.ANS")}), kToolOk) << out_.err;
  EXPECT_EQ(out_.err, "");
  std::string written = Read("out.ANS");
  SauceScan scan = ScanSauce(reinterpret_cast<const uint8_t*>(written.data()), written.size());
  ASSERT_TRUE(scan.record.present);
  EXPECT_EQ(scan.record.title, "Test picture");
  EXPECT_EQ(scan.record.author, "Someone");
  EXPECT_EQ(scan.record.comments, sauce.comments);
  EXPECT_TRUE(scan.record.IceColours());
  // The record's size field must equal where the rewritten picture ends, not the input picture's
  // length.
  EXPECT_EQ(scan.record.fileSize, scan.pictureEnd);
  EXPECT_EQ(scan.record.tinfo2, 2);
  // The picture is the same, and the file begins with the clear-screen code
  // the input began with, as the editor's writer keeps it.
  const std::string picturePart = written.substr(0, scan.pictureEnd);
  EXPECT_EQ(picturePart.rfind(Esc("~[0m~[2J"), 0), 0u) << picturePart;
  // Both files must show identically under --cat, bold yellow included, which --cat prints as the
  // bright colour 93.
  ASSERT_EQ(Run({"--cat", Path("in.ans")}), kToolOk);
  const std::string shownIn = out_.out;
  ASSERT_EQ(Run({"--cat", Path("out.ANS")}), kToolOk);
  EXPECT_EQ(out_.out, shownIn);
  EXPECT_THAT(shownIn, HasSubstr("\x1b[0;93;44mHi"));

  // Converting the result again changes nothing.
  ASSERT_EQ(Run({"--convert", Path("out.ANS"), Path("again.ans")}), kToolOk) << out_.err;
  // A second conversion reproduces the first output byte for byte.
  EXPECT_EQ(Read("again.ans"), written);
}

// Points TMPDIR at a path under a plain file, where no directory can be made. Each conversion and
// render must still succeed and write exactly what a normal run writes.
TEST_F(CommandLineToolsTest, ConvertAndRenderWriteNothingToTheTemporaryDirectory) {
  Write("in.ans", Esc("~[2J~[1;33;44mHi~[0m there\r\n~[31mred~[MFCDE\x0e"));
  const std::vector<std::vector<std::string>> runs = {
      {"--convert", Path("in.ans"), "OUT.ANS"},
      {"--convert", Path("in.ans"), "OUT.AVT"},
      {"--convert", Path("in.ans"), "OUT.ASC"},
      {"--render", Path("in.ans"), "OUT.png"},
  };
  const char* tmp = std::getenv("TMPDIR");
  // Saves TMPDIR so the test can restore it, or unset it again if it was unset.
  const std::optional<std::string> savedTmp = tmp ? std::optional<std::string>(tmp) : std::nullopt;
  // A directory nobody can make anything in, root included: its parent is
  // a plain file.
  Write("plain-file", "x");
  for (const std::vector<std::string>& run : runs) {
    std::vector<std::string> args = run;
    // Each output is first written with the usual environment, as the reference for the run
    // without a temporary directory.
    args[2] = Path("usual-" + run[2]);
    ASSERT_EQ(Run(args), kToolOk) << out_.err;
    setenv("TMPDIR", Path("plain-file/tmp").c_str(), 1);
    args[2] = Path("no-tmp-" + run[2]);
    const int status = Run(args);
    // TMPDIR is restored before the ASSERT below, because a failing ASSERT returns at once and
    // would leave the variable changed for later tests.
    if (savedTmp)
      setenv("TMPDIR", savedTmp->c_str(), 1);
    else
      unsetenv("TMPDIR");
    ASSERT_EQ(status, kToolOk) << run[2] << ": " << out_.err;
    EXPECT_EQ(out_.err, "") << run[2];
    EXPECT_FALSE(Read("usual-" + run[2]).empty()) << run[2];
    EXPECT_EQ(Read("no-tmp-" + run[2]), Read("usual-" + run[2])) << run[2];
  }
}

// Renders the input once as reference pixels. Outputs that keep colours must render identically,
// and outputs that drop colours must keep the text.
TEST_F(CommandLineToolsTest, ConvertGoesBetweenTheFormatsAndReadsEachByItsContents) {
  // Colours, a run of equal characters (Avatar repeats it) and a line end.
  const std::string picture = Esc("~[0;1;31;44mAAAAA~[0;32m text~[5;33m!\r\nsecond line");
  Write("in.ans", picture);
  ASSERT_EQ(Run({"--render", Path("in.ans"), Path("in.png")}), kToolOk);
  const DecodedPng shownIn = DecodePngFile(Path("in.png"));
  ASSERT_TRUE(shownIn.ok);

  // Output name (by extension or --to), whether the colours survive.
  struct Case {
    std::vector<std::string> out;
    bool keepsColours;
  };
  // Covers extensions in either case, --to in both spellings, and --to overriding the extension:
  // "out.asc" with --to=avatar keeps its colours.
  const Case cases[] = {
      {{"out.avt"}, true}, {{"out.ans"}, true}, {{"out.AVT"}, true},
      {{"out.asc"}, false}, {{"out.data", "--to", "ascii"}, false}, {{"out.asc", "--to=avatar"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.out));
    std::vector<std::string> args = {"--convert", Path("in.ans"), Path(c.out[0])};
    // Appends whatever follows the output name in the case, such as "--to" "ascii".
    args.insert(args.end(), c.out.begin() + 1, c.out.end());
    ASSERT_EQ(Run(args), kToolOk) << out_.err;
    // Read back without saying the format: the contents tell. The picture
    // looks the same (the writers need not keep what cannot be seen, such as
    // the foreground of a blank).
    if (c.keepsColours) {
      // No --from is given, so the reader must tell Avatar from ANSI by the file's contents.
      ASSERT_EQ(Run({"--render", Path(c.out[0]), Path("out.png")}), kToolOk) << out_.err;
      EXPECT_TRUE(DecodePngFile(Path("out.png")).pixels == shownIn.pixels);
    } else {
      ASSERT_EQ(Run({"--cat", Path(c.out[0])}), kToolOk) << out_.err;
      // After ASCII the text comes back in the colours plain text gets, 93 on 40, and the blue
      // background (44) is gone.
      EXPECT_THAT(out_.out, HasSubstr("\x1b[0;93;40mAAAAA text!"));
      EXPECT_THAT(out_.out, HasSubstr("second line"));
      EXPECT_THAT(out_.out, ::testing::Not(HasSubstr("44m")));
    }
  }
  // Read as plain text, the escape codes are characters.
  ASSERT_EQ(Run({"--cat", Path("in.ans"), "--from", "ascii"}), kToolOk);
  // Read as ASCII, the ESC byte is shown as its code page 437 glyph, ←, followed by the rest of
  // the sequence as plain characters.
  EXPECT_THAT(out_.out, HasSubstr("←[0;1;31;44mAAAAA"));
}

// Checks the layout of the COM output: a cell count at offset 20, cell data from offset 25, and no
// SAUCE text.
TEST_F(CommandLineToolsTest, ConvertWritesTheComProgramWithoutTheRecord) {
  SauceRecord sauce;
  sauce.present = true;
  sauce.title = "Shown by DOS";
  const std::string picture = Esc("~[0;1;33;44mHi~[0m\r\n~[31mred");
  std::vector<uint8_t> trailer = SauceTrailer(sauce, static_cast<uint32_t>(picture.size()), kSauceTypeAnsi, 2);
  Write("in.ans", picture + std::string(trailer.begin(), trailer.end()));
  ASSERT_EQ(Run({"--convert", Path("in.ans"), Path("OUT.COM")}), kToolOk) << out_.err;
  const std::string program = Read("OUT.COM");
  // Two lines of 80 cells at two bytes per cell make 320 bytes of cells after the 25 header bytes.
  ASSERT_GT(program.size(), 25u + 320);
  // 160 cells, stored little-endian as A0 00.
  EXPECT_EQ(program.substr(20, 2), std::string("\xA0\x00", 2));  // two lines: 160 cells
  // Each cell is a character followed by its attribute. Bold yellow on blue gives 1*16 + 14 =
  // 0x1E.
  EXPECT_EQ(program.substr(25, 4), "H\x1Ei\x1E");
  // The second line starts 80 cells, or 160 bytes, later. Red on black is attribute 0x04.
  EXPECT_EQ(program.substr(25 + 160, 6), "r\x04" "e\x04" "d\x04");
  EXPECT_EQ(program.find("Shown by DOS"), std::string::npos);  // a program has no record
  // By name whatever the extension, and to standard output.
  ASSERT_EQ(Run({"--convert", Path("in.ans"), Path("show.prg"), "--to", "com"}), kToolOk) << out_.err;
  EXPECT_EQ(Read("show.prg"), program);
  // "-" sends the program to standard output, and --to=COM is accepted in upper case.
  ASSERT_EQ(Run({"--convert", Path("in.ans"), "-", "--to=COM"}), kToolOk) << out_.err;
  EXPECT_EQ(out_.out, program);
}

// Input without a SAUCE record must give output without one.
TEST_F(CommandLineToolsTest, ConvertWithoutSauceRecordAddsNone) {
  Write("in.ans", "plain text\r\n");
  ASSERT_EQ(Run({"--convert", Path("in.ans"), Path("out.ans")}), kToolOk) << out_.err;
  std::string written = Read("out.ans");
  EXPECT_FALSE(ScanSauce(reinterpret_cast<const uint8_t*>(written.data()), written.size()).record.present);
  EXPECT_THAT(written, HasSubstr("plain text"));
}

// Checks that the settings file can rename the ANSI extension and set the blank colours, and that
// /IMPORT= names another settings file.
TEST_F(CommandLineToolsTest, TheSettingsFileNamesTheExtensionsAndTheBlankColours) {
  // The editor's settings file in the home directory, or one named by /IMPORT=.
  Write("TXQ.CFG", "ANSIEXT=PIC\r\nDEFAULTFG = GREEN\r\nDEFAULTBG = BLUE\r\n");
  Write("OTHER.CFG", "ANSIEXT=XYZ\r\nNOSUCHSETTING=1\r\n");
  Write("in.txt", "hello");

  EXPECT_EQ(Run({"--convert", Path("in.txt"), Path("out.ans")}), kToolUsageError);
  EXPECT_THAT(out_.err, HasSubstr("(PIC, AVT, ASC, COM, XB, BIN, PCB or UTF8ANS)"));
  ASSERT_EQ(Run({"--convert", Path("in.txt"), Path("out.pic")}), kToolOk) << out_.err;
  // Text without colour codes comes in the configured blank colours.
  EXPECT_EQ(Read("out.pic").rfind(Esc("~[0;32;44mhello"), 0), 0u) << Read("out.pic");
  // --to ANSI still reaches the ANSI writer when its extension has been renamed.
  EXPECT_EQ(Run({"--convert", Path("in.txt"), Path("out.any"), "--to", "ANSI"}), kToolOk) << out_.err;
  EXPECT_TRUE(Exists("out.any"));

  // The option is matched without regard to case. OTHER.CFG makes XYZ the ANSI extension, and its
  // unknown line only produces a warning.
  ASSERT_EQ(Run({"--convert", Path("in.txt"), Path("out.xyz"), "/import=" + Path("OTHER.CFG")}), kToolOk);
  EXPECT_THAT(out_.err, HasSubstr("1 line(s) with an unknown setting"));
  // A settings file that cannot be read produces a warning and the run still succeeds.
  EXPECT_EQ(Run({"--cat", Path("in.txt"), "/IMPORT=" + Path("NONE.CFG")}), kToolOk);
  EXPECT_THAT(out_.err, HasSubstr("cannot read the settings file"));
}

// One blinking red-background cell pair, then X on the third line. That cell's colour shows which
// of blink or ice mode was used.
TEST_F(CommandLineToolsTest, RenderDrawsTheUsedLinesAndTheSauceRecordChoosesIceColours) {
  const std::string picture = Esc("~[0;5;41m  ~[0m\r\n\r\n~[1;37mX");  // blinking red background, X on line 3
  Write("blink.ans", picture);
  SauceRecord sauce;
  sauce.present = true;
  sauce.flags = kSauceFlagIceColours;
  std::vector<uint8_t> trailer = SauceTrailer(sauce, static_cast<uint32_t>(picture.size()), kSauceTypeAnsi, 3);
  Write("ice.ans", picture + std::string(trailer.begin(), trailer.end()));

  // File, extra option, the colour the blinking cell shows.
  struct Case {
    const char* file;
    const char* option;
    int colour;
  };
  // In blink mode the background stays red (4). In ice mode the blink bit brightens it to 12. The
  // SAUCE ice flag chooses ice, and either option overrides the flag.
  const Case cases[] = {
      {"blink.ans", nullptr, 4}, {"blink.ans", "--ice", 12}, {"ice.ans", nullptr, 12}, {"ice.ans", "--blink", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + (c.option ? c.option : ""));
    std::vector<std::string> args = {"--render", Path(c.file), Path("out.png")};
    if (c.option) args.push_back(c.option);
    ASSERT_EQ(Run(args), kToolOk) << out_.err;
    DecodedPng img = DecodePngFile(Path("out.png"));
    ASSERT_TRUE(img.ok);
    // 80 columns of 8-pixel cells make 640 pixels. The height counts only the three used lines at
    // 16 pixels each.
    EXPECT_EQ(img.width, 640);
    EXPECT_EQ(img.height, 3 * 16);
    EXPECT_EQ(img.At(0, 0), ToolRgb24(c.colour));
    // x = 16 is the third cell, past the two coloured blanks, so it is black.
    EXPECT_EQ(img.At(8 * 2, 0), 0u);
  }
}

// The trailer's last argument of 25 lines makes the one-line picture render 25 lines tall. TInfo1
// is set to 132 by hand, which only produces a warning.
TEST_F(CommandLineToolsTest, TheSauceRecordCanMakeThePictureTallerAndWarnsOfOtherWidths) {
  const std::string picture = "one line";
  SauceRecord sauce;
  sauce.present = true;
  std::vector<uint8_t> trailer = SauceTrailer(sauce, static_cast<uint32_t>(picture.size()), kSauceTypeAnsi, 25);
  // Byte 96 of the 128-byte record is TInfo1.
  trailer[trailer.size() - kSauceSize + 96] = 132;  // TInfo1: 132 columns
  Write("in.ans", picture + std::string(trailer.begin(), trailer.end()));
  ASSERT_EQ(Run({"--render", Path("in.ans"), Path("out.png")}), kToolOk);
  EXPECT_THAT(out_.err, HasSubstr("132 columns wide"));
  EXPECT_EQ(DecodePngFile(Path("out.png")).height, 25 * 16);
}

// Without COLORTERM, --cat writes 16-colour codes. Each line is padded to 80 columns with blanks
// in 93 on 40, then reset and ended with a newline.
TEST_F(CommandLineToolsTest, CatPrintsOneTextLinePerPictureLine) {
  Write("in.ans", Esc("~[0;31mA\r\n~[0;1;32;44mB"));
  // Saves COLORTERM so it can be restored after the truecolor run.
  const char* old = std::getenv("COLORTERM");
  std::string saved = old ? old : "";
  unsetenv("COLORTERM");
  ASSERT_EQ(Run({"--cat", Path("in.ans")}), kToolOk) << out_.err;
  EXPECT_EQ(out_.out, "\x1b[0;31;40mA\x1b[0;93;40m" + std::string(79, ' ') + "\x1b[0m\n" +
                          "\x1b[0;92;44mB\x1b[0;93;40m" + std::string(79, ' ') + "\x1b[0m\n");
  // With COLORTERM=truecolor the colours become 24-bit codes. Red is VGA's 170,0,0 and the
  // background is black.
  setenv("COLORTERM", "truecolor", 1);
  ASSERT_EQ(Run({"--cat", Path("in.ans")}), kToolOk) << out_.err;
  EXPECT_THAT(out_.out, HasSubstr("\x1b[0;38;2;170;0;0;48;2;0;0;0mA"));
  if (old)
    setenv("COLORTERM", saved.c_str(), 1);
  else
    unsetenv("COLORTERM");
}

// Three hundred lines, more than a normal page, must render whole without a warning, giving 300 *
// 16 pixels of height.
TEST_F(CommandLineToolsTest, APictureTallerThanAPageAllocatedByHandIsShownWhole) {
  std::string picture;
  for (int i = 1; i <= 300; ++i) picture += "line " + std::to_string(i) + "\r\n";
  Write("long.ans", picture);
  ASSERT_EQ(Run({"--render", Path("long.ans"), Path("out.png")}), kToolOk);
  EXPECT_EQ(out_.err, "");
  EXPECT_EQ(DecodePngFile(Path("out.png")).height, 300 * 16);
}

// Lines past kMaxTallPageLines are dropped. The last kept line must be present, the first dropped
// one absent, and a warning must name the cut.
TEST_F(CommandLineToolsTest, APictureLongerThanTheTallestPageIsCutWithAWarning) {
  std::string picture;
  for (int i = 1; i <= kMaxTallPageLines + 20; ++i) picture += "line " + std::to_string(i) + "\r\n";
  Write("long.ans", picture);
  ASSERT_EQ(Run({"--convert", Path("long.ans"), Path("out.asc")}), kToolOk);
  EXPECT_THAT(out_.err, HasSubstr("goes on past line " + std::to_string(kMaxTallPageLines) + "; the rest is left out"));
  const std::string text = Read("out.asc");
  EXPECT_THAT(text, HasSubstr("\r\nline " + std::to_string(kMaxTallPageLines)));
  EXPECT_THAT(text, ::testing::Not(HasSubstr("line " + std::to_string(kMaxTallPageLines + 1))));
}

// An empty input prints nothing with --cat, renders one 16-pixel line and converts to an empty
// file.
TEST_F(CommandLineToolsTest, AnEmptyFileIsAnEmptyPicture) {
  Write("empty.ans", "");
  ASSERT_EQ(Run({"--cat", Path("empty.ans")}), kToolOk) << out_.err;
  EXPECT_EQ(out_.out, "");
  ASSERT_EQ(Run({"--render", Path("empty.ans"), Path("out.png")}), kToolOk) << out_.err;
  EXPECT_EQ(DecodePngFile(Path("out.png")).height, 16);
  ASSERT_EQ(Run({"--convert", Path("empty.ans"), Path("out.ans")}), kToolOk) << out_.err;
  EXPECT_EQ(Read("out.ans"), "");
}

// Every kind of output name the tools may be given, in the test's own
// directory: what the name stands for afterwards, what it holds, and that
// no temporary file is left.
TEST_F(CommandLineToolsTest, OutputTargetsKeepWhatTheirNamesStandFor) {
  Write("in.ans", "\x1b[1;31mhi\x1b[0m there\r\n");
  ASSERT_EQ(Run({"--convert", Path("in.ans"), Path("ref.ans")}), kToolOk) << out_.err;
  const std::string expected = Read("ref.ans");
  ASSERT_FALSE(expected.empty());
  // Root can chown to any ids and write into read-only directories, so two cases expect different
  // results when running as root.
  const bool root = geteuid() == 0;
  // Uses lstat, so a link is examined itself rather than the file it points to.
  auto statOf = [](const std::string& path) {
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
  };
  // The FIFO case's make and check share these: the reader thread fills fifoBytes and check joins
  // the thread.
  std::string fifoBytes;
  std::thread reader;

  struct Case {
    const char* name;
    std::string out;                          // the name given to --convert
    std::function<void()> make;               // what is there before
    int status;
    std::function<void()> check;              // what is there after
  };
  const Case cases[] = {
      {"a FIFO is written through to its reader", Path("fifo"),
       [&] {
         // A reader thread is started because opening a FIFO for writing blocks until some process
         // opens it for reading.
         ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
         reader = std::thread([&] { fifoBytes = ReadTestFile(Path("fifo")); });
       },
       kToolOk,
       [&] {
         reader.join();
         EXPECT_EQ(fifoBytes, expected);
         EXPECT_TRUE(S_ISFIFO(statOf(Path("fifo")).st_mode));
       }},
      {"a link to a file writes the file and stays a link", Path("link.ans"),
       [&] {
         Write("real.ans", "old");
         // The link target is relative, so it is resolved against the link's own directory.
         std::filesystem::create_symlink("real.ans", Path("link.ans"));
       },
       kToolOk,
       [&] {
         EXPECT_TRUE(S_ISLNK(statOf(Path("link.ans")).st_mode));
         EXPECT_EQ(Read("real.ans"), expected);
       }},
      {"a dangling link creates the file it points to", Path("dangling.ans"),
       [&] {
         std::filesystem::create_directory(Path("sub"));
         // The target "sub/made.ans" does not exist yet, so the tool must create it through the
         // link.
         std::filesystem::create_symlink("sub/made.ans", Path("dangling.ans"));
       },
       kToolOk,
       [&] {
         EXPECT_TRUE(S_ISLNK(statOf(Path("dangling.ans")).st_mode));
         EXPECT_EQ(Read("sub/made.ans"), expected);
       }},
      {"a link loop is an error", Path("loop.ans"),
       [&] {
         // The two links point at each other, so resolving either one never ends.
         std::filesystem::create_symlink("loop2.ans", Path("loop.ans"));
         std::filesystem::create_symlink("loop.ans", Path("loop2.ans"));
       },
       kToolFileError,
       [&] {
         EXPECT_THAT(out_.err, HasSubstr("cannot write " + Path("loop.ans")));
         EXPECT_TRUE(S_ISLNK(statOf(Path("loop.ans")).st_mode));
         EXPECT_TRUE(S_ISLNK(statOf(Path("loop2.ans")).st_mode));
       }},
      {"a file with another hard link is rewritten in place", Path("hard.ans"),
       [&] {
         // A second hard link means the inode must be rewritten in place: both names must show the
         // new bytes, share one inode and keep a link count of 2.
         Write("hard.ans", "old");
         std::filesystem::create_hard_link(Path("hard.ans"), Path("other.ans"));
       },
       kToolOk,
       [&] {
         EXPECT_EQ(Read("hard.ans"), expected);
         EXPECT_EQ(Read("other.ans"), expected);
         EXPECT_EQ(statOf(Path("hard.ans")).st_ino, statOf(Path("other.ans")).st_ino);
         EXPECT_EQ(statOf(Path("hard.ans")).st_nlink, 2u);
       }},
      {"a read-only file is replaced and stays read-only", Path("ro.ans"),
       [&] {
         Write("ro.ans", "old");
         // The file keeps mode 0444 while its contents are replaced.
         chmod(Path("ro.ans").c_str(), 0444);
       },
       kToolOk,
       [&] {
         EXPECT_EQ(Read("ro.ans"), expected);
         EXPECT_EQ(statOf(Path("ro.ans")).st_mode & 07777, 0444u);
       }},
      {"owner and group stay where the process may set them", Path("owned.ans"),
       [&] {
         Write("owned.ans", "old");
         // Only root may give the file the other ids 4321 and 4322. Otherwise the file keeps the
         // process's own ids.
         if (root) {
           ASSERT_EQ(chown(Path("owned.ans").c_str(), 4321, 4322), 0);
         }
       },
       kToolOk,
       [&] {
         EXPECT_EQ(Read("owned.ans"), expected);
         const struct stat st = statOf(Path("owned.ans"));
         EXPECT_EQ(st.st_uid, root ? 4321u : geteuid());
         EXPECT_EQ(st.st_gid, root ? 4322u : getegid());
       }},
      {"a file in a directory that cannot be written", Path("locked/pic.ans"),
       [&] {
         std::filesystem::create_directory(Path("locked"));
         Write("locked/pic.ans", "old");
         // Mode 0555 forbids creating entries in the directory. Without root, the old contents and
         // the single entry must remain.
         chmod(Path("locked").c_str(), 0555);
       },
       root ? kToolOk : kToolFileError,  // root writes anywhere
       [&] {
         EXPECT_EQ(Read("locked/pic.ans"), root ? expected : "old");
         EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("locked")), {}), 1);
         // Write permission on the directory is given back after the check.
         chmod(Path("locked").c_str(), 0755);
       }},
      {"- is standard output", "-", [] {}, kToolOk, [&] { EXPECT_EQ(out_.out, expected); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    // --to is needed because names such as "fifo" and "-" carry no extension.
    EXPECT_EQ(Run({"--convert", Path("in.ans"), c.out, "--to", "ansi"}), c.status) << out_.err;
    c.check();
    // No entry with ".txq" in its name may remain anywhere after a case, whether it succeeded or
    // failed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename().string().find(".txq"), std::string::npos) << entry.path();
  }
  // If a failed check skipped the join, the thread is joined here, because destroying a joinable
  // std::thread calls std::terminate.
  if (reader.joinable()) reader.join();
}

// A device is written through and stays a device. The node is made in the
// test's directory (root only): the system's own devices are never a target.
TEST_F(CommandLineToolsTest, ADeviceIsWrittenThroughNotReplaced) {
  // Only root may make a device node, so the test is skipped for other users.
  if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  Write("in.ans", "hi");
  // Makes a character device with the null device's numbers, 1 and 3, so anything written to it is
  // discarded.
  ASSERT_EQ(mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(Run({"--convert", Path("in.ans"), Path("null"), "--to", "ansi"}), kToolOk) << out_.err;
  ASSERT_EQ(Run({"--render", Path("in.ans"), Path("null")}), kToolOk) << out_.err;
  struct stat st {};
  ASSERT_EQ(lstat(Path("null").c_str(), &st), 0);
  // After both tools have written to the node, it must still be a character device and not a
  // regular file.
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// An input longer than any picture is read only as far as a page can hold,
// its SAUCE record still taken from the end, and what was left out is said;
// an endless device ends with the same message.
TEST_F(CommandLineToolsTest, AnInputIsReadOnlyAsFarAsAPictureCanHold) {
  SauceRecord record;
  record.present = true;
  record.title = "Long one";
  record.dataType = 1;
  // The trailer declares a picture size of 0 and data type 1.
  const std::vector<uint8_t> trailer = SauceTrailer(record, 0, 1, 1);
  // The picture is 1000 bytes over the limit, with the trailer appended after it.
  std::string big(kToolInputLimit + 1000, 'x');
  big.append(trailer.begin(), trailer.end());
  Write("big.ans", big);
  ASSERT_EQ(Run({"--convert", Path("big.ans"), Path("out.ans")}), kToolOk) << out_.err;
  // The dropped byte count is 1000 plus the trailer's length. The record is still found at the end
  // of the file, so its title reaches the output.
  EXPECT_THAT(out_.err, HasSubstr(std::to_string(1000 + trailer.size()) + " bytes are left out"));
  EXPECT_THAT(Read("out.ans"), HasSubstr("Long one"));

  // /dev/zero never ends, so reading stops at kToolInputLimit and the message names that limit.
  ASSERT_EQ(Run({"--convert", "/dev/zero", Path("zero.ans")}), kToolOk) << out_.err;
  EXPECT_THAT(out_.err, HasSubstr("/dev/zero: only the first " + std::to_string(kToolInputLimit) + " bytes are read"));

  Write("empty.ans", "");
  ASSERT_EQ(Run({"--cat", Path("empty.ans")}), kToolOk);
  // An empty input produces a note on standard error and still ends with kToolOk.
  EXPECT_THAT(out_.err, HasSubstr("empty.ans is empty"));
}

// Any one of the three tool options, wherever it stands on the line, selects the tools. A bare
// file name, another option such as --keys, or an empty list does not.
TEST(CommandLineTools, AreAskedForByTheirOptionsAnywhereOnTheLine) {
  EXPECT_TRUE(WantsCommandLineTool({"--cat", "x"}));
  EXPECT_TRUE(WantsCommandLineTool({"x", "y.png", "--render"}));
  EXPECT_TRUE(WantsCommandLineTool({"--convert"}));
  EXPECT_FALSE(WantsCommandLineTool({"picture.ans"}));
  EXPECT_FALSE(WantsCommandLineTool({"--keys"}));
  EXPECT_FALSE(WantsCommandLineTool({}));
}

}  // namespace

// The tune on its way through the ANSI reader and writer: every music
// sequence of a file becomes notes, an unedited tune is written back byte for
// byte, and an edited one is written anew and read back as it was edited.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/ansi_reader.h"
#include "formats/ansi_writer.h"
#include "formats/byte_sink.h"
#include "formats/byte_source.h"
#include "formats/picture_target.h"
#include "formats/picture_write.h"
#include "formats/music_language.h"

namespace {

PictureTarget ReadMusicPicture(std::string_view bytes) {
  PictureTarget t;
  StartTarget(t, 48, 7, 0);
  ByteSource in = MemorySource(bytes.data(), bytes.size());
  ReadAnsi(in, t, ReadOptions{});
  return t;
}

std::string WriteMusicPicture(const PictureTarget& t) {
  const PictureArea area = ClampArea(t.cells.data(), t.lines, 1, 1, kScreenCols, 0, LastUsedCellLine(t.cells.data(), t.lines, 0));
  WriteOptions options;
  options.music = &t.music;
  std::string bytes;
  ByteSink out = StringSink(bytes);
  WriteAnsi(area, options, out);
  return bytes;
}

TEST(AnsiMusic, EverySequenceOfTheFileBecomesNotesAndAnUneditedTuneIsWrittenAsItWas) {
  const std::string tune1 = "\x1b[MF T180 L8 O2 CDE\x0e", tune2 = "\x1b[MB o4 l4 g. p2 n37\x0e";
  const PictureTarget t = ReadMusicPicture("top\r\n" + tune1 + "mid\r\n" + tune2 + "end\r\n");
  EXPECT_EQ(t.music.MusicTempo, 180);
  ASSERT_EQ(t.music.notes.size(), 6u);
  EXPECT_EQ(t.music.notes[0], (MusicNote{25, 8, 0}));
  EXPECT_EQ(t.music.notes[3], (MusicNote{56, 4, 1}));
  EXPECT_EQ(t.music.notes[4], (MusicNote{0, 2, 0}));
  EXPECT_EQ(t.music.notes[5], (MusicNote{37, 4, 0}));
  const std::string bytes = WriteMusicPicture(t);
  EXPECT_NE(bytes.find(tune1 + tune2), std::string::npos) << bytes;

  // Read again, the same notes and the same bytes.
  const PictureTarget again = ReadMusicPicture(bytes);
  EXPECT_EQ(again.music.notes, t.music.notes);
  EXPECT_EQ(WriteMusicPicture(again), bytes);
}

TEST(AnsiMusic, AnEditedTuneIsWrittenAnewAndReadBackAsEdited) {
  PictureTarget t = ReadMusicPicture("top\r\n\x1b[MF T120 L4 O3 C D E\x0e" "below\r\n");
  t.music.notes[1].pitch = 40;  // D# instead of D
  t.music.notes.push_back({0, 8, 0});
  t.music.edited = true;
  const std::string bytes = WriteMusicPicture(t);
  EXPECT_NE(bytes.find("\x1b[MF T120 L4O3CD+EP8\x0e\x1b[A\r\n"), std::string::npos) << bytes;
  const PictureTarget again = ReadMusicPicture(bytes);
  EXPECT_EQ(again.music.notes, t.music.notes);
  EXPECT_EQ(again.lines, t.lines);
  // The picture around the tune stays where it was.
  EXPECT_EQ(CellChar(again.cells[2 * kScreenCols]), 'b');
  EXPECT_EQ(CellChar(t.cells[2 * kScreenCols]), 'b');
}

TEST(AnsiMusic, AnUnendedSequenceOrOneOfThousandsOfNotesEndsTheReadCleanly) {
  const PictureTarget open = ReadMusicPicture("x\x1b[MF T0 L0 O9 C255 " + std::string(5000, 'D'));
  EXPECT_TRUE(open.musicFound);
  EXPECT_EQ(open.music.notes.size(), MusicBuffer::kMaxNotes);
  EXPECT_EQ(open.music.MusicTempo, 120);
  EXPECT_EQ(open.music.notes[0], (MusicNote{73, 64, 0}));
}

}  // namespace

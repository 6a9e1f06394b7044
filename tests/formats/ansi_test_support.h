// A page fixture with a scratch directory for picture files, and the small
// helpers the ANSI tests share: "~" stands for the escape byte in expected
// file contents.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "formats/write_order.h"
#include "formats/buffered_file.h"
#include "formats/music_buffer.h"
#include "tests/formats/picture_text_support.h"
#include "tests/support/page_fixture.h"

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
inline std::string ReadTestFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteTestFile(const std::string& path, std::string_view bytes) {
  // trunc drops any old contents; binary keeps CR LF pairs exactly as given.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class AnsiFileTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Buffered output, music and write order are reset after the base set-up, so nothing carries
    // over from an earlier test.
    AbandonBuffered();
    ResetMusic();
    ResetWriteOrder();
    char pattern[] = "/tmp/txq-ansi-XXXXXX";
    // mkdtemp fills in the XXXXXX in place. dir_ ends in "/", so Info and PathOf can append names
    // directly.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
  }
  void TearDown() override {
    // Buffered output is abandoned before the directory is removed. The error_code form keeps a
    // failed removal from throwing.
    AbandonBuffered();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    PageTest::TearDown();
  }

  // A file record for dir_/name.ANS.
  FileInfo Info(const std::string& name = "PIC") const {
    FileInfo info = FileInfoDefaults();
    info.Dir = dir_;
    info.Name = name;
    info.AnsiExt = "ANS";
    return info;
  }
  // Gives the same path as Info: Dir, then Name, then "." and AnsiExt.
  std::string PathOf(const std::string& name = "PIC") const { return dir_ + name + ".ANS"; }

  // Put, PutText and At all work on gPages.CurrentPage.
  static void Put(int x, int line, uint8_t ch, uint8_t attr) {
    PutPageCell(x, line, gPages.CurrentPage, MakeCell(ch, attr));
  }
  static void PutText(int x, int line, std::string_view text, uint8_t attr) {
    // Byte i of the text goes to column x+i.
    for (size_t i = 0; i < text.size(); ++i) Put(x + static_cast<int>(i), line, static_cast<uint8_t>(text[i]), attr);
  }
  static Cell At(int x, int line) { return GetPageCell(x, line, gPages.CurrentPage); }

  std::string dir_;
};

// The fixture of the picture reader, writer and detection tests: the page
// and scratch directory of the ANSI tests, file names with any extension, a
// fresh headless machine with keys typed ahead for the notices that wait, and
// a way to make the scratch directory refuse new files.
#pragma once
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless_backend.h"
#include "tests/formats/ansi_test_support.h"

// File bytes written as words separated by spaces: "^L" and the like are
// control bytes (several may stand together: "^V^A"), "#1E" is a byte in
// hexadecimal, "CRLF" the line end, "SP" a blank; any other word is its
// characters.
inline std::string Avt(std::string_view words) {
  std::string out;
  size_t i = 0;
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  while (i < words.size()) {
    size_t end = words.find(' ', i);
    if (end == std::string_view::npos) end = words.size();
    std::string_view w = words.substr(i, end - i);
    i = end + 1;
    if (w == "CRLF") {
      out += "\r\n";
    } else if (w == "SP") {
      out += ' ';
    } else if (w.size() == 3 && w[0] == '#' && hex(w[1]) && hex(w[2])) {
      out += static_cast<char>(std::stoi(std::string(w.substr(1)), nullptr, 16));
    } else if (w.size() >= 2 && w.size() % 2 == 0 && w[0] == '^' && w[1] >= '@' && w[1] <= '_') {
      for (size_t k = 0; k < w.size(); k += 2) out += static_cast<char>(w[k + 1] - '@');
    } else {
      out += w;
    }
  }
  return out;
}

class PictureFileTest : public AnsiFileTest {
 protected:
  void TearDown() override {
    SetBackend(nullptr);
    AnsiFileTest::TearDown();
  }

  // A file record for dir_/PIC with the configured extensions.
  FileInfo Record(const std::string& name = "PIC") const {
    FileInfo info = Info(name);
    info.AnsiExt = gEditor.ANSIEXT;
    return info;
  }
  std::string PathWith(const std::string& ext, const std::string& name = "PIC") const {
    return dir_ + name + "." + ext;
  }

  // The user types keys, then sits still for a long while, after which any
  // further wait for a key ends the test with a halt instead of hanging it.
  void FreshMachine(std::string_view keys = "") {
    SetBackend(nullptr);
    machine_ = std::make_unique<HeadlessBackend>();
    if (!keys.empty()) machine_->Type(keys);
    machine_->Pause(60000);
    machine_->CloseScript();
    SetBackend(machine_.get());
  }

  static uint8_t Ch(int x, int line) { return CellChar(At(x, line)); }
  static uint8_t AttrAt(int x, int line) { return CellAttr(At(x, line)); }
  static std::string StatusText(int x, int n) { return ScreenText(x, View().StatusRow, n); }
  static std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
  }

  std::unique_ptr<HeadlessBackend> machine_;
};

// Makes a directory refuse new files, for whoever runs the test: the
// permission bits for a user, the immutable flag for root.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const std::string& dir) : dir_(dir) {
    chmod(dir.c_str(), 0555);
    if (Writable()) immutable_ = std::system(("chattr +i " + dir + " 2>/dev/null").c_str()) == 0;
  }
  ~ReadOnlyDirectory() {
    if (immutable_) std::system(("chattr -i " + dir_ + " 2>/dev/null").c_str());
    chmod(dir_.c_str(), 0755);
  }
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;
  bool Writable() const {
    std::string probe = dir_ + "probe";
    FILE* f = std::fopen(probe.c_str(), "w");
    if (f == nullptr) return false;
    std::fclose(f);
    std::remove(probe.c_str());
    return true;
  }

 private:
  std::string dir_;
  bool immutable_ = false;
};

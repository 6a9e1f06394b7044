/*
 * Converts block file bytes into a block and back, and reads and writes the file in the home
 * directory. Reading checks that the file exists, reads it with a size cap and then lets
 * ParseBlockFile check the header against the byte count. Writing builds the bytes with
 * BlockFileBytes and passes them through the SafeFile steps begin, write and commit. Every refusal
 * is a result with ok false and a message for the status row.
 */
#include "editor/blocks/block_file.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "common/editor_state.h"
#include "common/home_dir.h"
#include "platform/file_read.h"
#include "platform/safe_file.h"

namespace {

constexpr size_t kHeaderBytes = 4;
// 4 + 2 × 80 × 255 = 40804 bytes, the size of the widest and tallest block the header allows.
constexpr size_t kLargestBlockFile = kHeaderBytes + 2u * 80 * kMaxBlockFileRows;

BlockFileResult Refused(std::string message) {
  BlockFileResult r;
  r.message = std::move(message);
  return r;
}

}  // namespace

BlockFileResult ParseBlockFile(std::string_view bytes) {
  if (bytes.size() < kHeaderBytes) return Refused("The block file is not a block file");
  const auto byte = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  // Bytes 0 and 2 are the low bytes of width and height; the high bytes 1 and 3 are not read.
  const int w = byte(0), h = byte(2);
  if (w == 0 || h == 0) return Refused("The block file is not a block file");
  if (w > 80) return Refused("The block in the file is wider than the screen");
  // Two bytes per cell after the header: 80 × 25 gives 4 + 4000 = 4004 bytes.
  const size_t want = kHeaderBytes + 2u * static_cast<size_t>(w) * static_cast<size_t>(h);
  if (bytes.size() < want) return Refused("The block file is cut short");
  // Trailing bytes are refused with the same message as a missing header.
  if (bytes.size() > want) return Refused("The block file is not a block file");
  BlockFileResult r;
  r.ok = true;
  r.block.width = w;
  r.block.height = h;
  r.block.cells.resize(static_cast<size_t>(w * h));
  for (size_t i = 0; i < r.block.cells.size(); ++i)
    r.block.cells[i] = MakeCell(byte(kHeaderBytes + 2 * i), byte(kHeaderBytes + 2 * i + 1));
  return r;
}

std::string BlockFileBytes(const BlockCells& block) {
  std::string out;
  out.reserve(kHeaderBytes + 2 * block.cells.size());
  // Each value is written low byte first: a width of 300 becomes 0x2C, 0x01.
  for (int v : {block.width, block.height}) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  for (Cell c : block.cells) {
    out.push_back(static_cast<char>(CellChar(c)));
    out.push_back(static_cast<char>(CellAttr(c)));
  }
  return out;
}

std::string BlockFilePath() { return HomeFileForRead(std::string(kBlockFileName)); }

BlockFileResult ReadBlockFile() {
  const std::string path = BlockFilePath();
  std::error_code ec;
  // An error while checking also makes exists false, so that case too is reported as no block.
  if (!std::filesystem::exists(path, ec)) return Refused("No block on disk");
  std::string bytes, error;
  // One byte past the largest block file tells a file that is too large.
  if (!ReadSmallFile(path, &bytes, &error, kLargestBlockFile + 1)) {
    // file_size fails for a directory (and gives -1 then): that is no size.
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // A failed read is called too large only when the size can be read and passes the limit.
    if (!ec && size > kLargestBlockFile) return Refused("The block file is too large");
    return Refused("The block file cannot be read: " + error);
  }
  return ParseBlockFile(bytes);
}

bool WriteBlockFile(const BlockCells& block, std::string* error) {
  const std::string bytes = BlockFileBytes(block);
  SafeFile f;
  // The steps stop at the first one that fails, and its error is passed on.
  if (!SafeFileBegin(f, HomeFileForWrite(std::string(kBlockFileName))) || !SafeFileWrite(f, bytes.data(), bytes.size()) || !SafeFileCommit(f)) {
    *error = f.error;
    return false;
  }
  return true;
}

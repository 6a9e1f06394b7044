// Arbitrary bytes as a BBS code list, sorted and not: at most 180 entries,
// no description past 36 characters nor code past 20, headings without a
// code or width, and sorting only reorders what was read.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/bbs_code_list.h"

namespace {

void Check(const std::vector<BbsCode>& list) {
  if (list.size() > kBbsCodeMax) std::abort();
  for (const BbsCode& e : list) {
    if (e.description.size() > kBbsDescriptionWidth || e.code.size() > kBbsCodeWidth) std::abort();
    if (e.header && (!e.code.empty() || e.width != 0)) std::abort();
  }
}

std::vector<std::string> Descriptions(const std::vector<BbsCode>& list) {
  std::vector<std::string> out;
  for (const BbsCode& e : list) out.push_back(e.description);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that reading past the bytes is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<BbsCode> plain = ParseBbsCodes(bytes, false);
  const std::vector<BbsCode> sorted = ParseBbsCodes(bytes, true);
  Check(plain);
  Check(sorted);
  if (sorted.size() != plain.size() || Descriptions(sorted) != Descriptions(plain)) std::abort();
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i - 1].description > sorted[i].description) std::abort();
  // The code of each line's prefix alone.
  const std::string first = bytes.substr(0, bytes.find('"'));
  if (BbsCodeFromTokens(first).size() > kBbsCodeWidth) std::abort();
  return 0;
}

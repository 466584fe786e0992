// Base64 decoding of outside text: the output never exceeds the decoder's bound, and whatever
// is encoded decodes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/streams/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  CBase64::DecodeBytes({data, size}, out);
  if (out.size() > 1 + size * 3 / 4) std::abort();
  std::vector<uint8_t> again;
  CBase64::DecodeString(std::string_view(reinterpret_cast<const char*>(data), size), again);
  if (again != out) std::abort();

  std::vector<uint8_t> text;
  CBase64::EncodeToBytes({data, size}, text);
  text.push_back('=');
  std::vector<uint8_t> back;
  if (CBase64::DecodeBytes(text, back) != 1 || back != std::vector<uint8_t>(data, data + size)) std::abort();
  return 0;
}

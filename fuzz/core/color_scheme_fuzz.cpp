// The reader of a skin's Sys.color: the marked 260-byte form, the older 256-byte form, or any
// damaged or short file; it never reads past what the file holds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/util/ColorScheme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("fuzz_color_scheme." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SetColorSchemeServices({[d = dir.string()] { return d; }, [](COLORREF* t) {
                              for (int i = 0; i < kColorSchemeSize; ++i) t[i] = 0x010101u * static_cast<unsigned>(i);
                            }});
    return dir.string();
  }();
  {
    std::ofstream out(folder + "/Sys.color", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  COLORREF table[kColorSchemeSize] = {};
  LoadColorScheme("", table);
  return 0;
}

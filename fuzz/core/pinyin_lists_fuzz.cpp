// The two character lists behind the pinyin abbreviations: HZNew.txt of the shared folder and
// the PY entries of L2Data/ZXMenu.ini. The input is the text file, a NUL byte, then the profile;
// the abbreviations of a few names are built from what was read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"

namespace {

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("fuzz_pinyin_lists." + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "L2Data");
    SetProgramFolder(dir.string() + "/");
    SetSharedFolder(dir.string() + "/");
    return dir.string();
  }();
  const uint8_t* split = std::find(data, data + size, uint8_t{0});
  WriteFile(folder + "/HZNew.txt", data, static_cast<size_t>(split - data));
  const uint8_t* profile = split == data + size ? split : split + 1;
  WriteFile(folder + "/L2Data/ZXMenu.ini", profile, static_cast<size_t>(data + size - profile));
  LoadPinyinSupplement();
  LoadPolyphoneList();
  for (const char* name : {"浦发银行", "平安银行", "长江电力", "重庆啤酒", "ST银行A", "行行行行行行行行"}) {
    CGoods goods;
    goods.SetName(name);
    goods.BuildPinyin();
  }
  return 0;
}

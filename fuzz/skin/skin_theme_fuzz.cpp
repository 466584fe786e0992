// The theme file of a skin pack and its bitmaps, as users exchange them: the input's first line
// up to a NUL byte is the value of every colour key, the rest the bytes of every bitmap file. The
// colours parse, the skinners load or stay unloaded, nothing crashes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fuzz/support/OffscreenApp.h"
#include "skin/hook/SubclassButton.h"
#include "skin/hook/SubclassDialog.h"
#include "skin/hook/SubclassEdit.h"
#include "skin/hook/ThemeFile.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path dir = [] {
    StartOffscreenApplication();
    auto d = std::filesystem::temp_directory_path() / ("fuzz_skin_theme." + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = bytes.find('\0');
  std::string colour = bytes.substr(0, cut);
  const std::string bitmap = cut == std::string::npos ? std::string() : bytes.substr(cut + 1);
  ParseThemeColor(colour, RGB(1, 2, 3));
  for (char& c : colour)
    if (c == '\n' || c == '\r' || c == '[') c = ' ';
  const std::filesystem::path theme = Folder() / "theme.ini";
  {
    std::ofstream ini(theme, std::ios::binary);
    ini << "[Personality]\n";
    for (const char* key : {"PushButton", "CheckButton", "RadioButton", "Left", "Top", "Right", "Bottom", "ButtonClose",
                            "ButtonMax", "ButtonMin", "ButtonRestore", "ButtonHelp"})
      ini << key << "=x\\bitmap.png\n";
    ini << "[Colours]\n";
    for (const char* key : {"ButtonText", "ButtonDisableText", "3DFace", "Transparent", "WindowBorder", "Window",
                            "CaptionText", "CaptionGrayText"})
      ini << key << "=" << colour << "\n";
  }
  std::ofstream(Folder() / "bitmap.png", std::ios::binary) << bitmap;
  ReadThemeColor("Colours", "Transparent", theme.string(), RGB(255, 0, 255));
  for (int kind : {kSkinPushButton, kSkinCheckBox, kSkinRadioButton, kSkinGroupBox}) {
    CSubclassButton button(kind);
    button.LoadTheme(theme.string());
    button.PaintFace();
  }
  CSubclassEdit edit;
  edit.LoadTheme(theme.string());
  CSubclassDialog dialog;
  dialog.LoadTheme(theme.string());
  dialog.PaintCaption(true);
  return 0;
}

#pragma once

#include <string>

// The file dialogs of the data-maintenance pages and their default file.
inline constexpr char kDacFilter[] = "Pilotrade数据文件 (*.DAC)|*.DAC|";
inline constexpr char kDacExtension[] = "*.DAC";

// vtc.dac in the user's documents folder.
std::string DefaultDacPath();

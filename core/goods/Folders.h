#pragma once

#include <string>
#include <string_view>

#include "platform/sys/Folders.h"

// A file of the program or shared folder by its relative name as the program writes it
// ("L2Data\jbmL2.dat").
std::string ProgramFile(std::string_view relative);
std::string SharedFile(std::string_view relative);

// Creates the folders above a file the program is about to write.
void EnsureParentFolder(const std::string& path);

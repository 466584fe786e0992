#pragma once

#include <string>
#include <string_view>

// The program folder and the shared folder, each ending with a separator. Both default to
// $XDG_DATA_HOME/ztBourseX/ (~/.local/share/ztBourseX/); start-up sets them from the profile.
std::string GetProgramFolder();
std::string GetSharedFolder();
void SetProgramFolder(std::string folder);
void SetSharedFolder(std::string folder);

// A file of the folder by its relative name as the program writes it ("L2Data\jbmL2.dat").
std::string ProgramFile(std::string_view relative);
std::string SharedFile(std::string_view relative);

// Creates the folders above a file the program is about to write.
void EnsureParentFolder(const std::string& path);

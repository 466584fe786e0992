#include "core/goods/Folders.h"

#include <filesystem>

#include "platform/base/Path.h"

std::string ProgramFile(std::string_view relative) { return JoinPath(GetProgramFolder(), relative); }
std::string SharedFile(std::string_view relative) { return JoinPath(GetSharedFolder(), relative); }

void EnsureParentFolder(const std::string& path) {
  CreateFolder(std::filesystem::path(path).parent_path().string());
}

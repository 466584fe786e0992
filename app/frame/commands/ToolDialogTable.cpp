#include "app/frame/commands/ToolDialogTable.h"

#include <filesystem>

void CToolDialogTable::Register(UINT command, CToolDialog dialog) { m_dialogs[command] = std::move(dialog); }

bool CToolDialogTable::IsRegistered(UINT command) const { return m_dialogs.count(command) != 0; }

bool CToolDialogTable::Open(UINT command, CWnd* parent) {
  const auto it = m_dialogs.find(command);
  if (it == m_dialogs.end()) return false;
  const CToolDialog& dialog = it->second;
  if (dialog.run) {
    dialog.run(parent);
    return true;
  }
  if (!dialog.isWindow()) {
    if (!dialog.create(parent)) return false;
  } else if (dialog.refresh) {
    dialog.refresh();
  }
  if (!dialog.isWindow()) return false;
  dialog.show();
  return true;
}

void CToolDialogTable::SetTestFileOpeners(std::function<bool(const std::string&, int)> systemTest,
                                          std::function<bool(const std::string&)> evaluation) {
  m_systemTest = std::move(systemTest);
  m_evaluation = std::move(evaluation);
}

bool CToolDialogTable::OpenTestFile(const std::string& path) {
  if (!HasTestFileOpeners()) return false;
  std::string extension = std::filesystem::path(path).extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  return extension == "OPT" ? m_systemTest(path, 5) : m_evaluation(path);
}

bool CToolDialogTable::OpenSystemTest(const std::string& path) { return m_systemTest && m_systemTest(path, 0); }

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Types.h"

class CWnd;

// How the main window opens one of its tool dialogs. A modeless dialog is a member made on first
// use with the main window as parent and only shown again afterwards (refreshed first when it
// says how); a modal one runs for the one use.
struct CToolDialog {
  // Modeless: whether the dialog is a window now, its creation, its optional refresh on
  // re-opening and its showing (restored).
  std::function<bool()> isWindow;
  std::function<bool(CWnd* parent)> create;
  std::function<void()> refresh;
  std::function<void()> show;
  // Modal: runs the dialog; set instead of the four above.
  std::function<void(CWnd* parent)> run;

  static CToolDialog Modal(std::function<void(CWnd* parent)> run) {
    CToolDialog dialog;
    dialog.run = std::move(run);
    return dialog;
  }
};

// The main window's table of tool dialogs by command. The windows that own the dialogs register
// them when they are installed; a command nobody registered is greyed.
class CToolDialogTable {
 public:
  void Register(UINT command, CToolDialog dialog);
  bool IsRegistered(UINT command) const;
  // The command's dialog: created once, refreshed on later openings, shown restored; or run.
  // False when nothing is registered or the dialog could not be created.
  bool Open(UINT command, CWnd* parent);

  // The system test's two dialogs for a test file: the system-test dialog at a step, and the
  // system evaluation dialog. A file whose extension is exactly "OPT" opens the first at its
  // optimisation results (step 5); any other the second.
  void SetTestFileOpeners(std::function<bool(const std::string& path, int step)> systemTest,
                          std::function<bool(const std::string& path)> evaluation);
  bool HasTestFileOpeners() const { return m_systemTest && m_evaluation; }
  bool OpenTestFile(const std::string& path);
  // The system test platform: the test of the user's default.test at its first step.
  bool OpenSystemTest(const std::string& path);

 private:
  std::map<UINT, CToolDialog> m_dialogs;
  std::function<bool(const std::string&, int)> m_systemTest;
  std::function<bool(const std::string&)> m_evaluation;
};

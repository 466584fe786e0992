#pragma once

#include <string>

// The communication-status list of the main window's information dialog. A line of kind 0 gets
// icon 0, kinds 1 to 127 icon 1, kinds 128 to 255 icon 2; the newest line is scrolled into view
// and only the last 10 lines are kept. The shell installs it while the dialog exists.
class IInfoStatusList {
 public:
  virtual ~IInfoStatusList() = default;
  virtual void AddLine(const std::string& text, int kind) = 0;
  virtual void Clear() = 0;
  // Shows or hides the dialog that holds the list.
  virtual void ShowList(bool show) = 0;
};

void SetInfoStatusList(IInfoStatusList* list);
IInfoStatusList* InfoStatusList();

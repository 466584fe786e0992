/*
 * Supplies the event and action names, built on first use and indexed by key or kind.
 */
#include "panels/base/WndEvent.h"

const std::vector<std::string>& WndEventNames() {
  static const std::vector<std::string> names{"", "鼠标双击", "当前项改变", "键盘按下", "鼠标单击"};
  return names;
}

const std::vector<std::string>& WndActionNames() {
  static const std::vector<std::string> names{"", "设置股票", "设置板块"};
  return names;
}

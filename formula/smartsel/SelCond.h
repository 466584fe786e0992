#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formula/XGCondItem.h"
#include "formula/xg/XGConfig.h"
#include "panels/small/BlockEx.h"

class CFont;

// One choosable item of a group; its text becomes a chosen condition's filter text.
struct CSelCondItem {
  std::string text;
  CRect rect;
  std::uint8_t op = 0;  // comparison × 16 + scaling flag
  std::int32_t val1 = 0;
  std::int32_t val2 = 0;
  std::int32_t max = 0;
  std::int32_t min = 0;
  std::int32_t factor = 0;  // stored value = slider value × factor
};

// One group of a class: a row of the row editor, a tab of the tab editor.
struct CSelCondGroup {
  std::int32_t id = 0;  // a category mask in scope classes (type 1), else a field id in the low 16 bits
  std::string name;
  CRect rcHead;
  CRect rcButton;
  std::uint8_t type = 0;
  std::uint8_t style = 0;
  std::uint8_t single = 0;
  std::uint8_t status = 0;  // 0 the items shown, 1 the slider
  std::int32_t showType = 0;  // 1: the last item is a custom range
  std::vector<std::unique_ptr<CSelCondItem>> items;
};

// The base of the screening page's lists: one class of the definition file turned into groups and
// items that the derived panels draw and hit-test, the class's layout values, and the window that
// choices are reported to (the screening panel).
class CBlockSelCond : public CBlockEx {
 public:
  enum SetDataKind { kSetClass = 0, kSetNotifyTarget = 1, kSetStyle = 2 };

  CBlockSelCond(IPanelPageNode* node, std::uint8_t index);
  ~CBlockSelCond() override;

  // The content's extent for scrolling: rows for the lists with a bar of their own, pixels for
  // a panel in a scroll host.
  virtual int GetScrollExtent() { return 0; }
  int GetContentWidth() override { return 0; }
  // 0: data is a CXGDefClass (-1 when null); 1: the notify target; 2: a byte, the style. 1 for
  // null data or another kind.
  virtual int SetData(int kind, void* data);
  virtual int GetHeight() { return LayoutContent() + m_nTitleHeight; }
  // Lays the content out; its height.
  virtual int LayoutContent() { return 0; }

  // Whether the condition of the group (and item text) is among the chosen ones; nothing is
  // marked before the first choice in this list.
  BOOL IsChosen(const std::vector<CXGCondItem>& chosen, const std::string& group, const std::string& item) const;

  int GetContentRows() override { return GetScrollExtent(); }
  LRESULT OnHostMessage(WPARAM key, LPARAM value) override;

  std::uint8_t m_nStyle = 2;
  std::uint8_t m_nClassType = 0;
  std::uint8_t m_nSingle = 2;
  int m_nCurGroup = -1;
  std::string m_strTitle = "财务指标";
  std::vector<std::unique_ptr<CSelCondGroup>> m_groups;
  std::uint8_t m_nIndex;
  int m_nTitleHeight = 20;
  int m_nRowHeight = 20;
  int m_nSpacing = 20;
  CWnd* m_pNotifyTarget = nullptr;

 protected:
  // The notify target, else the parent.
  CWnd* NotifyTarget() const;
  // The chosen conditions, asked of the notify target.
  std::vector<CXGCondItem> FetchChosen() const;
  // Records the group as the current one and reports the choice; false when 8 conditions are
  // chosen already (the user is told).
  bool Choose(int group, CSelCondItem* item);
  // The panel margin of the page's lists.
  static int Margin() { return 3; }
  // The framework font the page's lists write with, and the height of its line.
  static CFont* ListFont();
  static int ListFontHeight();

 private:
  void BuildGroup(const CXGDefClass& def, const CXGCondition& condition);
};

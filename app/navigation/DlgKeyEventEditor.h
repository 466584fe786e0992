#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"

class CPageNode;
class CStockBaseView;
struct CWndEvent;

// The display name of a key binding: "F5" with "Ctrl+", "Alt+" and "Shift+" put in front in that
// order ("Shift+Alt+Ctrl+F5"); empty for a key outside F1 to F12.
std::string KeyBindingName(int keyCode, int modifiers);

// "键盘事件编辑窗": the function keys that open pages, either in this page only (the page's
// events) or in every page (the program-wide key-binding list, which may also name a stock and a
// board). Edits both lists in place.
class CDlgKeyEventEditor : public CDialog {
 public:
  static constexpr UINT IDD = 264;
  enum : UINT {
    kMenuName = 1007,
    kStockCheck = 1068,
    kBoardCheck = 1069,
    kStock = 1070,
    kBoardButton = 1071,
    kBoardName = 1073,
    kKey = 1281,
    kList = 1285,
    kPageKey = 2209,
    kSystemKey = 2210,
    kAdd = 2277,
    kModify = 2278,
    kDelete = 2279,
    kTargetPage = 2283,
    kCtrl = 2284,
    kAlt = 2285,
    kShift = 2286,
  };

  explicit CDlgKeyEventEditor(CStockBaseView* view, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CPageNode* m_pPageRoot = nullptr;

 private:
  // Tells the user what is missing; false.
  bool Refuse(const std::string& text);
  // A row of the list: a record of the key-binding list or of the page's events.
  struct Row {
    bool system = false;
    std::size_t index = 0;
  };
  struct Choice {
    int key = 0;
    int modifiers = 0;
    bool system = false;
    int target = 0;
    int stockId = 0;
    std::string boardClass;
    std::string boardName;
  };

  void EnableTargets();
  bool ReadChoice(Choice& out, bool withTargets);
  bool ReadTargets(Choice& out);
  // True when a key record other than the one of skip has the key and modifiers.
  bool Taken(int key, int modifiers, const Row* skip) const;
  CWndEvent& Record(const Row& row) const;
  void AddRecord(const Choice& c);
  void RemoveRow(int row);
  void InsertRow(int at, const Row& row);
  void SetRowTexts(int row);
  void Add();
  void Modify();
  void Delete();
  void ShowRow(int row);
  void ChooseBoard();
  int SelectedRow() const;
  void SelectRow(int row);

  CStockBaseView* m_pView;
  CComboBox m_pages;
  CListCtrl m_list;
  CComboBox m_keys;
  CComboBox m_stocks;
  std::string m_boardClass;
  std::string m_boardName;
  std::vector<Row> m_rows;
};

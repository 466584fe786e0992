#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/Dialog.h"

class CTabCtrl;

inline constexpr UINT ID_APPLY_NOW = 0x3021;
inline constexpr DWORD PSH_NOAPPLYNOW = 0x80;

// A page of a property sheet: a child dialog laid out like any other.
class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId = 0, std::string caption = {});
  // Showing and leaving the page; OnKillActive exchanges its data (false keeps the page).
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  // OK and Apply of the sheet.
  virtual void OnOK() override;
  virtual BOOL OnApply();
  void OnCancel() override;
  void SetModified(BOOL changed = TRUE);
  BOOL IsModified() const { return m_modified; }
  const std::string& GetCaption() const { return m_caption; }

 private:
  std::string m_caption;
  BOOL m_modified = FALSE;
};

// A property sheet: a tab per page above the active page, and OK, Cancel and Apply. OK leaves
// the active page (its data exchange), then every created page gets OnApply/OnOK and the sheet
// ends with IDOK.
class CPropertySheet : public CDialog {
 public:
  explicit CPropertySheet(std::string caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;
  void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_active; }
  BOOL SetActivePage(int index);
  CTabCtrl* GetTabControl() const { return m_tab.get(); }
  DWORD m_psh = 0;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  BOOL ApplyAll(bool ok);
  std::vector<CPropertyPage*> m_pages;
  std::unique_ptr<CTabCtrl> m_tab;
  int m_active = -1;
  UINT m_startPage;
};

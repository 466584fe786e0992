#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panels/base/BlockWnd.h"
#include "panels/tabbar/TabItem.h"

class CImage;

// Sent with SendMessage to the bar's parent. Indicator and radio modes: wParam points to the
// tab's caption (a const std::string, valid during the call), lParam = mode << 16 | code (1
// selected, 0 deselected or chosen, 3 the choice was clicked again). Info mode: wParam the panel
// type to show (50 for the first tab, 4 otherwise), lParam 0.
inline constexpr UINT UM_TAB_COMMAND = 0x8641;

// Edits one tab for the layout-edit menu; answers false on cancel. A new tab starts from these
// values, the dialog's own.
struct CTabDialogData {
  std::string caption;
  int level = -1;  // the tab kind; below 0 adds nothing
  int pageId = -1;
  int wndId = -1;
  int state = -1;
  int shownId = 0;
  int leftSpacing = 0;
};
class ITabDialog {
 public:
  virtual ~ITabDialog() = default;
  virtual bool EditTab(CWnd* /*parent*/, CTabDialogData& /*data*/, bool /*spacingOnly*/) { return false; }
};
// Installed by the shell; null restores the do-nothing default.
void SetTabDialog(ITabDialog* dialog);

// A strip of skinned tabs in one of four modes: page tabs with right-aligned board tabs (0),
// indicator options with up to three on (1), radio options (2), and info page tabs with a
// close-style button (3).
class CBlockTab : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 32;
  enum Mode : std::uint8_t { kPageMode = 0, kIndicatorMode = 1, kRadioMode = 2, kInfoMode = 3 };
  static constexpr int kMaxSelected = 3;

  explicit CBlockTab(IPanelPageNode* node);
  ~CBlockTab() override;
  using CBlockWnd::OnLButtonDown;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseMove;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnMouseLeave() override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  BOOL LoadSkin(BOOL reload) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

  // Takes ownership.
  void AddItem(CTabItem* tab);
  void SelectItem(CTabItem* tab);
  void RemoveAll();
  int GetItemWidth() const;
  // Page tab i, board tab 100 + j, option tab 200 + k; -1 for none.
  int HitTest(int x, int y) const;
  void OpenChartPage(int pageId);

  CTabItem* ItemOfHit(int hit) const;
  const std::vector<std::unique_ptr<CTabItem>>& PageTabs() const { return m_pageTabs; }
  const std::vector<std::unique_ptr<CTabItem>>& BoardTabs() const { return m_boardTabs; }
  const std::vector<std::unique_ptr<CTabItem>>& OptionTabs() const { return m_optionTabs; }

  // Skin images in the order TitleL, TitleR, TitleM, Tab2nd, Tab3rd, TabInd, Tab2ndBig.
  std::array<CImage*, 7> m_images{};
  CImage* m_pCloseImage = nullptr;
  int m_nHover = -1;
  int m_nBoardCurrent = -1;
  int m_nRadioCurrent = -1;
  int m_nMenuHit = -1;
  int m_nSelectedCount = 0;
  int m_nLastSelected = -1;
  int m_nLeftSpacing = 0;
  std::uint8_t m_nMode = kPageMode;
  std::uint8_t m_nSize = 0;
  CRect m_rcClose;
  std::uint8_t m_bClosePressed = 0;
  std::uint8_t m_bCloseHovered = 0;
  int m_nInfoCurrent = -1;
  CRect m_rcPageArea;
  CRect m_rcBoardArea;
  CRect m_rcOptionArea;

 private:
  CImage* GroupImage(int hit) const;
  void LayoutGroups();
  void DrawTab(CDC* dc, int hit);
  void RepaintTab(int hit);
  void RepaintClose();
  void SendTabCommand(const CTabItem& tab, int code);
  void ClickIndicator(int hit);
  void ClickRadio(int hit);
  void ClickInfo(int x, int y, int hit);
  void AddTabFromDialog();
  void EditTabFromDialog();

  std::vector<std::unique_ptr<CTabItem>> m_pageTabs;
  std::vector<std::unique_ptr<CTabItem>> m_boardTabs;
  std::vector<std::unique_ptr<CTabItem>> m_optionTabs;
};

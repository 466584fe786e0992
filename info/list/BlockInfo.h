#pragma once

#include <cstdint>
#include <string>

#include "info/list/BlockInfoBase.h"
#include "info/list/PageButtonBar.h"
#include "skin/scrollbar/ScrollBarWnd.h"

class CImage;

// The information list of a page (panel type 4): a title strip with the column's name, the item
// titles with their date or time, and an optional strip of page buttons. The column comes from
// the context menu or Ctrl+PageUp/PageDown; choosing an item shows its text in the main window's
// information text dialog, or in the page's web panel.
class CBlockInfo : public CBlockInfoBase {
 public:
  static constexpr std::uint16_t kType = 4;
  static constexpr std::int16_t kMaxItems = 90;

  explicit CBlockInfo(IPanelPageNode* node);
  ~CBlockInfo() override;
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonDblClk;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseWheel;

  // The category, its list emptied and its title set.
  void SetCategory(std::int16_t category);
  // Only the category and a title by the short rule; the list stays (the information grid).
  void SetCategoryTitle(std::int16_t category);

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnMouseWheel(UINT, short, int, int) override { return TRUE; }
  void ResetContent() override;
  BOOL OnKeyDown(UINT vk) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int flags) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  BOOL LoadSkin(BOOL reload) override;
  void OnInfoPush(const std::string& xml, int stockId, int category) override;
  void OnTotalChanged() override;
  void OnListChanged() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;

  // The row at a point of the list; -1 outside the shown rows.
  int RowAt(CPoint point) const;
  CRect RowRect(int row) const;
  // Enter: the selected item to the text dialog or the web panel.
  void ShowSelected();
  // Whether the main window's text dialog is on screen for this panel.
  bool OwnsShownDialog() const;

  std::uint8_t m_nStyle = 0;
  std::int32_t m_bDrawFrame = 0;
  std::int32_t m_bShowTitle = 1;
  std::int32_t m_bShowPaging = 0;
  std::uint8_t m_bPopupText = 1;
  std::int32_t m_bActiveOnly = 0;
  std::int32_t m_bShowDate = 1;
  std::string m_strTitle = "未 知";
  CInfoItem m_currentItem;
  std::int16_t m_nFirstRow = 0;
  std::int16_t m_nLastRow = 0;
  std::int16_t m_nSelectedRow = -1;
  std::int16_t m_nRowHeight = 16;
  std::int16_t m_nMaxFirstRow = 0;
  CPageButtonBar m_pageBar;
  CScrollBarWnd m_scrollBar;
  CRect m_rcTitle;
  CRect m_rcList;
  CRect m_rcPaging;
  // The settings record's version: 4, the date column and the background mode after the
  // toggles; the extended list's 3 ends with popupText.
  std::uint16_t m_nRecordVersion = 4;

 protected:
  // What the extended list does its own way: the column names, the row height and the rows.
  virtual std::string TitleOf(std::int16_t category);
  virtual std::int16_t RowHeightOf() const;
  virtual void DrawRows(CDC* dc);
  // The date or time at the right of a row; answers where the title must end.
  int DrawDate(CDC* dc, const CInfoItem& item, const CRect& row) const;
  // The maker's columns and the first groupCount groups of the information menu as popups.
  void AppendColumnMenus(CMenu* menu, std::size_t groupCount) const;
  // The column commands 50000-50997 and the category each chooses.
  static bool IsColumnCommand(UINT id);
  virtual int CategoryOfCommand(UINT id) const;

  bool IsPartner() const { return m_nCategory >= 700 && m_nCategory <= 799; }
  bool ValidSelection() const;
  void UpdateRows();
  // Shows the rows from first on, asking for more when they go past what was asked.
  void ShowRowsFrom(int first);
  // A category other than the current one: its list asked for and shown.
  void Apply(std::int16_t category);
  void Select(int row);
  void StepColumn(bool forward);
  void RebuildPageBar(int count);
  std::string DateText(const CInfoItem& item) const;

 private:
  CImage* m_pBackground = nullptr;
  CImage* m_pTitleLeft = nullptr;
  CImage* m_pTitleMiddle = nullptr;
  CImage* m_pTitleRight = nullptr;
  CImage* m_pPageBack = nullptr;
};

// The title of a category by the full rule (SetCategory) and by the short one (the grid).
std::string InfoCategoryTitle(int category, const CInfoMenuItem& provider);
std::string InfoCategoryShortTitle(int category);
// The date of a partner link: the number in its last directory name, else the market date.
std::int32_t PartnerLinkDate(const std::string& link);

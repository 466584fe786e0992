#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "info/list/BlockInfo.h"
#include "info/list/InfoAuthors.h"

// The extended information list (panel type 50) of the expert columns: tall rows with the
// author's icon at the left, shown only for the known authors (the others keep their place and
// stay blank), the keys page and scroll the whole list, a shorter menu without toggles, and a
// record of version 3 without the date column and the background mode.
class CBlockInfoEx : public CBlockInfo {
 public:
  static constexpr std::uint16_t kType = 50;
  // Rows without the icon strip.
  static constexpr std::int16_t kPlainRowHeight = 50;
  static constexpr int kIcons = 5;

  explicit CBlockInfoEx(IPanelPageNode* node);
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonUp;

  BOOL OnKeyDown(UINT vk) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int flags) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  BOOL LoadSkin(BOOL reload) override;
  void OnInfoPush(const std::string& xml, int stockId, int category) override;

  // The icon of the item's author; -1 when the author is none of the table's.
  int AuthorIcon(const CInfoItem& item) const;
  bool HasIconStrip() const;

  std::vector<CInfoAuthor> m_authors;
  CImage* m_pAuthorIcons = nullptr;

 protected:
  std::string TitleOf(std::int16_t category) override;
  std::int16_t RowHeightOf() const override;
  void DrawRows(CDC* dc) override;
  int CategoryOfCommand(UINT id) const override;

 private:
  // Up and Down over the whole list, scrolling a page when the selection leaves the shown one.
  void MoveSelection(int step);
  // Home, End, PageUp, PageDown: another page of a list longer than one.
  void PageTo(int first);
};

#pragma once

#include <string>
#include <vector>

#include "formula/smartsel/SelCond.h"

class CImage;

// One box of the strip: a chosen condition with its delete mark, or one of the two buttons.
struct CXGCondSel {
  CRect box;
  CRect mark;
  std::string condition;
  std::string filter;
};

// The strip over the result: every chosen condition as a box with a delete mark, then the buttons
// 清空 (remove all) and 保存 (keep the choice under a name). It shows the screening panel's chosen
// conditions, asked of its parent each time it lays out or paints, and reports to its parent.
class CBlockRapidSelResult : public CBlockSelCond {
 public:
  static constexpr UINT_PTR kClearTimer = 34525;
  static constexpr UINT_PTR kSaveTimer = 34526;
  static constexpr int kRowHeight = 23;
  // The longest name a set may have, in GBK bytes.
  static constexpr std::size_t kMaxNameBytes = 60;

  CBlockRapidSelResult(IPanelPageNode* node, std::uint8_t index);
  ~CBlockRapidSelResult() override;
  using CBlockSelCond::OnLButtonDown;
  using CBlockSelCond::OnLButtonUp;
  using CBlockSelCond::OnMouseMove;

  int GetHeight() override { return LayoutContent(); }
  int LayoutContent() override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnMouseLeave() override;
  BOOL LoadSkin(BOOL reload) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;

  // Asks for a name and keeps the chosen conditions under it, saying what is wrong with a name.
  void SaveChosen();

  CRect m_rcTitle;
  std::vector<CXGCondSel> m_entries;

 private:
  enum Image { kSelResultBk, kCloseUp, kCloseOver, kCloseDown, kDelUp, kDelOver, kDelDown, kImageCount };
  enum ButtonState { kNormal, kHot, kPressed };

  // Index of the entry whose box holds the point, -1 none.
  int HitBox(CPoint p) const;
  bool IsButton(std::size_t entry) const { return entry + 2 >= m_entries.size(); }
  void DrawEntry(CDC* dc, std::size_t entry) const;
  // Redraws one box now.
  void RedrawEntry(std::size_t entry);
  void SetButtonState(int button, ButtonState state);
  void SetMarkHot(int entry);
  // Asks the name of the set; false when the user gave up.
  bool AskName(std::string& name);

  CImage* m_images[kImageCount] = {};
  ButtonState m_buttons[2] = {kNormal, kNormal};
  int m_nHotMark = -1;
};

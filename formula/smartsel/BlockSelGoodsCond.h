#pragma once

#include <map>
#include <memory>
#include <string>

#include "formula/smartsel/SelCond.h"
#include "skin/controls/RangeSlider.h"

class CImage;

// The range slider of a group whose last item is a custom range, with the values it shows beside
// it.
class CSelRangeSlider : public CRangeSlider {
 public:
  std::string m_strLowLabel;
  std::string m_strHighLabel;
  double m_dLow = 0;
  double m_dHigh = 0;
  CRect m_rcLowLabel;
  CRect m_rcHighLabel;
  bool m_bPlaced = false;  // its range and thumbs were set from its group
};

// The row editor of a condition class: each group a row of its name and items side by side; a
// group whose last item is a custom range offers 自定义, which shows a range slider in place of the
// items, and the range chosen there becomes that item. Sits in a scroll host that scrolls it by
// the content size it reports.
class CBlockSelGoodsCond : public CBlockSelCond {
 public:
  static constexpr UINT_PTR kApplyTimer = 1002;
  static constexpr UINT_PTR kArmTimer = 1003;
  static constexpr int kGroupRowHeight = 60;
  static constexpr int kItemWidth = 80;
  static constexpr UINT kFirstSliderId = 10000;

  CBlockSelGoodsCond(IPanelPageNode* node, std::uint8_t index);
  ~CBlockSelGoodsCond() override;
  using CBlockSelCond::OnLButtonUp;

  int SetData(int kind, void* data) override;
  int GetScrollExtent() override { return static_cast<int>(m_groups.size()) * kGroupRowHeight; }
  int GetContentWidth() override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL LoadSkin(BOOL reload) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;

  CSelRangeSlider* FindSlider(const std::string& group) const;

  std::map<std::string, std::unique_ptr<CSelRangeSlider>> m_sliders;
  std::string m_strPending;
  bool m_bArmed = false;

 private:
  void DestroySliders();
  void CreateSliderWindows();
  void OnRangeChanged(HWND slider);
  void ApplyPendingRange();
  void PaintChildBackground(CDC* dc, const CRect& childInPanel) const;
  void RepaintRows(const CSelCondGroup& group, int height);

  bool m_bSettingSlider = false;  // our own settings of a slider report no change
};

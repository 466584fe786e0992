/*
 * Shows groups of conditions, one row per group, where a row can swap its items for a slider that
 * sets a custom range. SetData makes one slider object per group name, and the windows follow at
 * once or in OnCreate, whichever comes when the panel has a window. RecalcLayout places
 * everything, and painting and clicks use its rectangles. A slider's move is noted by
 * OnRangeChanged and applied after a delay by ApplyPendingRange. In a group of two or more items
 * the last one carries the custom range and is not shown among the others.
 */
#include "formula/smartsel/BlockSelGoodsCond.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/ParentBackground.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kLabelWidth = 58;
constexpr int kButtonWidth = 100;

std::string Value(double v) { return fmt::format("{:.2f}", v); }

}  // namespace

CBlockSelGoodsCond::CBlockSelGoodsCond(IPanelPageNode* node, std::uint8_t index) : CBlockSelCond(node, index) {
  m_nBkMode = kBkImageWidthLimited;
  // All sliders report through this one message; the handle in the LPARAM tells which of them
  // moved.
  OnMessage(RangeChangedMessage(), [this](WPARAM, LPARAM l) -> LRESULT {
    OnRangeChanged(reinterpret_cast<HWND>(l));
    return 0;
  });
  OnMessage(kPaintParentBkMessage, [this](WPARAM w, LPARAM l) -> LRESULT {
    PaintChildBackground(reinterpret_cast<CDC*>(w), *reinterpret_cast<const CRect*>(l));
    return 1;
  });
}

CBlockSelGoodsCond::~CBlockSelGoodsCond() { DestroySliders(); }

// The windows go first, while the objects behind them still exist; clearing the map then frees the
// objects.
void CBlockSelGoodsCond::DestroySliders() {
  for (auto& [name, slider] : m_sliders)
    if (slider->GetSafeHwnd() != nullptr) slider->DestroyWindow();
  m_sliders.clear();
}

int CBlockSelGoodsCond::SetData(int kind, void* data) {
  const int result = CBlockSelCond::SetData(kind, data);
  if (kind != kSetClass || result != 0) return result;
  DestroySliders();
  // Keyed by name, so groups of the same name would share one slider.
  for (const auto& group : m_groups) m_sliders.try_emplace(group->name, std::make_unique<CSelRangeSlider>());
  // Before the panel has a window the sliders cannot be its children; OnCreate makes their windows
  // then.
  if (GetSafeHwnd() != nullptr) {
    CreateSliderWindows();
    RecalcLayout();
  }
  return result;
}

void CBlockSelGoodsCond::CreateSliderWindows() {
  UINT id = kFirstSliderId;
  for (auto& [name, slider] : m_sliders) {
    if (slider->GetSafeHwnd() != nullptr) continue;
    // While the flag is set OnRangeChanged ignores reports, so values set by code are not taken
    // for the user's choice.
    m_bSettingSlider = true;
    slider->Create(WS_CHILD | WS_VISIBLE, CRect(), this, id++);
    slider->SetRange(0, 100);
    // Starting values only; RecalcLayout replaces them with the ends of the group's range when its
    // factor is not 0.
    slider->SetPosition(1, 80);
    m_bSettingSlider = false;
    slider->m_dLow = 1;
    slider->m_dHigh = 80;
  }
}

int CBlockSelGoodsCond::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockSelCond::OnCreate(cs) == -1) return -1;
  CreateSliderWindows();
  // A slider that moves while the page builds chooses nothing.
  SetTimer(kArmTimer, 2000);
  return 0;
}

BOOL CBlockSelGoodsCond::LoadSkin(BOOL reload) {
  CBlockSelCond::LoadSkin(reload);
  m_pBkImage = GetSkinManager()->GetImage("BlockSelGoodsCond", "bk_ground", "image");
  return TRUE;
}

CSelRangeSlider* CBlockSelGoodsCond::FindSlider(const std::string& group) const {
  const auto it = m_sliders.find(group);
  return it != m_sliders.end() ? it->second.get() : nullptr;
}

// The width of the widest row of items, each text with a margin on both sides. The loop stops
// before the last item because that one holds the range and has no cell.
int CBlockSelGoodsCond::GetContentWidth() {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(ListFont());
  int widest = 0;
  for (const auto& group : m_groups) {
    if (group->items.size() < 2) continue;
    int sum = 0;
    for (std::size_t i = 0; i + 1 < group->items.size(); ++i)
      sum += dc.GetTextExtent(group->items[i]->text).cx + 2 * Margin();
    widest = std::max(widest, sum);
  }
  dc.SelectObject(old);
  return widest;
}

void CBlockSelGoodsCond::RecalcLayout() {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(ListFont());
  const int m = Margin();
  const int fontHeight = ListFontHeight();
  const int right = m_rcDraw.right - m;
  int y = m_rcDraw.top + m;
  for (const auto& group : m_groups) {
    const int x = m_rcDraw.left + 9 * m;
    group->rcHead = CRect(x, y, x + dc.GetTextExtent(group->name).cx + 4, y + fontHeight + 4 * m);
    group->rcButton = CRect(right - kButtonWidth, y, right, group->rcHead.bottom);
    const int rowEnd = y + kGroupRowHeight;
    if (CSelRangeSlider* slider = FindSlider(group->name); slider != nullptr && slider->GetSafeHwnd() != nullptr) {
      slider->m_rcLowLabel = CRect(x, group->rcHead.bottom, x + kLabelWidth, rowEnd);
      slider->m_rcHighLabel = CRect(right - kLabelWidth, group->rcHead.bottom, right, rowEnd);
      // Leaves 2 pixels between the slider and each label: with x 20 and right 400 it runs from 80
      // to 340, and the high label begins at 342. The max keeps the width from going negative in a
      // narrow panel.
      slider->MoveWindow(x + kLabelWidth + 2, group->rcHead.bottom, std::max(right - 60 - (x + 60), 0),
                         rowEnd - group->rcHead.bottom, TRUE);
      const CSelCondItem& range = *group->items.back();
      if (group->items.size() >= 2 && range.factor != 0) {
        // The limits are stored as integers scaled by factor: a min of 150 with factor 100 gives
        // 1.5. A factor of 0 is excluded above, as it would divide by zero.
        const double lo = static_cast<double>(range.min) / range.factor;
        const double hi = static_cast<double>(range.max) / range.factor;
        m_bSettingSlider = true;
        slider->SetRange(lo, hi);
        // The thumbs start at the ends of the range; a range the user chose stays on a new layout.
        if (!slider->m_bPlaced) {
          slider->SetPosition(lo, hi);
          slider->m_dLow = lo;
          slider->m_dHigh = hi;
          slider->m_bPlaced = true;
        }
        m_bSettingSlider = false;
      }
      slider->ShowWindow(group->status == 1 ? SW_SHOW : SW_HIDE);
    }
    const std::size_t shown = group->items.size() >= 2 ? group->items.size() - 1 : group->items.size();
    int ix = x + 10;
    // The cells share the row evenly up to kItemWidth; the test for shown avoids dividing by zero
    // in an empty group.
    const int width = shown > 0 ? std::min(kItemWidth, (right - x) / static_cast<int>(shown)) : 0;
    for (std::size_t i = 0; i < group->items.size(); ++i) {
      CSelCondItem& item = *group->items[i];
      if (i >= shown) {
        // An empty rectangle keeps the range item out of both painting and hit testing.
        item.rect = CRect();
        continue;
      }
      item.rect = CRect(ix, group->rcHead.bottom, ix + width, rowEnd);
      ix += width;
    }
    y = rowEnd;
  }
  dc.SelectObject(old);
}

void CBlockSelGoodsCond::OnDraw(CDC* dc) {
  CBlockSelCond::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  const std::vector<CXGCondItem> chosen = FetchChosen();
  const int m = Margin();
  CFont* old = dc->SelectObject(ListFont());
  dc->SetBkMode(TRANSPARENT);
  CPen separator(PS_SOLID, 1, scheme[5]);
  CPen* oldPen = dc->SelectObject(&separator);
  const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  for (const auto& group : m_groups) {
    dc->SetTextColor(scheme[14]);
    dc->DrawText(group->name, group->rcHead, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const int rowTop = group->rcHead.top;
    dc->MoveTo(m_rcDraw.left + 2 * m, rowTop);
    dc->LineTo(m_rcDraw.right - 2 * m, rowTop);
    const bool custom = group->showType == 1;
    if (group->status == 0) {
      for (const auto& item : group->items) {
        if (item->rect.IsRectEmpty()) continue;
        dc->SetTextColor(scheme[IsChosen(chosen, group->name, item->text) ? 48 : 3]);
        dc->DrawText(item->text, item->rect, centred);
      }
      if (custom) {
        // The range item has no cell to highlight, so the button takes the chosen colour for it.
        // The comparison uses the item's text, which ApplyPendingRange rewrites with each range.
        const bool rangeChosen = !group->items.empty() && IsChosen(chosen, group->name, group->items.back()->text);
        dc->SetTextColor(scheme[rangeChosen ? 48 : 3]);
        dc->DrawText("自定义", group->rcButton, centred);
      }
    } else {
      if (custom) {
        dc->SetTextColor(scheme[3]);
        dc->DrawText("返回", group->rcButton, centred);
      }
      if (const CSelRangeSlider* slider = FindSlider(group->name)) {
        dc->SetTextColor(scheme[48]);
        dc->DrawText(Value(slider->m_dLow), slider->m_rcLowLabel, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        dc->DrawText(Value(slider->m_dHigh), slider->m_rcHighLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      }
    }
  }
  dc->MoveTo(m_rcDraw.left + 2 * m, m_rcDraw.top);
  dc->LineTo(m_rcDraw.right - 2 * m, m_rcDraw.top);
  // The old pen goes back before separator is destroyed at the end of the method, as a pen must
  // not be deleted while selected.
  dc->SelectObject(oldPen);
  dc->SelectObject(old);
}

void CBlockSelGoodsCond::RepaintRows(const CSelCondGroup& group, int height) {
  CRect area(m_rcDraw.left, group.rcHead.top, m_rcDraw.right, group.rcHead.top + height);
  InvalidateRect(&area);
  UpdateWindow();
}

void CBlockSelGoodsCond::OnLButtonUp(UINT, int x, int y) {
  if (m_nStyle == 1) return;
  const CPoint p(x, y);
  for (std::size_t g = 0; g < m_groups.size(); ++g) {
    CSelCondGroup& group = *m_groups[g];
    if (group.showType == 1 && group.rcButton.PtInRect(p)) {
      // Switches between items (0) and slider (1); this alone changes no choice.
      group.status = group.status == 0 ? 1 : 0;
      if (CSelRangeSlider* slider = FindSlider(group.name); slider != nullptr && slider->GetSafeHwnd() != nullptr)
        slider->ShowWindow(group.status == 1 ? SW_SHOW : SW_HIDE);
      RepaintRows(group, 80);
      return;
    }
    // The item rectangles stay set while the slider is shown, so without this test a click could
    // choose an item that is not visible.
    if (group.status != 0) continue;
    for (const auto& item : group.items) {
      if (!item->rect.PtInRect(p)) continue;
      if (Choose(static_cast<int>(g), item.get())) RepaintRows(group, kGroupRowHeight);
      return;
    }
  }
}

void CBlockSelGoodsCond::OnRangeChanged(HWND handle) {
  if (m_bSettingSlider) return;
  for (auto& [name, slider] : m_sliders) {
    if (slider->GetSafeHwnd() != handle) continue;
    // The labels follow the thumbs at once; only the choice waits for the timer.
    slider->m_dLow = slider->m_dLower;
    slider->m_dHigh = slider->m_dUpper;
    m_strPending = name;
    for (const auto& group : m_groups)
      if (group->name == name) RepaintRows(*group, kGroupRowHeight);
    // Setting a timer that is already running restarts it, so a drag is applied once, a second
    // after its last move, and not at every step.
    SetTimer(kApplyTimer, 1000);
    return;
  }
}

void CBlockSelGoodsCond::OnTimer(UINT_PTR id) {
  if (id == kArmTimer) {
    m_bArmed = true;
    KillTimer(kArmTimer);
    return;
  }
  if (id != kApplyTimer) return CBlockSelCond::OnTimer(id);
  KillTimer(kApplyTimer);
  // Arming is tested when the delay ends, not when the slider moves: a move 0.5 s after creation
  // is dropped at 1.5 s, while one at 1.5 s is applied at 2.5 s.
  if (m_bArmed) ApplyPendingRange();
}

void CBlockSelGoodsCond::ApplyPendingRange() {
  const CSelRangeSlider* slider = FindSlider(m_strPending);
  if (slider == nullptr) return;
  for (std::size_t g = 0; g < m_groups.size(); ++g) {
    CSelCondGroup& group = *m_groups[g];
    // Status must still be 1, so a user who returns to the items within the delay drops the
    // pending range.
    if (group.status != 1 || group.name != m_strPending || group.items.size() < 2) continue;
    CSelCondItem& range = *group.items.back();
    // Back to the scaled integers of the item, cut toward zero: 12.5 with factor 100 gives 1250.
    range.val1 = static_cast<std::int32_t>(std::trunc(range.factor * slider->m_dLow));
    range.val2 = static_cast<std::int32_t>(std::trunc(range.factor * slider->m_dHigh));
    range.text = fmt::format("{:.2f}~{:.2f}", slider->m_dLow, slider->m_dHigh);
    Choose(static_cast<int>(g), &range);
    RepaintRows(group, kGroupRowHeight);
    return;
  }
}

// Paints into the child's DC the piece of the panel's background that lies under it, so that the
// slider seems transparent. The child rectangle is in the panel's coordinates, the target in the
// child's own.
void CBlockSelGoodsCond::PaintChildBackground(CDC* dc, const CRect& child) const {
  if (dc == nullptr) return;
  const CRect own(0, 0, child.Width(), child.Height());
  if (m_pBkImage == nullptr || m_pBkImage->IsNull() || m_rcDraw.IsRectEmpty()) {
    dc->FillSolidRect(&own, GetColorScheme()[0]);
    return;
  }
  // The part of the image the panel stretches over its rectangle that lies under the child.
  const int w = std::min(m_pBkImage->GetWidth(), m_rcDraw.Width());
  const int h = m_pBkImage->GetHeight();
  // Maps panel to image coordinates: with a panel 400 wide from 0 and w of 200, x 100 gives 50.
  // The product is taken in 64 bits so that it cannot overflow an int.
  const auto sx = [&](int x) { return static_cast<int>(static_cast<long long>(x - m_rcDraw.left) * w / m_rcDraw.Width()); };
  const auto sy = [&](int y) { return static_cast<int>(static_cast<long long>(y - m_rcDraw.top) * h / m_rcDraw.Height()); };
  // At least one pixel each way, since a small child over a strongly stretched image could
  // otherwise map to an empty source.
  CRect source(sx(child.left), sy(child.top), std::max(sx(child.right), sx(child.left) + 1),
               std::max(sy(child.bottom), sy(child.top) + 1));
  m_pBkImage->StretchBlt(dc, own, source, SRCCOPY);
}

#include "skin/controls/BlinkStatic.h"

#include "platform/ui/Dc.h"
#include "platform/ui/SystemMetrics.h"

namespace {
constexpr COLORREF kSystemColor = static_cast<COLORREF>(-1);
}  // namespace

CBlinkStatic::CBlinkStatic() : m_textColor(GetSysColor(COLOR_BTNTEXT)), m_bkColor(GetSysColor(COLOR_BTNFACE)) {
  m_bkBrush.CreateSolidBrush(m_bkColor);
}

void CBlinkStatic::SetTextColor(COLORREF color) {
  m_textColor = color == kSystemColor ? GetSysColor(COLOR_BTNTEXT) : color;
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

void CBlinkStatic::SetBkColor(COLORREF color) {
  m_bkColor = color == kSystemColor ? GetSysColor(COLOR_BTNFACE) : color;
  m_bkBrush.CreateSolidBrush(m_bkColor);
  if (GetSafeHwnd() != nullptr) Invalidate(TRUE);
}

CBrush* CBlinkStatic::CtlColor(CDC* dc, UINT) {
  dc->SetTextColor(m_textColor);
  dc->SetBkColor(m_bkColor);
  return &m_bkBrush;
}

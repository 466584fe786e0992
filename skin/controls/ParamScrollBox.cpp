#include "skin/controls/ParamScrollBox.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/streams/TextHelpers.h"
#include "core/util/ParamSource.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RangeCtrls.h"

namespace {

constexpr UINT kParamBoxBarId = 101;
constexpr const char* kNoParamsNotice = "本指标没有参数需要设置!";
constexpr int kBoxWrapMargin = 5;
constexpr int kParamBoxHorizontalUnit = 8;
constexpr int kParamBoxVerticalUnit = 4;
constexpr int kDefaultParamEditWidth = 48;
constexpr int kDefaultParamEditHeight = 20;
constexpr int kDefaultParamSpinWidth = 16;

// Character widths of one font, measured once each.
class ParamFontWidths {
 public:
  explicit ParamFontWidths(CFont* font) : m_font(font) {}
  int operator()(std::string_view character) {
    auto found = m_widths.find(std::string(character));
    if (found != m_widths.end()) return found->second;
    const int width = m_font->GetTextWidth(QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())));
    m_widths.emplace(std::string(character), width);
    return width;
  }

 private:
  CFont* m_font;
  std::unordered_map<std::string, int> m_widths;
};

CFont* BoxFontOf(CWnd* owner) {
  static CFont fallback;
  CFont* font = owner != nullptr ? owner->GetFont() : nullptr;
  return font != nullptr ? font : &fallback;
}

CSize ParamTemplateSize(CWnd* control, int width, int height) {
  if (control == nullptr || control->m_hWnd == nullptr) return CSize(width, height);
  CRect r;
  control->GetWindowRect(&r);
  return CSize(r.Width(), r.Height());
}

}  // namespace

// --- inner window ------------------------------------------------------------------------------

void CParamBoxInner::ShowLayout(ParamTextLayout layout, int lineHeight) {
  m_layout = std::move(layout);
  m_nLineHeight = lineHeight;
  m_notice.clear();
  if (m_hWnd != nullptr) Invalidate();
}

void CParamBoxInner::ShowNotice(const std::string& notice) {
  m_notice = notice;
  m_layout = ParamTextLayout{};
  if (m_hWnd != nullptr) Invalidate();
}

void CParamBoxInner::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  CFont* old = dc.SelectObject(BoxFontOf(this));
  if (!m_notice.empty()) {
    dc.DrawText(m_notice, &client, DT_WORDBREAK | DT_NOPREFIX);
  } else {
    // Each line in pieces between its blanks, at the places the layout gave them, so that the text
    // after a blank starts where the layout's token ended.
    const std::string& text = m_layout.displayText;
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_layout.lines.size(); ++i) {
      const ParamTextLine& line = m_layout.lines[i];
      const int y = static_cast<int>(i) * m_nLineHeight;
      if (y > client.bottom) break;
      std::size_t from = line.begin;
      int x = 0;
      for (; next < m_layout.tokens.size() && m_layout.tokens[next].offset < line.end; ++next) {
        const ParamTextToken& token = m_layout.tokens[next];
        if (token.offset < from) continue;
        if (token.offset > from) dc.TextOut(x, y, text.substr(from, token.offset - from));
        from = std::min(token.offset + kParamBlank.size(), line.end);
        x = token.endX;
      }
      if (line.end > from) dc.TextOut(x, y, text.substr(from, line.end - from));
    }
  }
  dc.SelectObject(old);
}

void CParamBoxInner::Send(UINT message, WPARAM wParam) {
  if (m_pOwner != nullptr && m_pOwner->m_hWnd != nullptr) m_pOwner->SendMessage(message, wParam, 0);
}

BOOL CParamBoxInner::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int k = static_cast<int>(LOWORD(wParam)) - static_cast<int>(kFirstRowId);
  const UINT code = HIWORD(wParam);
  if (k >= 0 && m_pOwner != nullptr) {
    CWnd* control = GetDlgItem(static_cast<int>(kFirstRowId) + k);
    auto takeText = [&] { m_strBuffer = control != nullptr ? control->GetWindowText() : std::string(); };
    switch (m_nMode) {
      case 0:
        if (code == EN_CHANGE && k % 2 == 0) {
          takeText();
          Send(UM_PARAMBOX_CHANGED, static_cast<WPARAM>(k / 2));
        }
        break;
      case 1:
        if (code == EN_CHANGE && k % 5 >= 2) {
          takeText();
          Send(UM_PARAMBOX_CHANGED, static_cast<WPARAM>(k));
        } else if (code == BN_CLICKED && k % 5 == 1) {
          auto* box = dynamic_cast<CButton*>(control);
          m_strBuffer = box != nullptr && box->GetCheck() == BST_CHECKED ? "1" : "0";
          Send(UM_PARAMBOX_CHANGED, static_cast<WPARAM>(k));
        }
        break;
      case 2:
        if (code == EN_CHANGE && k % 4 == 1) {
          takeText();
          Send(UM_PARAMBOX_CHANGED, static_cast<WPARAM>(k / 4));
        } else if (code == BN_CLICKED && k % 4 == 3) {
          Send(UM_PARAMBOX_BUTTON, static_cast<WPARAM>(k / 4));
        }
        break;
      default: break;
    }
  }
  return CWnd::OnCommand(wParam, lParam);
}

// --- box ---------------------------------------------------------------------------------------

CParamScrollBox::CParamScrollBox() = default;

CParamScrollBox::~CParamScrollBox() {
  DeleteRows();
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CParamScrollBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, "", style, rect, parent, id);
}

void CParamScrollBox::CreateInner() {
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  GetClientRect(&m_rcClient);
  m_nContentWidth = m_rcClient.Width();
  m_nContentHeight = m_rcClient.Height();
  m_nHPos = m_nVPos = 0;
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  m_nInnerWidth = m_rcClient.Width() - barWidth;
  m_nInnerHeight = m_rcClient.Height();
  m_inner.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, m_nInnerWidth, m_nInnerHeight), this,
                 kInnerId);
  m_inner.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  m_verticalBar.Create(WS_CHILD | SBS_VERT, CRect(m_nInnerWidth, 0, m_rcClient.right, m_rcClient.bottom), this,
                       kParamBoxBarId);
}

void CParamScrollBox::DeleteRows() {
  for (auto& row : m_rows)
    if (row->m_hWnd != nullptr) row->DestroyWindow();
  m_rows.clear();
}

void CParamScrollBox::OnDestroy() {
  DeleteRows();
  CWnd::OnDestroy();
}

void CParamScrollBox::SetNotifyOwner(CWnd* owner, std::uint16_t mode) {
  m_pOwner = owner;
  m_nMode = mode;
  m_inner.m_pOwner = owner;
  m_inner.m_nMode = mode;
}

void CParamScrollBox::SetIndicator(CWnd* owner, const std::string& description, IParamSource& source,
                                   CWnd* templateEdit, CWnd* templateSpin) {
  BuildRows(owner, description, source, templateEdit, templateSpin, false);
}

void CParamScrollBox::SetIndicatorValues(CWnd* owner, const std::string& description, IParamSource& source,
                                         CWnd* templateEdit, CWnd* templateSpin) {
  BuildRows(owner, description, source, templateEdit, templateSpin, true);
}

void CParamScrollBox::BuildRows(CWnd* owner, const std::string& description, IParamSource& source, CWnd* templateEdit,
                                CWnd* templateSpin, bool needsPeriod) {
  DeleteRows();
  m_pOwner = nullptr;
  m_inner.m_pOwner = nullptr;
  CFont* font = BoxFontOf(owner);
  m_inner.SetFont(font, FALSE);

  ParamFontWidths widths(font);
  const ParamTextWidth measure = [&widths](std::string_view c) { return widths(c); };
  int blankWidth = 0;
  for (char c : kParamBlank) blankWidth += measure(std::string_view(&c, 1));
  ParamTextLayout layout = LayoutParamText(description, m_nInnerWidth, m_nInnerWidth - kBoxWrapMargin, blankWidth, measure);
  const int lineHeight = std::max(font->GetHeight(), 1);

  const DWORD editStyle = (templateEdit != nullptr ? templateEdit->GetStyle() : (WS_CHILD | WS_BORDER | ES_AUTOHSCROLL)) | WS_TABSTOP;
  const DWORD spinStyle = templateSpin != nullptr ? templateSpin->GetStyle() : (WS_CHILD | UDS_SETBUDDYINT | UDS_ARROWKEYS);
  const CSize editSize = ParamTemplateSize(templateEdit, kDefaultParamEditWidth, kDefaultParamEditHeight);
  const CSize spinSize = ParamTemplateSize(templateSpin, kDefaultParamSpinWidth, kDefaultParamEditHeight);

  bool focused = false;
  for (const ParamTextToken& token : layout.tokens) {
    if (token.digit < 1) continue;
    const int i = token.digit - 1;
    double minimum = 0;
    double maximum = 0;
    if (!source.GetParamRange(i, minimum, maximum)) continue;
    const int x = token.x;
    const int y = token.line * lineHeight;
    auto edit = std::make_unique<CEdit>();
    edit->Create(editStyle & ~WS_VISIBLE, CRect(x, y, x + editSize.cx + spinSize.cx, y + editSize.cy), &m_inner,
                 CParamBoxInner::kFirstRowId + 2 * static_cast<UINT>(i));
    edit->SetFont(font, FALSE);
    auto spin = std::make_unique<CSpinButtonCtrl>();
    const int spinLeft = x + editSize.cx + spinSize.cx;
    spin->Create(spinStyle & ~WS_VISIBLE, CRect(spinLeft, y, spinLeft + spinSize.cx, y + editSize.cy), &m_inner,
                 CParamBoxInner::kFirstRowId + 2 * static_cast<UINT>(i) + 1);
    spin->SetRange32(static_cast<int>(std::floor(minimum)), static_cast<int>(std::ceil(maximum)));
    const double value = source.GetParamValue(i);
    spin->SetPos(static_cast<std::int16_t>(static_cast<int>(value)));
    if (spinStyle & UDS_AUTOBUDDY) spin->SetBuddy(edit.get());
    edit->SetWindowText(NumberText(value));
    for (CWnd* control : {static_cast<CWnd*>(edit.get()), static_cast<CWnd*>(spin.get())}) {
      control->EnableWindow(TRUE);
      control->ShowWindow(SW_SHOW);
    }
    if (!focused) {
      edit->SetFocus();
      focused = true;
    }
    m_rows.push_back(std::move(edit));
    m_rows.push_back(std::move(spin));
  }

  const int lastY = layout.lines.empty() ? 0 : static_cast<int>(layout.lines.size() - 1) * lineHeight;
  m_nInnerHeight = lastY + 300;
  m_nContentHeight = lastY + 30;
  const bool madeRows = !m_rows.empty();
  m_inner.ShowLayout(std::move(layout), lineHeight);
  ResetScroll();
  UpdateScrollRanges();

  for (CWnd* t : {templateEdit, templateSpin}) {
    if (t == nullptr || t->m_hWnd == nullptr) continue;
    t->EnableWindow(FALSE);
    t->ShowWindow(SW_HIDE);
  }

  const bool named = !source.GetIndicatorName().empty() && (!needsPeriod || source.GetPeriodCode() >= 1);
  if (!madeRows && named) m_inner.ShowNotice(kNoParamsNotice);

  m_pOwner = owner;
  m_inner.m_pOwner = owner;
  m_inner.m_nMode = m_nMode;
}

void CParamScrollBox::PlaceInner() {
  if (m_inner.m_hWnd != nullptr)
    m_inner.MoveWindow(-m_nHPos * kParamBoxHorizontalUnit, -m_nVPos * kParamBoxVerticalUnit, m_nInnerWidth, m_nInnerHeight, TRUE);
}

void CParamScrollBox::ResetScroll() {
  m_nHPos = 0;
  m_nVPos = 0;
  PlaceInner();
}

void CParamScrollBox::UpdateScrollRanges() {
  m_nHRange = (m_nContentWidth - m_rcClient.Width()) / kParamBoxHorizontalUnit;
  m_nVRange = (m_nContentHeight - m_rcClient.Height()) / kParamBoxVerticalUnit;
  m_nHMax = std::max(m_nHRange, 0);
  m_nVMax = std::max(m_nVRange, 0);
  m_nHPos = std::min(m_nHPos, m_nHMax);
  m_nVPos = std::min(m_nVPos, m_nVMax);
  if (m_verticalBar.m_hWnd == nullptr) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = 0;
  info.nMax = m_nVMax;
  m_verticalBar.SendMessage(SBM_SETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
  info.fMask = SIF_POS;
  info.nPos = m_nVPos;
  m_verticalBar.SendMessage(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&info));
  m_verticalBar.ShowWindow(m_nVMax > 0 ? SW_SHOW : SW_HIDE);
  PlaceInner();
}

void CParamScrollBox::ShowScrollPosition() {
  PlaceInner();
  if (m_verticalBar.m_hWnd != nullptr) {
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = m_nVPos;
    m_verticalBar.SendMessage(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&info));
  }
}

void CParamScrollBox::OnHScroll(UINT code, UINT pos, CWnd* bar) {
  int step = 0;
  switch (code) {
    case SB_LINEUP: step = -1; break;
    case SB_LINEDOWN: step = 1; break;
    case SB_PAGEUP: step = -8; break;
    case SB_PAGEDOWN: step = 8; break;
    case SB_THUMBTRACK: step = static_cast<int>(pos) - m_nHPos; break;
    case SB_TOP: step = -m_nHPos; break;
    case SB_BOTTOM: step = m_nHMax - m_nHPos; break;
    default: break;
  }
  step = std::clamp(step, -m_nHPos, m_nHMax - m_nHPos);
  if (step != 0) {
    m_nHPos += step;
    ShowScrollPosition();
  }
  CWnd::OnHScroll(code, pos, bar);
}

void CParamScrollBox::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  const int page = m_nVRange < 1 ? 1 : m_nVRange;
  int step = 0;
  switch (code) {
    case SB_LINEUP: step = -1; break;
    case SB_LINEDOWN: step = 1; break;
    case SB_PAGEUP: step = -page; break;
    case SB_PAGEDOWN: step = page; break;
    case SB_THUMBTRACK: step = static_cast<int>(pos) - m_nVPos; break;
    case SB_TOP: step = -m_nVPos; break;
    case SB_BOTTOM: step = m_nVMax - m_nVPos; break;
    default: break;
  }
  step = std::clamp(step, -m_nVPos, m_nVMax - m_nVPos);
  if (step != 0) {
    m_nVPos += step;
    ShowScrollPosition();
  }
  CWnd::OnVScroll(code, pos, bar);
}

// The quote header over the panes: the stock's name, price, change and percentage, its high and
// low, previous close and open, each a field cell with its caption in the gap before it.
#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartMetrics.h"
#include "charts/paint/ChartPaintUtil.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kHeaderFont = 2;
constexpr std::size_t kQuoteCells = 8;

}  // namespace

void CBlockPic::LayoutQuoteCells() {
  if (m_arrQuoteCells.size() < kQuoteCells) return;
  const ChartMetrics& fm = GetChartMetrics();
  const int L = m_rcQuoteHeader.left, T = m_rcQuoteHeader.top, B = m_rcQuoteHeader.bottom;
  const int M = (T + B) / 2, W = fm.charWidth2, w = fm.charWidth1;
  auto& c = m_arrQuoteCells;
  c[0].SetRect(L, T, L + 8 * W, B);
  c[1].SetRect(L + 8 * W, T, L + 16 * W, B);
  c[2].SetRect(L + 20 * W, T, L + 28 * W, B);
  c[3].SetRect(L + 32 * W, T, L + 40 * W, B);
  const int x5 = L + 40 * W + 4 * w, x7 = L + 40 * W + 16 * w;
  c[4].SetRect(x5, T, x5 + 8 * w, M);
  c[5].SetRect(x5, M, x5 + 8 * w, B);
  c[6].SetRect(x7, T, x7 + 8 * w, M);
  c[7].SetRect(x7, M, x7 + 8 * w, B);
  // The price stands clear of the name and of the caption after it; the other values follow
  // their captions.
  for (std::size_t i = 0; i < kQuoteCells; ++i)
    c[i].textFormat = (i == 1 ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
}

void CBlockPic::DrawQuoteHeader(CDC* dc) {
  if (dc == nullptr || m_bQuoteHeader != 1 || m_arrQuoteCells.size() < kQuoteCells) return;
  const auto& c = m_arrQuoteCells;
  struct Caption {
    const char* text;
    int left, right, top, bottom;
    int font;
  };
  const int T = m_rcQuoteHeader.top, B = m_rcQuoteHeader.bottom, M = (T + B) / 2;
  const Caption captions[] = {
      {"涨跌", c[1].rect.right, c[2].rect.left, T, B, kHeaderFont},
      {"幅度", c[2].rect.right, c[3].rect.left, T, B, kHeaderFont},
      {"最高", c[3].rect.right, c[4].rect.left, T, M, CSharedFonts::kSmallNumberFont},
      {"最低", c[3].rect.right, c[5].rect.left, M, B, CSharedFonts::kSmallNumberFont},
      {"昨收", c[5].rect.right, c[6].rect.left, T, M, CSharedFonts::kSmallNumberFont},
      {"今开", c[5].rect.right, c[7].rect.left, M, B, CSharedFonts::kSmallNumberFont},
  };
  CPen pen(PS_SOLID, 1, chartpaint::Scheme(5));
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(chartpaint::Scheme(6));
  for (const Caption& caption : captions) {
    dc->SelectObject(SharedFonts().Font(caption.font));
    CRect rc(caption.left + 1, caption.top, caption.right, caption.bottom);
    dc->DrawText(caption.text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  for (CFieldCell cell : c) {
    cell.id = static_cast<std::uint32_t>(m_nStockId);
    cell.DrawField(dc, false, true);
  }
  dc->SelectObject(&pen);
  dc->MoveTo(m_rcQuoteHeader.left, B - 1);
  dc->LineTo(m_rcQuoteHeader.right, B - 1);
  dc->RestoreDC(saved);
}

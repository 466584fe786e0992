/*
 * Overrides the width or colour of an indicator line chosen by position: both setters find it
 * through FindStyledLine, store the override on the expression and repaint the pane.
 */
#include "charts/BlockPic.h"
#include "charts/ChartPane.h"
#include "formula/StockInd.h"

CQRExp* CChartPane::FindStyledLine(int n) const {
  if (m_pInd == nullptr || n < 0) return nullptr;
  int k = 0;
  for (CQRExp& exp : m_pInd->m_arrExp) {
    // Skipped expressions take no number: with draw styles 1, 2, 1, n = 1 is the third expression.
    if (exp.m_nDrawStyle <= 0 || exp.m_nDrawStyle == 2) continue;
    if (k++ == n) return &exp;
  }
  return nullptr;
}

void CChartPane::RepaintPane() {
  if (m_pChart == nullptr || m_pChart->GetSafeHwnd() == nullptr) return;
  m_pChart->InvalidateRect(&m_rcPane, FALSE);
  // Paints the invalidated area now instead of waiting for the next paint message.
  m_pChart->UpdateWindow();
}

void CChartPane::SetLineThick(int n, int width) {
  if (width < 1 || width > 100) return;
  CQRExp* exp = FindStyledLine(n);
  if (exp == nullptr) return;
  exp->m_bUserThick = 1;
  exp->m_nUserThick = static_cast<std::int16_t>(width);
  RepaintPane();
}

void CChartPane::SetLineColor(int n, COLORREF color) {
  CQRExp* exp = FindStyledLine(n);
  if (exp == nullptr) return;
  exp->m_bUserColor = 1;
  exp->m_crUserColor = color;
  RepaintPane();
}

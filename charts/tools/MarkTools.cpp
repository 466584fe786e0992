/*
 * Draws marks placed by point 2: a text, an arrow, or a copy of another line. The text and the
 * arrow add their own fields to the base record, read in the order they are written. The parallel
 * line owns its copy and passes drawing on to it, so it shows nothing before HoldLine succeeds or
 * after the copy is taken.
 */
#include "charts/tools/MarkTools.h"

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "core/paint/DrawHelpers.h"
#include "core/streams/Buffer.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"

void TextTool::Draw(CDC* dc, CPen* solid, CPen*, bool labels, bool) {
  const CSize extent = dc->GetTextExtent(m_strText);
  m_rcText = CRect(m_ptCurrent.x, m_ptCurrent.y - extent.cy - 1, m_ptCurrent.x + extent.cx + 1, m_ptCurrent.y);
  if (labels) {
    dc->DrawText(m_strText, &m_rcText, DT_SINGLELINE | DT_BOTTOM | DT_LEFT);
    return;
  }
  dc->SelectObject(solid);
  // The empty brush leaves the inside of the outline untouched.
  dc->SelectStockObject(NULL_BRUSH);
  dc->Rectangle(&m_rcText);
}

void TextTool::ReadOwn(CBuffer& buffer) {
  // The short is read only to step over the 1 that WriteOwn puts before the text; without it the
  // string would start at the wrong place.
  buffer.ReadShort();
  buffer.ReadString(m_strText);
}

void TextTool::WriteOwn(CBuffer& buffer) const {
  buffer.WriteShort(1);
  buffer.WriteString(m_strText);
}

int ArrowTool::MarkWidth() const {
  // Rounds to the nearest pixel, so a bar width of 6.6 gives 7.
  return m_pOwner != nullptr ? static_cast<int>(m_pOwner->GetBarWidth() + 0.5) : 0;
}

void ArrowTool::Draw(CDC* dc, CPen*, CPen*, bool, bool) {
  const int w = MarkWidth(), s = w / 2;
  if (m_nDirection == 1)
    DrawArrowMark(dc, m_ptCurrent.x, m_ptCurrent.y - w, -1, chartpaint::Scheme(13), s, s);
  else
    DrawArrowMark(dc, m_ptCurrent.x, m_ptCurrent.y, 1, chartpaint::Scheme(11), s, s);
}

bool ArrowTool::HitTest(int x, int y) const {
  const int w = MarkWidth(), h = (w + 1) / 2;
  // The box lies above point 2 for direction 1 and below it otherwise, as in Draw; a width of 7
  // reaches 4 pixels to each side.
  const int top = m_nDirection == 1 ? m_ptCurrent.y - w : m_ptCurrent.y;
  return CRect(m_ptCurrent.x - h, top, m_ptCurrent.x + h, top + w).PtInRect(CPoint(x, y));
}

void ArrowTool::ReadOwn(CBuffer& buffer) {
  buffer.ReadShort();
  m_nDirection = buffer.ReadInt();
}

void ArrowTool::WriteOwn(CBuffer& buffer) const {
  buffer.WriteShort(1);
  buffer.WriteInt(m_nDirection);
}

bool ParallelLineTool::HoldLine(std::unique_ptr<CDrawTool> line) {
  auto* box = dynamic_cast<BoxTool*>(line.get());
  if (box == nullptr) return false;
  // Ownership passes to m_pCopy only after the cast succeeds; a line that is refused is destroyed
  // with the parameter.
  line.release();
  m_pCopy.reset(box);
  m_pCopy->DataToPixel(0);
  m_ptCopy1 = m_pCopy->m_ptStart;
  m_ptCopy2 = m_pCopy->m_ptCurrent;
  return true;
}

void ParallelLineTool::PixelToData(int which) {
  PointTool::PixelToData(which);
  if (m_pCopy == nullptr) return;
  const int mx = (m_ptCopy1.x + m_ptCopy2.x) / 2, my = (m_ptCopy1.y + m_ptCopy2.y) / 2;
  // The shift is taken from the points saved in HoldLine, so repeated moves do not add up
  // rounding. With saved points (100,200) and (200,100) the middle is (150,150); point 2 at
  // (180,170) shifts both by (30,20).
  const CPoint shift(m_ptCurrent.x - mx, m_ptCurrent.y - my);
  m_pCopy->m_ptStart = CPoint(m_ptCopy1.x + shift.x, m_ptCopy1.y + shift.y);
  m_pCopy->m_ptCurrent = CPoint(m_ptCopy2.x + shift.x, m_ptCopy2.y + shift.y);
  m_pCopy->PixelToData(0);
  // Recomputing the points from the new anchors makes the copy appear where its stored data puts
  // it.
  m_pCopy->DataToPixel(0);
}

void ParallelLineTool::Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) {
  if (m_pCopy != nullptr) m_pCopy->Draw(dc, solid, dotted, labels, rubber);
}

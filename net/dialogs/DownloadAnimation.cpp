#include "net/dialogs/DownloadAnimation.h"

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/SystemMetrics.h"

namespace {

constexpr UINT_PTR kTimer = 1;
constexpr UINT kFrameMs = 90;

void DrawServer(CDC& dc, const CRect& r) {
  dc.FillSolidRect(&r, RGB(70, 86, 110));
  for (int i = 0; i < 3; ++i) {
    CRect slot(r.left + 4, r.top + 5 + i * 9, r.right - 4, r.top + 11 + i * 9);
    dc.FillSolidRect(&slot, RGB(150, 170, 196));
    CRect led(slot.right - 5, slot.top + 2, slot.right - 2, slot.top + 4);
    dc.FillSolidRect(&led, RGB(80, 220, 120));
  }
}

void DrawComputer(CDC& dc, const CRect& r) {
  CRect frame(r.left, r.top, r.right, r.bottom - 9);
  dc.FillSolidRect(&frame, RGB(70, 86, 110));
  CRect screen(frame.left + 3, frame.top + 3, frame.right - 3, frame.bottom - 3);
  dc.FillSolidRect(&screen, RGB(176, 214, 250));
  const int cx = (r.left + r.right) / 2;
  CRect neck(cx - 3, frame.bottom, cx + 3, r.bottom - 3);
  dc.FillSolidRect(&neck, RGB(70, 86, 110));
  CRect foot(cx - 11, r.bottom - 3, cx + 11, r.bottom);
  dc.FillSolidRect(&foot, RGB(70, 86, 110));
}

void DrawPage(CDC& dc, int x, int y) {
  CRect page(x, y, x + 12, y + 15);
  dc.FillSolidRect(&page, RGB(255, 255, 255));
  CPen pen(PS_SOLID, 1, RGB(90, 90, 90));
  CPen* old = dc.SelectObject(&pen);
  dc.MoveTo(page.left, page.top);
  dc.LineTo(page.right - 1, page.top);
  dc.LineTo(page.right - 1, page.bottom - 1);
  dc.LineTo(page.left, page.bottom - 1);
  dc.LineTo(page.left, page.top);
  for (int i = 0; i < 3; ++i) {
    dc.MoveTo(page.left + 2, page.top + 4 + i * 3);
    dc.LineTo(page.right - 3, page.top + 4 + i * 3);
  }
  dc.SelectObject(old);
}

}  // namespace

BOOL CDownloadAnimation::Create(const CRect& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CDownloadAnimation::Play() {
  if (m_playing) return;
  m_playing = true;
  if (m_hWnd != nullptr) SetTimer(kTimer, kFrameMs);
}

void CDownloadAnimation::Stop() {
  m_playing = false;
  if (m_hWnd != nullptr) KillTimer(kTimer);
  SetFrame(0);
}

void CDownloadAnimation::SetFrame(int frame) {
  m_frame = frame % kFrames;
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

void CDownloadAnimation::OnTimer(UINT_PTR id) {
  if (id == kTimer && m_playing) SetFrame(m_frame + 1);
}

void CDownloadAnimation::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  const int midY = client.top + client.Height() / 2;
  const CRect server(client.left + 6, midY - 17, client.left + 36, midY + 17);
  const CRect computer(client.right - 46, midY - 17, client.right - 6, midY + 17);
  DrawServer(dc, server);
  DrawComputer(dc, computer);
  // The path: dots, the passed ones darker.
  const int from = server.right + 6;
  const int to = computer.left - 18;
  const int x = from + (to - from) * m_frame / (kFrames - 1);
  for (int dot = from; dot <= to + 12; dot += 6) {
    CRect d(dot, midY - 1, dot + 2, midY + 1);
    dc.FillSolidRect(&d, dot < x ? RGB(60, 120, 200) : RGB(170, 180, 190));
  }
  if (m_playing || m_frame != 0) DrawPage(dc, x, midY - 8 - (m_frame % 2));
}

// The main window's two floating bars, the drawing-tools bar and the value bar, each in its floating
// frame: their places and their notices to the panels.
#include "app/frame/FramePlaces.h"
#include "app/frame/MainFrame.h"
#include "app/pages/tree/PageNode.h"
#include "charts/pic/BlockPic.h"
#include "panels/base/BlockWnd.h"
#include "platform/sys/Profile.h"
#include "platform/ui/SystemMetrics.h"

void CMainFrame::CreateFloatingBars() {
  const CRect desktop(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const int caption = GetSystemMetrics(SM_CYSMCAPTION);
  const CPoint drawSaved(GetProfileInt("DrawToolBar", "Left", -1), GetProfileInt("DrawToolBar", "Top", -1));
  const CPoint draw = RestoredBarPoint(DrawToolBarPlace(drawSaved, desktop), drawSaved, caption, 2);
  m_drawToolFrame.SetShowNotice([this](UINT id, bool shown) { OnFloatingBarShown(id, shown); });
  if (m_drawToolFrame.FloatBar(this, m_drawToolBar, draw,
                               [this](CWnd* frame) { return m_drawToolBar.CreateBar(frame, kDrawToolBarId); })) {
    m_drawToolBar.EnableDocking(0);
    m_drawToolBar.SetWrapCount(3);
    m_drawToolFrame.ShowBar(false);
  }
  const CPoint valueSaved(GetProfileInt("ValueBar", "Left", desktop.Width() - 150), GetProfileInt("ValueBar", "Top", 100));
  const CPoint value = RestoredBarPoint(ValueBarPlace(valueSaved, desktop), valueSaved, caption, 3);
  // The value bar floats hidden until a chart's cursor shows it; the mouse drags it by its body.
  m_valueBar.LoadSkin();
  m_valueFrame.SetShowNotice([this](UINT id, bool shown) { OnFloatingBarShown(id, shown); });
  if (m_valueFrame.FloatBar(this, m_valueBar, value,
                            [this](CWnd* frame) { return m_valueBar.CreateBar(frame, kValueBarId); }))
    m_valueBar.EnableDocking(0);
}

void CMainFrame::ShowDrawToolBar(CBlockWnd* owner, bool show) {
  if (m_drawToolFrame.GetSafeHwnd() == nullptr) return;
  if (owner != m_drawToolBar.GetOwnerPanel()) m_drawToolBar.SetOwnerPanel(owner);
  m_drawToolFrame.ShowBar(show);
}

void CMainFrame::OnFloatingBarShown(UINT barId, bool shown) {
  if (barId == kDrawToolBarId) {
    if (!shown) m_drawToolBar.TellOwnerHidden();
    return;
  }
  if (barId != kValueBarId) return;
  if (CPageNode* page = ActivePageRoot())
    page->ForEachPanel([shown](CBlockWnd& panel) { panel.OnNotify(shown ? UM_VALUEBAR_SHOWN : UM_VALUEBAR_HIDDEN, 0, 0); });
}

/*
 * Ties a window to a document: OnCreate adds the view to the document named in the creation
 * context, and the destructor takes it off again. Painting goes through OnPrepareDC to OnDraw, an
 * update repaints the whole view by default, and commands the window does not handle go on to the
 * document.
 */
#include "platform/ui/View.h"

#include <QWidget>

#include "platform/ui/Dc.h"
#include "platform/ui/Document.h"
#include "platform/ui/Frame.h"

CView::CView() = default;
CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
  for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent())
    if (auto* f = dynamic_cast<CFrameWnd*>(p)) return f;
  return nullptr;
}

void CView::OnDraw(CDC*) {}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CCmdTarget*) { Invalidate(); }

void CView::OnActivateView(BOOL activate, CView* activated, CView*) {
  if (activate && activated == this) SetFocus();
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra) {
  if (CWnd::OnCmdMsg(id, code, extra)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, extra);
}

int CView::OnCreate(LPCREATESTRUCT cs) {
  if (QWidget* w = GetWidget()) w->setFocusPolicy(Qt::ClickFocus);
  auto* context = cs != nullptr ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
  if (context != nullptr && context->m_pCurrentDoc != nullptr) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnLButtonDown(UINT flags, CPoint point) {
  SetFocus();
  CWnd::OnLButtonDown(flags, point);
}

void CView::OnRButtonDown(UINT flags, CPoint point) {
  SetFocus();
  CWnd::OnRButtonDown(flags, point);
}

void CView::OnDestroy() {
  // The frame has to let go of its active view while the object still exists, since PostNcDestroy
  // deletes it.
  if (CFrameWnd* f = GetParentFrame(); f != nullptr && f->GetActiveView() == this) f->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

// The view deletes itself, so it must be made with new and not touched after this call.
void CView::PostNcDestroy() { delete this; }

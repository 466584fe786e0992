/*
 * Base for windows that show a document: derived classes set up the context in OnPrepareDC, draw
 * in OnDraw and react to changes in OnUpdate.
 */
#pragma once

#include "platform/ui/Wnd.h"

class CDocument;
class CFrameWnd;

// A window that shows a document inside a frame.
class CView : public CWnd {
 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  CFrameWnd* GetParentFrame() const;

  virtual void OnDraw(CDC* dc);
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* sender, LPARAM hint, CCmdTarget* hintObject);
  virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
  virtual void OnPrepareDC(CDC*) {}

  BOOL OnCmdMsg(UINT id, int code, void* extra) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnDestroy() override;
  void PostNcDestroy() override;

  // Not owned, and null while the view belongs to no document, so users of GetDocument must allow
  // for null.
  CDocument* m_pDocument = nullptr;
};

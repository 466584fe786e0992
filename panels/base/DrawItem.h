#pragma once

#include "platform/base/Geometry.h"
#include "platform/ui/Wnd.h"

class CDC;

// A draggable divider: the owner grabs it with HitTest and BeginDrag, moves it with DragTo while
// a rubber line follows, and reads the position after EndDrag. One drag at a time in the program.
class CDrawItem {
 public:
  CDrawItem() = default;
  virtual ~CDrawItem() = default;
  CDrawItem(const CDrawItem&) = default;
  CDrawItem& operator=(const CDrawItem&) = default;

  virtual void BeginDrag(CWnd* window, int x, int y);
  virtual BOOL DragTo(int x, int y);
  virtual void EndDrag(CWnd* window);
  virtual void Draw(CDC* dc);
  virtual BOOL HitTest(int x, int y);
  virtual HCURSOR GetCursor();
  virtual void StartLine(int x, int y);
  virtual void MoveLine(int x, int y);
  virtual void EndLine();

  int m_nOrientation = 1;  // 1 horizontal (moves up and down), 0 vertical
  CRect m_rcGrab;
  CRect m_rcLine;
  int m_nPos = 0;
  int m_nLineWidth = 2;
  int m_nOwnerIndex = 0;
  int m_nOwnerValue = 0;
};

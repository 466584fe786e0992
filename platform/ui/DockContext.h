#pragma once

#include <memory>

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"

class CControlBar;
class CFrameWnd;
class CWnd;

// The drag of a control bar by the mouse, from the press on the bar to the release of the button:
// the bar's drag rectangle (its fixed layout size) and the rectangle of the floating frame around it
// follow the cursor, and the frame the bar floats in moves with them. The layer's frames have no
// places to dock a bar in, so a drag always floats; the desktop shows no drag outline: the floating
// frame itself follows the cursor, keeping its place against the tracked frame rectangle, so a frame
// whose real borders differ from the computed ones moves by the cursor's way and never jumps. A
// bar that does not float stays where it is.
class CDockContext {
 public:
  explicit CDockContext(CControlBar* bar);
  virtual ~CDockContext();
  CDockContext(const CDockContext&) = delete;
  CDockContext& operator=(const CDockContext&) = delete;

  // Starts the drag at the screen point of the press; the floating frame's borders are those of a
  // caption and a sizing border.
  virtual void StartDrag(CPoint point);
  bool IsTracking() const { return m_bTracking; }
  // The frame the bar belongs to: the first frame above it that is not a floating frame (for a
  // floating bar, the owner of its floating frame).
  CFrameWnd* GetDockSite() const;

  CControlBar* m_pBar;
  CRect m_rectDrag;       // the bar at its fixed layout size, screen coordinates
  CRect m_rectFrameDrag;  // the floating frame around it
  CPoint m_ptLast;        // the cursor when the rectangles were last moved

 protected:
  // The drag start with the borders a floating frame of the window style frameStyle has: the
  // rectangles from the bar's window rectangle and its layout size, the frame's less the bar's own
  // border lines, each moved to hold the cursor; then the bar takes the mouse until the release.
  void BeginDrag(CPoint point, DWORD frameStyle);

 private:
  class CTracker;
  CWnd* FloatingFrame() const;
  void Move(CPoint point);
  void EndDrag();

  bool m_bTracking = false;
  // The floating frame's top-left less the tracked frame rectangle's.
  CSize m_frameOffset;
  std::unique_ptr<CTracker> m_tracker;
};

#pragma once

#include "platform/ui/DockContext.h"

// The value bar's dock context: the drag of a bar of fixed size computes the borders of its floating
// frame from the window styles of the frame the bar belongs to, in place of the default caption and
// sizing border, which other bars keep.
class CMyDockContext : public CDockContext {
 public:
  using CDockContext::CDockContext;
  void StartDrag(CPoint point) override;
};

#include "panels/tips/TipFocus.h"

#include <QWidget>

void KeepTipUnfocused(CWnd& tip) {
  QWidget* widget = tip.GetWidget();
  if (widget == nullptr) return;
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  widget->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

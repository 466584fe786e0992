/*
 * Shows text or a picture in a QLabel and reports clicks to the parent. Create turns the style
 * bits into label settings, the colour setters change the widget's palette, and the mouse handlers
 * notify the parent only with SS_NOTIFY, then pass the message on.
 */
#include "platform/ui/controls/Static.h"

#include <QLabel>
#include <QPixmap>

#include "platform/ui/Image.h"
#include "platform/ui/QtColor.h"

BOOL CStatic::Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* label = new QLabel(QString::fromStdString(text));
  // Otherwise QLabel would guess the format and render text such as "<b>" as markup.
  label->setTextFormat(Qt::PlainText);
  Qt::Alignment align = Qt::AlignLeft;
  if ((style & 0x3) == SS_CENTER) align = Qt::AlignHCenter;
  else if ((style & 0x3) == SS_RIGHT) align = Qt::AlignRight;
  label->setAlignment(align | ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
  // Only kinds 0 to 2 in the low five bits wrap; SS_BITMAP (14) doesn't.
  label->setWordWrap((style & 0x1F) <= SS_RIGHT);
  if (style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return CreateControl(label, "Static", style, rect, parent, id);
}

void CStatic::SetTextColor(COLORREF color) {
  if (QWidget* w = GetWidget()) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    w->setPalette(pal);
    KeepColorsAsBase();
  }
}

void CStatic::SetBkColor(COLORREF color) {
  QWidget* w = GetWidget();
  if (w == nullptr) return;
  if (color == CLR_NONE) {
    w->setAutoFillBackground(false);
  } else {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, ToQColor(color));
    w->setPalette(pal);
    // Without this Qt wouldn't fill the label with the Window colour.
    w->setAutoFillBackground(true);
  }
  KeepColorsAsBase();
}

void CStatic::SetBitmap(const CImage* image) {
  auto* label = static_cast<QLabel*>(GetWidget());
  if (label == nullptr) return;
  // setPixmap replaces the label's content, so text is lost too, even with an empty pixmap.
  if (image == nullptr || image->IsNull()) label->setPixmap(QPixmap());
  else label->setPixmap(QPixmap::fromImage(image->GetQImage()));
}

void CStatic::OnLButtonUp(UINT, CPoint) {
  if (GetStyle() & SS_NOTIFY) NotifyCommand(STN_CLICKED);
  Default();
}

void CStatic::OnLButtonDblClk(UINT, CPoint) {
  if (GetStyle() & SS_NOTIFY) NotifyCommand(STN_DBLCLK);
  Default();
}

#pragma once

#include <QImage>
#include <QRect>

#include <memory>
#include <string>

#include "skin/hook/SubclassWnd.h"

class QPainter;
class QWidget;

// Paints a push button, check box, radio button or group box with the theme's bitmaps and
// colours. Push and radio buttons click as the window's own handling has it; a check box's clicks
// are the skinner's: a 3-state box cycles unchecked, checked, indeterminate without notifying, a
// 2-state one toggles and tells its parent (BN_CLICKED).
class CSubclassButton : public CSubclassWnd {
 public:
  explicit CSubclassButton(int kind) : CSubclassWnd(kind) {}

  // Reads the kind's bitmap and the colours; FALSE leaves the skinner unloaded.
  BOOL LoadTheme(const std::string& themePath);
  BOOL IsLoaded() const { return m_loaded; }
  // Attaches only when the theme loaded.
  BOOL AttachHwnd(HWND hwnd) override;

  // The picture of the button as it is now (client size), without its text.
  QImage PaintFace() const;
  // The frame of the push-button bitmap shown now.
  int PushFrame() const;

 protected:
  BOOL WindowProc(QEvent* event) override;

 private:
  void Paint(QWidget* widget);
  void PaintText(QPainter& painter, QWidget* widget, const QRect& client) const;
  void PaintGroupBox(QPainter& painter, QWidget* widget, const QRect& client) const;
  void Click(QWidget* widget);
  int Check() const;

  bool m_loaded = false;
  std::shared_ptr<const QImage> m_bitmap;
  COLORREF m_text = 0;
  COLORREF m_disabledText = 0;
  COLORREF m_face = 0;
  COLORREF m_transparent = 0;
  COLORREF m_border = 0;
  bool m_pressed = false;
  bool m_hot = false;
};

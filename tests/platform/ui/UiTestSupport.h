/*
 * Support for tests that run real windows: a window that logs what reaches its handlers, pixel
 * reading and comparison, and two ways to run the Qt event loop. A test creates a RecordingWnd,
 * sends it input or draws on it, pumps events and then reads the notes, the paint count or a
 * grabbed image. The pumps need a live QApplication.
 */
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Dc.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/Wnd.h"

namespace uitest {

// A window that notes the messages it gets.
class RecordingWnd : public CWnd {
 public:
  struct Note {
    UINT message;
    WPARAM a;
    LPARAM b;
  };
  std::vector<Note> notes;
  int paints = 0;
  COLORREF fill = RGB(10, 20, 30);

  int Count(UINT message) const {
    int n = 0;
    for (const Note& x : notes) n += x.message == message;
    return n;
  }
  // The pointer leads into notes, so the next noted message may leave it dangling; read it before
  // pumping again.
  const Note* Last(UINT message) const {
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }

  // The comma notes the message and then yields 0, which lets creation go on.
  int OnCreate(LPCREATESTRUCT) override { return Note1(WM_CREATE), 0; }
  void OnDestroy() override { Note1(WM_DESTROY); }
  // Paints are counted in paints and not noted, so Count(WM_PAINT) stays 0.
  void OnPaint() override {
    CPaintDC dc(this);
    ++paints;
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, fill);
  }
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  // MAKELPARAM keeps 16 bits of each value: an x of -1 is stored as 0xFFFF and must be read back
  // as a signed short.
  void OnSize(UINT type, int cx, int cy) override { notes.push_back({WM_SIZE, type, MAKELPARAM(cx, cy)}); }
  void OnLButtonDown(UINT f, CPoint p) override { notes.push_back({WM_LBUTTONDOWN, f, MAKELPARAM(p.x, p.y)}); }
  void OnLButtonUp(UINT f, CPoint p) override { notes.push_back({WM_LBUTTONUP, f, MAKELPARAM(p.x, p.y)}); }
  void OnLButtonDblClk(UINT f, CPoint p) override { notes.push_back({WM_LBUTTONDBLCLK, f, MAKELPARAM(p.x, p.y)}); }
  void OnRButtonDown(UINT f, CPoint p) override { notes.push_back({WM_RBUTTONDOWN, f, MAKELPARAM(p.x, p.y)}); }
  void OnMouseMove(UINT f, CPoint p) override { notes.push_back({WM_MOUSEMOVE, f, MAKELPARAM(p.x, p.y)}); }
  BOOL OnMouseWheel(UINT f, short delta, CPoint p) override {
    // The cast keeps the bits of a negative delta: -120 becomes 0xFF88 in the high word.
    notes.push_back({WM_MOUSEWHEEL, MAKEWPARAM(f, static_cast<WORD>(delta)), MAKELPARAM(p.x, p.y)});
    return TRUE;
  }
  void OnMouseHover(UINT f, CPoint p) override { notes.push_back({WM_MOUSEHOVER, f, MAKELPARAM(p.x, p.y)}); }
  void OnMouseLeave() override { Note1(WM_MOUSELEAVE); }
  void OnKeyDown(UINT key, UINT, UINT) override { notes.push_back({WM_KEYDOWN, key, 0}); }
  void OnKeyUp(UINT key, UINT, UINT) override { notes.push_back({WM_KEYUP, key, 0}); }
  void OnSysKeyDown(UINT key, UINT, UINT) override { notes.push_back({WM_SYSKEYDOWN, key, 0}); }
  void OnChar(UINT ch, UINT, UINT) override { notes.push_back({WM_CHAR, ch, 0}); }
  void OnTimer(UINT_PTR id) override { notes.push_back({WM_TIMER, id, 0}); }
  void OnSetFocus(CWnd*) override { Note1(WM_SETFOCUS); }
  void OnKillFocus(CWnd*) override { Note1(WM_KILLFOCUS); }

 private:
  void Note1(UINT m) { notes.push_back({m, 0, 0}); }
};

inline QImage Grab(CWnd& wnd) { return GrabWindow(wnd); }

inline COLORREF PixelOf(const QImage& img, int x, int y) {
  const QRgb c = img.pixel(x, y);
  // The byte order changes here: QRgb holds red above blue, COLORREF has red in the lowest byte.
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Whether two colours differ by less than 40 in each channel.
inline bool NearColour(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) < 40 && std::abs(GetGValue(a) - GetGValue(b)) < 40 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 40;
}

// How many pixels of the image are near the colour.
inline int PixelsNear(const QImage& img, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += NearColour(PixelOf(img, x, y), colour);
  return n;
}

// Runs events until pred holds or the time (a minute unless told) passed.
template <class Pred>
bool Pump(Pred pred, int ms = 60000) {
  QElapsedTimer clock;
  clock.start();
  while (!pred() && clock.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    QApplication::sendPostedEvents();
  }
  // Asked once more, so a condition met in the last round still counts. Running out of time gives
  // false and fails nothing by itself; the caller has to check.
  return pred();
}

inline void Pump() {
  // Handling an event can post others, so a few rounds are run. This does not wait for work that
  // comes later; use the version with a condition for that.
  for (int i = 0; i < 3; ++i) {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
}

}  // namespace uitest

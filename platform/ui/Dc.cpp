/*
 * Implements device contexts that draw into a QImage: a window's surface, a bitmap or an image
 * lent by the caller. Setters mostly record state, and P() brings the QPainter up to date when
 * something is drawn. An image has one painter at a time, so the DCs on it hand it over through a
 * shared table. Paint, client and memory DCs differ in how they choose target and clip and in what
 * their destructors show or copy. The shared tables have no lock, so DCs belong on one thread.
 */
#include "platform/ui/Dc.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/DcImpl.h"
#include "platform/ui/WndImpl.h"

namespace dclayer {

// These stand in for a null selection: SelectObject returns them as the old object, so a caller
// has something to select back.
CPen& DefaultPen() { return *static_cast<CPen*>(CGdiObject::GetStockObject(BLACK_PEN)); }
CBrush& DefaultBrush() { return *static_cast<CBrush*>(CGdiObject::GetStockObject(WHITE_BRUSH)); }
CFont& DefaultFont() { return *static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT)); }

// Maps an image to the DC whose painter is open on it. P() enters it, EndPainter takes it out.
std::unordered_map<const QImage*, CDC::Impl*>& PainterOwners() {
  static std::unordered_map<const QImage*, CDC::Impl*> owners;
  return owners;
}

// Holds each DC from constructor to destructor, so that ForgetImage can find the ones that still
// point at an image.
std::vector<CDC::Impl*>& LiveDCs() {
  static std::vector<CDC::Impl*> live;
  return live;
}

std::vector<CTextDrawRecorder*>& Recorders() {
  static std::vector<CTextDrawRecorder*> recorders;
  return recorders;
}
}  // namespace dclayer

using dclayer::LiveDCs;
using dclayer::PainterOwners;

void CDC::Impl::EndPainter() {
  solid.area = QRect();
  if (!painter) return;
  painter->end();
  painter.reset();
  // The direct pixel pointer counts only while the painter is open, so it is dropped along with
  // it.
  plainPixels = false;
  bits = nullptr;
  if (image != nullptr) {
    auto it = PainterOwners().find(image);
    if (it != PainterOwners().end() && it->second == this) PainterOwners().erase(it);
  }
}

// The painter on the target with transform and clip in place; null without a target.
QPainter* CDC::Impl::P() {
  solid.area = QRect();  // what is drawn now may draw over it
  // Drawing call after drawing call with nothing changed between them.
  if (painter && !clipDirty && Offset() == appliedOffset) return painter.get();
  if (image == nullptr || image->isNull()) return nullptr;
  if (!painter) {
    auto& owners = PainterOwners();
    // QPainter allows one active painter per image. The other DC loses its painter but keeps its
    // target and state, and opens a new painter at its next drawing call.
    if (auto it = owners.find(image); it != owners.end() && it->second != this) it->second->EndPainter();
    painter = std::make_unique<QPainter>(image);
    owners[image] = this;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBackgroundMode(Qt::TransparentMode);
    const QImage::Format format = image->format();
    // Drawing straight into the bits is possible only when one unit is one pixel and a pixel is a
    // 32-bit value in one of these two formats.
    plainPixels = image->devicePixelRatio() == 1 &&
                  (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied);
    bits = image->bits();
    stride = image->bytesPerLine();
    fontApplied = false;
    // A new painter knows neither clip nor font, so both are marked to be applied again.
    clipDirty = true;
  }
  QPainter* p = painter.get();
  const QPoint offset = Offset();
  if (clipDirty) {
    // The clip is held in image pixels, but setClipRegion reads its region through the current
    // transform, so the transform has to go first.
    p->resetTransform();
    if (HasClip()) {
      const QRegion clip = EffectiveClip();
      p->setClipRegion(clip);
      simpleClip = clip.rectCount() <= 1;
      clipRect = clip.boundingRect();
    } else {
      p->setClipping(false);
      simpleClip = true;
      clipRect = Bounds();
    }
    clipDirty = false;
    // The reset above took the offset away; recording zero makes the step below put back an offset
    // other than zero.
    appliedOffset = QPoint();
  }
  if (offset != appliedOffset) {
    p->setTransform(QTransform::fromTranslate(offset.x(), offset.y()));
    appliedOffset = offset;
  }
  return p;
}

void CDC::Impl::NoteDrawn(const QRect& device) {
  // A rectangle over or beside the last one on its rows (the pieces of a list cell, the cells of a
  // row) joins it where the two cover nearly all of what joins them; showing a little more than was
  // drawn shows what is already there. Past a bound the rectangles become their bounds.
  constexpr std::size_t kMaxRects = 4096;
  constexpr int kJoin = 4;
  if (!drawn.empty()) {
    QRect& last = drawn.back();
    if (dclayer::Holds(last, device)) return;
    const QRect joined = dclayer::Joined(last, device);
    const auto area = [](const QRect& r) { return qint64{r.width()} * r.height(); };
    // Joins when the common rectangle is at most 1.25 times the two areas. Cells 50 by 20 at x 0
    // and x 52 join to 102 by 20: 2040 * 4 = 8160 against 2000 * 5 = 10000. Two cells that touch
    // only at a corner make twice their area and stay apart.
    if (device.intersects(last.adjusted(-kJoin, 0, kJoin, 0)) && area(joined) * 4 <= (area(last) + area(device)) * 5) {
      last = joined;
      return;
    }
  }
  if (drawn.size() < kMaxRects) {
    drawn.push_back(device);
    return;
  }
  // The list is full, so all of it shrinks to one rectangle and collecting starts again from
  // there.
  QRect all = device;
  for (const QRect& r : drawn) all |= r;
  drawn.assign(1, all);
}

namespace wndlayer {
void ReleasePainter(const QImage* image) {
  auto it = PainterOwners().find(image);
  if (it != PainterOwners().end()) it->second->EndPainter();
}

void ForgetImage(const QImage* image) {
  // The painter must end while the image still exists, so this comes before the pointers are
  // cleared. Call it before an image that DCs may target is destroyed.
  ReleasePainter(image);
  for (CDC::Impl* d : LiveDCs())
    if (d->image == image) d->image = nullptr;
}
}  // namespace wndlayer

CDC::CDC() : m_impl(std::make_unique<Impl>()) {
  // The handle is the address of the object itself, which FromHandle turns back.
  m_hDC = reinterpret_cast<HDC>(this);
  LiveDCs().push_back(m_impl.get());
}

CDC::~CDC() {
  // Ending the painter also takes this DC out of PainterOwners, which would otherwise keep a
  // pointer to the freed Impl.
  ReleaseTarget();
  std::erase(LiveDCs(), m_impl.get());
}

CDC* CDC::FromHandle(HDC hdc) { return reinterpret_cast<CDC*>(hdc); }

void CDC::SetTarget(QImage* image, CWnd* window, CPoint origin, const QRegion* baseClip) {
  // The painter belongs to the old image and must end before the pointer changes.
  ReleaseTarget();
  Impl& d = *m_impl;
  d.image = image;
  d.window = window;
  d.origin = origin;
  d.hasBaseClip = baseClip != nullptr;
  // The region is copied, so the caller's may be a local. It is kept apart from st.clip, so
  // SelectClipRgn with null does not lift it.
  d.baseClip = baseClip != nullptr ? *baseClip : QRegion();
  d.clipDirty = true;
}

void CDC::ReleaseTarget() {
  m_impl->EndPainter();
  m_impl->image = nullptr;
}

BOOL CDC::CreateCompatibleDC(CDC* other) {
  Impl& d = *m_impl;
  d.memory = true;
  // A new memory DC has a single black pixel to draw on until a bitmap is selected, as in GDI.
  d.defaultImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  d.defaultImage->fill(Qt::black);
  SetTarget(d.defaultImage.get(), other != nullptr ? other->GetWindow() : nullptr, CPoint(), nullptr);
  return TRUE;
}

BOOL CDC::DeleteDC() {
  ReleaseTarget();
  m_impl->bitmap = nullptr;
  return TRUE;
}

BOOL CDC::AttachImage(QImage* image, CWnd* window) {
  if (image == nullptr) return FALSE;
  // Only the pointer is kept: the caller owns the image and must keep it alive while it is the
  // target.
  SetTarget(image, window, CPoint(), nullptr);
  m_impl->memory = true;
  return TRUE;
}

QImage* CDC::GetTargetImage() const { return m_impl->image; }
CWnd* CDC::GetWindow() const { return m_impl->window; }

// ---- selection ----

CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = m_impl->st.pen != nullptr ? m_impl->st.pen : &dclayer::DefaultPen();
  m_impl->st.pen = pen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_impl->st.brush != nullptr ? m_impl->st.brush : &dclayer::DefaultBrush();
  m_impl->st.brush = brush;
  return old;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* old = m_impl->st.font != nullptr ? m_impl->st.font : &dclayer::DefaultFont();
  m_impl->st.font = font;
  return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  Impl& d = *m_impl;
  CBitmap* old = d.bitmap;
  // Only memory DCs take bitmaps; on a window DC the target stays as it is.
  if (!d.memory) return nullptr;
  CWnd* window = d.window;
  d.bitmap = bitmap;
  // Null, or a bitmap without an image, leads back to the DC's default image. The first selection
  // returns null as the old bitmap, and selecting that null undoes it.
  QImage* target = bitmap != nullptr && bitmap->GetImage() != nullptr ? bitmap->GetImage() : d.defaultImage.get();
  State keep = d.st;
  SetTarget(target, window, CPoint(), nullptr);
  d.st = keep;
  return old;
}

int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }

CGdiObject* CDC::SelectStockObject(int index) {
  CGdiObject* obj = CGdiObject::GetStockObject(index);
  if (auto* pen = dynamic_cast<CPen*>(obj)) return SelectObject(pen);
  if (auto* brush = dynamic_cast<CBrush*>(obj)) return SelectObject(brush);
  if (auto* font = dynamic_cast<CFont*>(obj)) return SelectObject(font);
  // A stock object that is neither pen, brush nor font changes nothing.
  return nullptr;
}

CPen* CDC::GetCurrentPen() const { return &m_impl->Pen(); }
CBrush* CDC::GetCurrentBrush() const { return &m_impl->Brush(); }
CFont* CDC::GetCurrentFont() const { return m_impl->st.font != nullptr ? m_impl->st.font : &dclayer::DefaultFont(); }
CBitmap* CDC::GetCurrentBitmap() const { return m_impl->bitmap; }

// ---- attributes ----

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_impl->st.text, color); }
COLORREF CDC::GetTextColor() const { return m_impl->st.text; }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_impl->st.bk, color); }
COLORREF CDC::GetBkColor() const { return m_impl->st.bk; }
int CDC::SetBkMode(int mode) { return std::exchange(m_impl->st.bkMode, mode); }
int CDC::GetBkMode() const { return m_impl->st.bkMode; }
int CDC::SetROP2(int mode) { return std::exchange(m_impl->st.rop2, mode); }
int CDC::GetROP2() const { return m_impl->st.rop2; }
UINT CDC::SetTextAlign(UINT align) { return std::exchange(m_impl->st.align, align); }
UINT CDC::GetTextAlign() const { return m_impl->st.align; }
int CDC::SetPolyFillMode(int mode) { return std::exchange(m_impl->st.polyFill, mode); }
int CDC::SetStretchBltMode(int mode) { return std::exchange(m_impl->st.stretch, mode); }
int CDC::SetArcDirection(int direction) { return std::exchange(m_impl->st.arcDirection, direction); }
int CDC::SetTextCharacterExtra(int extra) { return std::exchange(m_impl->st.charExtra, extra); }

int CDC::SaveDC() {
  m_impl->saved.push_back(m_impl->st);
  // Levels count from 1, so 0 is never a valid result and RestoreDC can reject it.
  return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int saved) {
  auto& stack = m_impl->saved;
  if (stack.empty()) return FALSE;
  std::size_t level = saved < 0 ? stack.size() + 1 + static_cast<std::size_t>(saved) : static_cast<std::size_t>(saved);
  // A negative number counts back from the newest. With three saved states, -1 gives level 3 and
  // -3 gives level 1; -4 gives 0 and is refused, and anything lower wraps to a huge level, refused
  // as well.
  if (saved < 0) level = stack.size() - static_cast<std::size_t>(-saved - 1);
  if (level == 0 || level > stack.size()) return FALSE;
  m_impl->st = stack[level - 1];
  // The restored level goes too, along with those saved after it: RestoreDC(1) empties the stack.
  stack.resize(level - 1);
  // The restored state may carry another clip, which the open painter does not know yet.
  m_impl->clipDirty = true;
  return TRUE;
}

// The origin setters need no dirty mark, because P() compares Offset() with the applied offset at
// each call.
CPoint CDC::SetViewportOrg(int x, int y) { return std::exchange(m_impl->st.viewportOrg, CPoint(x, y)); }

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  CPoint old = m_impl->st.viewportOrg;
  m_impl->st.viewportOrg.Offset(dx, dy);
  return old;
}

CPoint CDC::GetViewportOrg() const { return m_impl->st.viewportOrg; }
CPoint CDC::SetWindowOrg(int x, int y) { return std::exchange(m_impl->st.windowOrg, CPoint(x, y)); }
CPoint CDC::GetWindowOrg() const { return m_impl->st.windowOrg; }

void CDC::LPtoDP(CPoint* p) const {
  // Offset() leads to image pixels; taking the origin away leaves coordinates relative to the DC,
  // which is what callers mean by device points.
  const QPoint o = m_impl->Offset() - QPoint(m_impl->origin.x, m_impl->origin.y);
  p->Offset(o.x(), o.y());
}

void CDC::DPtoLP(CPoint* p) const {
  const QPoint o = m_impl->Offset() - QPoint(m_impl->origin.x, m_impl->origin.y);
  p->Offset(-o.x(), -o.y());
}

// ---- clipping ----

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  Impl& d = *m_impl;
  const QPoint a = d.ToDevice(left, top);
  // A rectangle with its sides reversed becomes empty rather than negative, and so clips
  // everything away.
  const QRect r(a, QSize(std::max(0, right - left), std::max(0, bottom - top)));
  // The clip can only shrink here: a second call keeps what both rectangles share. Widening it
  // again takes SelectClipRgn or RestoreDC.
  d.st.clip = d.st.hasClip ? d.st.clip & r : QRegion(r);
  d.st.hasClip = true;
  d.clipDirty = true;
  return d.EffectiveClip().isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  Impl& d = *m_impl;
  const QPoint a = d.ToDevice(left, top);
  const QRect r(a, QSize(std::max(0, right - left), std::max(0, bottom - top)));
  // A DC with no clip of its own starts from its full bounds, since there must be something to cut
  // the rectangle from.
  QRegion base = d.st.hasClip ? d.st.clip : QRegion(d.Bounds());
  d.st.clip = base - r;
  d.st.hasClip = true;
  d.clipDirty = true;
  return d.EffectiveClip().isEmpty() ? NULLREGION : COMPLEXREGION;
}

int CDC::SelectClipRgn(const CRgn* rgn, int mode) {
  Impl& d = *m_impl;
  d.clipDirty = true;
  if (rgn == nullptr) {
    // Null lifts the clip only with RGN_COPY; with the other modes it leaves the clip unchanged.
    if (mode == RGN_COPY) d.st.hasClip = false;
    return SIMPLEREGION;
  }
  // Regions are in device coordinates.
  const QRegion r = rgn->GetQRegion().translated(d.origin.x, d.origin.y);
  const QRegion cur = d.st.hasClip ? d.st.clip : QRegion(d.Bounds());
  switch (mode) {
    case RGN_AND: d.st.clip = cur & r; break;
    case RGN_OR: d.st.clip = cur | r; break;
    case RGN_XOR: d.st.clip = cur ^ r; break;
    case RGN_DIFF: d.st.clip = cur - r; break;
    // RGN_COPY lands here and replaces the clip, whatever it was.
    default: d.st.clip = r; break;
  }
  d.st.hasClip = true;
  return d.EffectiveClip().isEmpty() ? NULLREGION : COMPLEXREGION;
}

int CDC::GetClipBox(CRect* rect) const {
  const Impl& d = *m_impl;
  const QRegion clip = d.EffectiveClip();
  // The clip is in image pixels, so it is moved back by the offset to give the caller logical
  // coordinates.
  const QRect b = clip.boundingRect().translated(-d.Offset());
  *rect = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
  return b.isEmpty() ? NULLREGION : clip.rectCount() > 1 ? COMPLEXREGION : SIMPLEREGION;
}

UINT CDC::SetBoundsRect(const CRect* rect, UINT flags) {
  Impl& d = *m_impl;
  // Taken before the flags are applied, since callers get the earlier state back in order to
  // restore it.
  const UINT before = (d.bounds.isEmpty() ? DCB_RESET : DCB_SET) | (d.trackBounds ? DCB_ENABLE : DCB_DISABLE);
  // Reset comes before accumulate, so both flags together replace the bounds with the new
  // rectangle. They are stored in image pixels, so a later change of origin does not shift what
  // was gathered.
  if (flags & DCB_RESET) d.bounds = QRect();
  if ((flags & DCB_ACCUMULATE) && rect != nullptr && !rect->IsRectEmpty())
    d.bounds |= QRect(rect->left, rect->top, rect->Width(), rect->Height()).translated(d.Offset());
  if (flags & DCB_ENABLE) d.trackBounds = true;
  if (flags & DCB_DISABLE) d.trackBounds = false;
  return before;
}

UINT CDC::GetBoundsRect(CRect* rect, UINT flags) {
  Impl& d = *m_impl;
  // Read before the reset below, so the result describes the rectangle just handed out.
  const UINT state = (d.bounds.isEmpty() ? DCB_RESET : DCB_SET) | (d.trackBounds ? DCB_ENABLE : DCB_DISABLE);
  if (rect != nullptr) {
    const QRect b = d.bounds.translated(-d.Offset());
    *rect = d.bounds.isEmpty() ? CRect() : CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
  }
  if (flags & DCB_RESET) d.bounds = QRect();
  return state;
}

BOOL CDC::PtVisible(int x, int y) const { return m_impl->EffectiveClip().contains(m_impl->ToDevice(x, y)); }

BOOL CDC::RectVisible(const CRect* r) const {
  return m_impl->EffectiveClip().intersects(QRect(m_impl->ToDevice(r->left, r->top), QSize(r->Width(), r->Height())));
}

// ---- window DCs ----

CPaintDC::CPaintDC(CWnd* wnd) {
  CWnd::Impl& w = wnd->GetImpl();
  wndlayer::SyncSurface(wnd);
  // Outside a paint pass this validates what is waiting, as BeginPaint does.
  QRegion area = !w.paintRegion.isEmpty() ? w.paintRegion : w.invalid;
  // w.invalid is emptied only when it supplied the area. This is done before the erase message
  // goes out, so that a region added by its handler is not wiped here.
  if (w.paintRegion.isEmpty()) w.invalid = QRegion();
  w.paintRegion = QRegion();
  const QRect b = area.boundingRect();
  m_rcPaint = CRect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
  SetTarget(&w.surface, wnd, CPoint(), &area);
  if (w.erasePending) {
    // Cleared before sending, so that another CPaintDC made inside the handler does not send the
    // message again.
    w.erasePending = false;
    // The handler draws through this DC, already clipped to the area. Zero means it did not erase,
    // and m_fErase then tells the painting code to do so.
    m_fErase = wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(GetSafeHdc()), 0) == 0;
  }
}

CPaintDC::~CPaintDC() { ReleaseTarget(); }

namespace {

// What a client DC drew, to be shown: a few rectangles as they are; more are gathered into bands
// (rectangles that overlap vertically, as the cells of a list row, make one band as tall as all of
// them), with the pieces side by side in a band joined across small gaps; the bounds where the
// bands would cover nearly as much. Showing more than was drawn shows what is already there.
QRegion DrawnArea(const std::vector<QRect>& drawn, const QRect& bounds) {
  constexpr std::size_t kFew = 16;
  constexpr int kJoin = 4;  // a gap a copy crosses more cheaply than it starts another rectangle
  std::vector<QRect> rects;
  rects.reserve(drawn.size());
  QRect all;
  for (const QRect& r : drawn) {
    const QRect shown = r & bounds;
    if (shown.isEmpty()) continue;
    rects.push_back(shown);
    all |= shown;
  }
  if (rects.size() <= kFew) {
    QRegion region;
    for (const QRect& r : rects) region += r;
    return region;
  }
  // Sorting by top lets a single pass build the bands, as a rectangle that overlaps the current
  // band can only come next.
  std::stable_sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  std::vector<QRect> bands;
  std::vector<std::pair<int, int>> spans;
  qint64 area = 0;
  for (std::size_t i = 0; i < rects.size();) {
    const int top = rects[i].top();
    int bottom = rects[i].bottom();
    spans.clear();
    // The band grows while it takes rectangles in. Rows 0-19 and 10-29 make one band 0-29, and a
    // rectangle starting at row 40 opens another.
    for (; i < rects.size() && rects[i].top() <= bottom; ++i) {
      bottom = std::max(bottom, rects[i].bottom());
      spans.emplace_back(rects[i].left(), rects[i].right());
    }
    std::sort(spans.begin(), spans.end());
    for (std::size_t k = 0; k < spans.size();) {
      const int left = spans[k].first;
      int right = spans[k].second;
      // Right edges are inclusive, so a gap of up to four pixels is bridged. After a span ending
      // at 9, one starting at 14 joins (14 <= 9 + 1 + 4), while one starting at 15 begins a new
      // piece.
      for (++k; k < spans.size() && spans[k].first <= right + 1 + kJoin; ++k) right = std::max(right, spans[k].second);
      bands.emplace_back(QPoint(left, top), QPoint(right, bottom));
      area += qint64{right - left + 1} * (bottom - top + 1);
    }
  }
  // From three quarters of the bounding area on, one rectangle is used: for bounds of 100 by 100
  // that is 7500 pixels in bands.
  if (area * 4 >= qint64{all.width()} * all.height() * 3) return QRegion(all);
  QRegion region;
  // setRects needs rectangles sorted by row and then column, with no overlap, equal heights within
  // a row and no touching sides. The loops above guarantee this; changing them may break the
  // region.
  region.setRects(bands.data(), static_cast<int>(bands.size()));
  return region;
}

}  // namespace

CClientDC::CClientDC(CWnd* wnd) : m_wnd(wnd) {
  wndlayer::SyncSurface(wnd);
  SetTarget(&wnd->GetImpl().surface, wnd, CPoint(), nullptr);
  // Has the drawn rectangles collected, because the destructor shows only those.
  GetImpl().trackDrawn = true;
}

CClientDC::~CClientDC() {
  Impl& d = GetImpl();
  // Read while the image is still set, as ReleaseTarget clears the pointer.
  const QRect bounds = d.Bounds();
  ReleaseTarget();
  // The window may have been destroyed while the DC was in use, in which case there is nothing to
  // show.
  if (!IsWindow(m_wnd->m_hWnd) || d.drawn.empty()) return;
  wndlayer::ShowSurfaceArea(m_wnd, DrawnArea(d.drawn, bounds));
}

CMemDC::CMemDC(CDC* dc, const CRect* rect) : m_target(dc) {
  if (rect != nullptr) m_rect = *rect;
  else dc->GetClipBox(&m_rect);
  Begin();
}

CMemDC::CMemDC(CDC& dc, CWnd* wnd) : m_target(&dc) {
  wnd->GetClientRect(&m_rect);
  Begin();
}

void CMemDC::Begin() {
  Impl& target = m_target->GetImpl();
  if (target.image == nullptr || target.image->isNull()) {
    // Nothing to draw into yet: a bitmap of its own, copied over on destruction.
    CreateCompatibleDC(m_target);
    m_bitmap.CreateCompatibleBitmap(m_target, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    // Makes the rectangle's corner fall on pixel 0,0 of the bitmap: with left at 100, logical x
    // 100 is the first column. Callers use the same coordinates in both modes.
    SetWindowOrg(m_rect.left, m_rect.top);
  } else {
    // Straight into the target's image, inside the rectangle and the target's clip: what is drawn
    // needs no second copy.
    const QPoint offset = target.Offset();
    QRegion clip(QRect(m_rect.left + offset.x(), m_rect.top + offset.y(), m_rect.Width(), m_rect.Height()));
    // The new DC gets the target's clip as part of its base clip, so drawing here cannot reach
    // past what the target allows.
    if (target.HasClip()) clip &= target.EffectiveClip();
    m_direct = true;
    // The target's whole offset becomes the origin, so the same logical point hits the same pixel
    // in both DCs. With an offset of 10, logical x 5 is pixel 15 for each.
    SetTarget(target.image, target.window, CPoint(offset.x(), offset.y()), &clip);
    // Lets callers select bitmaps into this DC as into any memory DC.
    GetImpl().memory = true;
    m_area = clip.boundingRect();
  }
  // The rectangle starts out in the target's background colour, in direct mode visibly on the
  // target itself.
  FillSolidRect(&m_rect, m_target->GetBkColor());
}

CMemDC::~CMemDC() {
  if (!m_direct) {
    // Copies while the bitmap is still selected, as it is the source. Selecting the old one
    // afterwards detaches m_bitmap, a member destroyed before the CDC base ends its painter.
    m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    SelectObject(m_oldBitmap);
    return;
  }
  // Ends the painter on the shared image, so the target opens its own at its next drawing call.
  ReleaseTarget();
  Impl& target = m_target->GetImpl();
  // The target did not see these drawing calls. Without this note, a client DC underneath would
  // not show the area when it is destroyed.
  if (target.trackDrawn) target.NoteDrawn(m_area);
}

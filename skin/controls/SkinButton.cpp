/*
 * Draws and drives an owner-drawn button from cached state flags and up to two images, hot and
 * normal. Mouse, focus, activation and enable handlers change the hover flag and invalidate;
 * DrawItem then refreshes the pressed, focused and disabled flags and paints face, edge, image,
 * caption and focus rectangle in that order. The image setters taking ids go through LoadImages,
 * the others straight to TakeImages, which replaces the whole earlier set.
 */
#include "skin/controls/SkinButton.h"

#include <QAbstractButton>
#include <QImage>

#include <functional>
#include <optional>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Image.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SystemMetrics.h"

namespace {

// Indices into m_colors, laid out in pairs: the text colour of a state is its background index
// plus one, which PaintCaption relies on.
enum { kHotBk, kHotFg, kNormalBk, kNormalFg, kFocusBk, kFocusFg };

// The inner light line of a raised edge (the system's 3D light colour).
constexpr COLORREF kLight3d = RGB(227, 227, 227);

// Grey level or three-quarter brightness of every pixel that is not transparent (the key colour
// of a bitmap, the clear pixels of an icon).
QImage DerivedImage(const QImage& source, bool gray, bool bitmap, COLORREF key) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      // Skipped pixels keep their exact value; a key-coloured pixel that was greyed or darkened
      // would no longer equal the key and would show when drawn.
      if (bitmap ? RGB(qRed(p), qGreen(p), qBlue(p)) == key : qAlpha(p) == 0) continue;
      if (gray) {
        // Pure red (255, 0, 0) gives 76.245, cut to 76, so the pixel becomes (76, 76, 76) with its
        // alpha kept.
        const int v = static_cast<int>(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
        line[x] = qRgba(v, v, v, qAlpha(p));
      } else {
        line[x] = qRgba(qRed(p) * 3 / 4, qGreen(p) * 3 / 4, qBlue(p) * 3 / 4, qAlpha(p));
      }
    }
  }
  return image;
}

// The system's disabled look: the image's shape as a flat light grey.
QImage DisabledImage(const QImage& source, bool bitmap, COLORREF key) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const QColor shade = QColor::fromRgb(GetRValue(GetSysColor(COLOR_BTNSHADOW)), GetGValue(GetSysColor(COLOR_BTNSHADOW)),
                                       GetBValue(GetSysColor(COLOR_BTNSHADOW)));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      // For a bitmap the key alone decides what is clear; for an icon only alpha 0 counts, so
      // half-transparent edges keep their alpha.
      const bool clear = bitmap ? RGB(qRed(p), qGreen(p), qBlue(p)) == key : qAlpha(p) == 0;
      // Yellow (255, 255, 0) gives 225 and drops out, while pure red gives 76 and takes the shadow
      // colour.
      const int v = static_cast<int>(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
      // Light pixels vanish into the face, dark ones keep the shape in the shadow colour.
      line[x] = clear || v > 192 ? qRgba(0, 0, 0, 0) : qRgba(shade.red(), shade.green(), shade.blue(), qAlpha(p));
    }
  }
  return image;
}

// The resource image at the size asked for (0: its own), or nothing when there is none.
std::optional<QImage> ResourceAt(ResourceKind kind, int id, int width, int height) {
  bool found = false;
  QImage image = LoadResourceImage(kind, static_cast<UINT>(id), &found);
  if (!found) return std::nullopt;
  // Both sizes must be positive: width 32 with height 0 leaves the image at its own size.
  if (width > 0 && height > 0 && image.size() != QSize(width, height))
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace

CSkinButton::CSkinButton() {
  for (int i = 0; i < 6; i += 2) {
    m_colors[i] = GetSysColor(COLOR_BTNFACE);
    m_colors[i + 1] = GetSysColor(COLOR_WINDOWTEXT);
  }
}

CSkinButton::~CSkinButton() = default;

BOOL CSkinButton::Create(const std::string& caption, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  DWORD type = style & 0x1F;
  // A bit test, not equality: BS_CHECKBOX is 2 and BS_AUTOCHECKBOX 3, so 3 & 2 is nonzero and the
  // automatic type becomes a toggle too.
  if (type & BS_CHECKBOX) m_isCheckBox = TRUE;
  if (type == BS_DEFPUSHBUTTON) {
    m_isDefault = TRUE;
    type = BS_PUSHBUTTON;
  }
  // The caller's type bits are cleared first, because BS_OWNERDRAW is itself a value of that field
  // and cannot be combined with another type.
  if (!CButton::Create(caption, (style & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, parent, id)) return FALSE;
  // The button hears its own click before the parent does.
  if (auto* button = qobject_cast<QAbstractButton*>(GetWidget())) {
    // Removes earlier connections to the clicked signal, so that the handler below decides when
    // BN_CLICKED goes out.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    // The handle is captured rather than this, so the object is looked up afresh on each click.
    HWND self = m_hWnd;
    QObject::connect(button, &QAbstractButton::clicked, button, [self] {
      auto* b = dynamic_cast<CSkinButton*>(CWnd::FromHandle(self));
      if (b == nullptr) return;
      b->OnClicked();
      // OnClicked moves the focus, which can run other handlers, so the window is tested again
      // before b is used.
      if (IsWindow(self)) b->NotifyCommand(BN_CLICKED);
    });
  }
  return TRUE;
}

// Flips a check box before the parent is told, so a parent calling GetCheck on BN_CLICKED sees the
// new state.
void CSkinButton::OnClicked() {
  SetFocus();
  if (m_isCheckBox) {
    m_checkState = m_checkState ? 0 : 1;
    Invalidate();
  }
}

// Ignored until Create has seen a check-box type. Only two states exist: BST_INDETERMINATE is
// stored as 1, and values other than it and BST_CHECKED as 0.
void CSkinButton::SetCheck(int check) {
  if (!m_isCheckBox) return;
  m_checkState = (check == BST_CHECKED || check == BST_INDETERMINATE) ? 1 : 0;
  Invalidate();
}

void CSkinButton::FreeImages() {
  for (Slot& s : m_icons) s = Slot();
  for (Slot& s : m_bitmaps) s = Slot();
}

DWORD CSkinButton::SetIcon(int hotId, int normalId) { return SetIcon(hotId, 0, 0, normalId, 0, 0); }

DWORD CSkinButton::SetIcon(int hotId, int hotWidth, int hotHeight, int normalId, int normalWidth, int normalHeight) {
  // The normal image goes in as a loader, so its resource is read only if LoadImages finds that
  // normalId is a real id.
  return LoadImages(false, ResourceAt(ResourceKind::Icon, hotId, hotWidth, hotHeight), 0, normalId,
                    [&] { return ResourceAt(ResourceKind::Icon, normalId, normalWidth, normalHeight); }, 0);
}

DWORD CSkinButton::SetIcon(const CImage* hot, const CImage* normal) { return TakeImages(m_icons, hot, 0, normal, 0); }

DWORD CSkinButton::SetBitmaps(int hotId, COLORREF hotKey, int normalId, COLORREF normalKey) {
  return LoadImages(true, ResourceAt(ResourceKind::Bitmap, hotId, 0, 0), hotKey, normalId,
                    [&] { return ResourceAt(ResourceKind::Bitmap, normalId, 0, 0); }, normalKey);
}

DWORD CSkinButton::SetBitmaps(const CImage* hot, COLORREF hotKey, const CImage* normal, COLORREF normalKey) {
  return TakeImages(m_bitmaps, hot, hotKey, normal, normalKey);
}

DWORD CSkinButton::LoadImages(bool bitmap, std::optional<QImage> hot, COLORREF hotKey, int normalId,
                              const std::function<std::optional<QImage>()>& loadNormal, COLORREF normalKey) {
  // A resource that cannot be loaded leaves the button without images, and is no error.
  if (!hot) {
    FreeImages();
    Invalidate();
    return 0;
  }
  CImage hotImage;
  hotImage.SetQImage(*hot);
  CImage normal;
  const CImage* normalPtr = nullptr;
  if (normalId == kSkinImageGray || normalId == kSkinImageDarker) {
    normal.SetQImage(DerivedImage(*hot, normalId == kSkinImageGray, bitmap, hotKey));
    // The derived image still has its clear pixels in the hot image's key colour, so that key
    // replaces the caller's.
    normalKey = hotKey;
    normalPtr = &normal;
  } else if (normalId != kSkinImageNone) {
    // If this load fails, normalPtr stays null and the hot image serves all states.
    if (std::optional<QImage> loaded = loadNormal()) {
      normal.SetQImage(*loaded);
      normalPtr = &normal;
    }
  }
  return bitmap ? SetBitmaps(&hotImage, hotKey, normalPtr, normalKey) : SetIcon(&hotImage, normalPtr);
}

// Fills one set after emptying both, so icons replace bitmaps and the reverse. A null source just
// leaves its slot vacant, while an empty CImage drops everything.
DWORD CSkinButton::TakeImages(Slot* kind, const CImage* hot, COLORREF hotKey, const CImage* normal,
                              COLORREF normalKey) {
  FreeImages();
  for (int i = 0; i < 2; ++i) {
    const CImage* source = i == 0 ? hot : normal;
    if (source == nullptr) continue;
    if (source->IsNull()) {
      FreeImages();
      Invalidate();
      return 1;
    }
    kind[i].image = std::make_unique<CImage>(*source);
    kind[i].key = i == 0 ? hotKey : normalKey;
    // Icons carry their own transparency; bitmaps go by their key colour.
    if (kind == m_bitmaps) kind[i].image->SetTransparentColor(kind[i].key);
  }
  Invalidate();
  return 0;
}

BOOL CSkinButton::SetTooltipText(const char* text, BOOL activate) {
  if (text == nullptr) return FALSE;
  m_tooltip = text;
  // The text is remembered even when inactive; the widget then gets an empty tip, which Qt does
  // not show.
  if (QWidget* w = GetWidget()) w->setToolTip(activate ? QString::fromStdString(m_tooltip) : QString());
  return TRUE;
}

// Icons win when their hot slot is filled. A check box ignores hovering here, since its hot image
// also shows the checked state. Slot 0 may itself be empty, so callers test the image.
const CSkinButton::Slot& CSkinButton::CurrentSlot() const {
  const Slot* kind = m_icons[0].image ? m_icons : m_bitmaps;
  const bool hot = m_isCheckBox ? m_pressed : (m_pressed || m_hover);
  if (hot || !kind[1].image) return kind[0];
  return kind[1];
}

// For an item from 0 to 100, a 16-pixel image and margin 3: without a caption x is (100 - 16) / 2
// = 42; with one x is 3 and the caption starts at 16 + 3 = 19.
CPoint CSkinButton::PlaceImage(const CImage& image, BOOL hasCaption, const CRect& item, CRect* caption) const {
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  CPoint at;
  if (!hasCaption) {
    at.x = item.left + (item.Width() - w) / 2;
  } else {
    at.x = item.left + m_imageMargin;
    caption->left += w + m_imageMargin;
  }
  at.y = item.top + (item.Height() - h) / 2;
  // A check box does not shift, because its pressed flag lasts as long as it is checked.
  if (m_pressed && !m_isCheckBox) {
    at.x += m_pressedOffsetX;
    at.y += m_pressedOffsetY;
  }
  return at;
}

void CSkinButton::DrawSlotImage(CDC* dc, const Slot& slot, CPoint at, bool bitmap) const {
  if (!slot.image) return;
  if (m_disabled && (!bitmap || m_showDisabledBitmap)) {
    CImage shaded;
    shaded.SetQImage(DisabledImage(slot.image->GetQImage(), bitmap, slot.key));
    shaded.Draw(dc, at.x, at.y);
    return;
  }
  slot.image->Draw(dc, at.x, at.y);
}

// May shrink rect by the black frame; DrawItem passes the result to PaintEdge, so the edge lies
// inside the frame.
void CSkinButton::PaintFace(CDC* dc, CRect* rect) {
  if (!m_flat && (m_focused || m_isDefault)) {
    dc->Draw3dRect(rect, RGB(0, 0, 0), RGB(0, 0, 0));
    rect->DeflateRect(1, 1);
  }
  // PaintCaption repeats this choice; change both together, or text and face would come from
  // different pairs.
  const int pair = (m_hover || m_pressed) ? kHotBk : m_focused ? kFocusBk : kNormalBk;
  dc->FillSolidRect(rect, m_colors[pair]);
}

// Draw3dRect takes the top-left colour first, so shadow then highlight looks sunken and the
// reverse raised. An idle flat button gets no edge.
void CSkinButton::PaintEdge(CDC* dc, CRect* rect) {
  const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (m_pressed) {
    if (m_flat) {
      if (m_drawEdge) dc->Draw3dRect(rect, shadow, highlight);
    } else {
      dc->Draw3dRect(rect, shadow, shadow);
    }
    return;
  }
  if (!m_flat) {
    dc->Draw3dRect(rect, highlight, GetSysColor(COLOR_3DDKSHADOW));
    CRect inner = *rect;
    inner.DeflateRect(1, 1);
    dc->Draw3dRect(&inner, kLight3d, shadow);
  } else if (m_hover && m_drawEdge) {
    dc->Draw3dRect(rect, highlight, shadow);
  }
}

// Must run before PaintCaption, because PlaceImage moves the caption's left side past the image.
void CSkinButton::PaintIcon(CDC* dc, BOOL hasCaption, const CRect& item, CRect* caption) {
  const Slot& slot = CurrentSlot();
  if (!slot.image) return;
  DrawSlotImage(dc, slot, PlaceImage(*slot.image, hasCaption, item, caption), false);
}

void CSkinButton::PaintBitmap(CDC* dc, BOOL hasCaption, const CRect& item, CRect* caption) {
  const Slot& slot = CurrentSlot();
  if (!slot.image) return;
  DrawSlotImage(dc, slot, PlaceImage(*slot.image, hasCaption, item, caption), true);
}

void CSkinButton::PaintCaption(CDC* dc, const std::string& caption, const CRect& rectIn) {
  CRect rect = rectIn;
  if (m_pressed && !m_isCheckBox) rect.OffsetRect(m_pressedOffsetX, m_pressedOffsetY);
  CRect measured = rect;
  // DT_CALCRECT draws nothing and only sets measured to the wrapped text's size. In a 100 by 30
  // area, a 60 by 20 block then moves in by 20 and 5.
  dc->DrawText(caption, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  // The measured block centred in the caption rectangle.
  measured.OffsetRect((rect.left - measured.left) + (rect.Width() - measured.Width()) / 2,
                      (rect.top - measured.top) + (rect.Height() - measured.Height()) / 2);
  // The embossed look needs this order: the light copy, one pixel down and right, would otherwise
  // cover the dark one.
  if (m_disabled) {
    CRect light = measured;
    light.OffsetRect(1, 1);
    dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->DrawText(caption, &light, DT_CENTER | DT_WORDBREAK);
    dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
    dc->DrawText(caption, &measured, DT_CENTER | DT_WORDBREAK);
    return;
  }
  const int pair = (m_hover || m_pressed) ? kHotBk : m_focused ? kFocusBk : kNormalBk;
  dc->SetTextColor(m_colors[pair + 1]);
  dc->SetBkColor(m_colors[pair]);
  dc->DrawText(caption, &measured, DT_CENTER | DT_WORDBREAK);
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  // A checked box counts as pressed, so the paint methods show it sunken with its hot image and
  // need no check-state test.
  m_pressed = (dis->itemState & ODS_SELECTED) != 0 || (m_isCheckBox && m_checkState == 1);
  m_focused = (dis->itemState & ODS_FOCUS) != 0;
  m_disabled = (dis->itemState & ODS_DISABLED) != 0;
  dc->SetBkMode(TRANSPARENT);
  const CRect item = dis->rcItem;
  CRect face = item;
  PaintFace(dc, &face);
  PaintEdge(dc, &face);
  const std::string caption = GetWindowText();
  CRect captionRect = item;
  const BOOL hasCaption = caption.empty() ? FALSE : TRUE;
  if (m_icons[0].image) {
    PaintIcon(dc, hasCaption, item, &captionRect);
  } else if (m_bitmaps[0].image) {
    dc->SetBkColor(RGB(255, 255, 255));
    PaintBitmap(dc, hasCaption, item, &captionRect);
  }
  if (hasCaption) PaintCaption(dc, caption, captionRect);
  if (m_focused && (!m_flat || m_focusWhenFlat)) {
    CRect focus = item;
    // Three pixels clear the black frame and both edge lines, 1 + 2 at most.
    focus.DeflateRect(3, 3);
    dc->DrawFocusRect(&focus);
  }
}

void CSkinButton::OnMouseMove(UINT flags, CPoint point) {
  CButton::OnMouseMove(flags, point);
  // Only flat buttons track hovering, and a pointer arriving with the left button already down
  // does not light them up.
  if (((flags & MK_LBUTTON) && !m_hover) || !m_flat) return;
  CRect client;
  GetClientRect(&client);
  if (client.PtInRect(point)) {
    if (m_hover) return;
    m_hover = TRUE;
    Invalidate();
    // Without the leave notice the hover look could stay on after the pointer has gone.
    TrackMouseLeave(m_hWnd);
  } else if (m_hover) {
    m_hover = FALSE;
    Invalidate();
  }
}

void CSkinButton::LeaveHover() {
  if (!m_flat || !m_hover) return;
  m_hover = FALSE;
  Invalidate();
}

void CSkinButton::OnMouseLeave() {
  CButton::OnMouseLeave();
  LeaveHover();
}

void CSkinButton::OnKillFocus(CWnd* newWnd) {
  CButton::OnKillFocus(newWnd);
  LeaveHover();
}

void CSkinButton::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CButton::OnActivate(state, other, minimized);
  if (state == WA_INACTIVE) LeaveHover();
}

// A button disabled while it holds the focus hands it on, to the dialog's next tab stop or else to
// the parent, so that keys do not go to a disabled window.
void CSkinButton::OnEnable(BOOL enable) {
  CButton::OnEnable(enable);
  if (enable) return;
  if (CWnd* parent = GetParent()) {
    if (GetFocus() == this) {
      auto* dialog = dynamic_cast<CDialog*>(parent);
      CWnd* next = dialog != nullptr ? dialog->GetNextDlgTabItem(this) : nullptr;
      // The search can come back to this button when there is no other tab stop.
      if (next != nullptr && next != this) {
        next->SetFocus();
      } else {
        parent->SetFocus();
      }
    }
  }
  // LeaveHover would skip the repaint of a button that was not hovered, yet the disabled look must
  // still be drawn.
  m_hover = FALSE;
  Invalidate();
}

// Images end with the window, not the object; a button created again needs them set again.
void CSkinButton::OnDestroy() {
  FreeImages();
  CButton::OnDestroy();
}

CDialogLayout& AddSkinButton(CDialogLayout& layout, UINT id, std::string text, CRect dlu, DWORD style,
                             CSkinButton& button) {
  // The entry copies text but only refers to button, which must therefore outlive each use of the
  // layout.
  return layout.Control(dlu, [id, text = std::move(text), style, &button](CDialog& dialog, const CRect& pixels) {
    return button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, pixels, &dialog, id);
  });
}

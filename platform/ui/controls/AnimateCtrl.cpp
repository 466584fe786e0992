/*
 * Plays a strip of frames in a QLabel, driven by a window timer. Open copies the strip and shows
 * frame 0, Play sets the range and starts the timer, and OnTimer steps m_frame until the rounds
 * are used up. ShowFrame cuts the current frame out of the strip, so m_frame has to be set before
 * it is called.
 */
#include "platform/ui/controls/AnimateCtrl.h"

#include <QLabel>
#include <QPixmap>

#include "platform/ui/Image.h"

namespace {
constexpr UINT_PTR kFrameTimer = 1;
}  // namespace

CAnimateCtrl::CAnimateCtrl() = default;

CAnimateCtrl::~CAnimateCtrl() {
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CAnimateCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  auto* label = new QLabel;
  label->setAlignment((style & ACS_CENTER) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  return CreateControl(label, "SysAnimate32", style, rect, parent, id);
}

BOOL CAnimateCtrl::Open(UINT resourceId, int frameWidth, UINT frameMs) {
  CImage strip;
  if (!strip.LoadFromResource(resourceId)) return FALSE;
  return Open(strip, frameWidth, frameMs);
}

BOOL CAnimateCtrl::Open(const CImage& strip, int frameWidth, UINT frameMs) {
  if (strip.IsNull()) return FALSE;
  // The old timer is ended first, so no tick steps through the new strip with the old range.
  Stop();
  m_strip = std::make_unique<CImage>(strip);
  // A strip 96 wide and 16 high with frameWidth 0 gets 16-wide frames, six of them.
  m_frameWidth = frameWidth > 0 ? frameWidth : strip.GetHeight();
  m_frameMs = std::max(1u, frameMs);
  m_frame = 0;
  ShowFrame();
  if (GetStyle() & ACS_AUTOPLAY) Play();
  return TRUE;
}

int CAnimateCtrl::GetFrameCount() const {
  if (!m_strip || m_frameWidth <= 0) return 0;
  // A rest narrower than a frame is dropped (100 / 16 gives 6), and a strip narrower than one
  // frame still counts as one.
  return std::max(1, m_strip->GetWidth() / m_frameWidth);
}

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat) {
  const int count = GetFrameCount();
  if (count == 0) return FALSE;
  m_from = std::min(static_cast<int>(from), count - 1);
  m_to = to == static_cast<UINT>(-1) ? count - 1 : std::min(static_cast<int>(to), count - 1);
  m_repeatsLeft = repeat == static_cast<UINT>(-1) ? -1 : static_cast<int>(repeat);
  m_frame = m_from;
  m_playing = TRUE;
  ShowFrame();
  SetTimer(kFrameTimer, m_frameMs);
  return TRUE;
}

BOOL CAnimateCtrl::Stop() {
  if (m_hWnd != nullptr) KillTimer(kFrameTimer);
  m_playing = FALSE;
  return TRUE;
}

BOOL CAnimateCtrl::Seek(UINT frame) {
  if (static_cast<int>(frame) >= GetFrameCount()) return FALSE;
  Stop();
  m_frame = static_cast<int>(frame);
  ShowFrame();
  return TRUE;
}

BOOL CAnimateCtrl::Close() {
  Stop();
  m_strip.reset();
  if (auto* label = static_cast<QLabel*>(GetWidget())) label->clear();
  return TRUE;
}

void CAnimateCtrl::OnTimer(UINT_PTR id) {
  // Other timers go to the default handling, as does a tick that arrives after Stop.
  if (id != kFrameTimer || !m_playing) {
    Default();
    return;
  }
  // Play(0, 2, 2) shows 0 1 2 0 1 2 and stops on 2: the count falls from 2 to 1 and starts again,
  // then to 0 and ends. A repeat of 0 also plays one round.
  if (m_frame < m_to) {
    ++m_frame;
  } else if (m_repeatsLeft == -1 || --m_repeatsLeft > 0) {
    m_frame = m_from;
  } else {
    Stop();
    return;
  }
  ShowFrame();
}

void CAnimateCtrl::ShowFrame() {
  auto* label = static_cast<QLabel*>(GetWidget());
  if (label == nullptr || !m_strip) return;
  const QImage& strip = m_strip->GetQImage();
  label->setPixmap(QPixmap::fromImage(strip.copy(m_frame * m_frameWidth, 0, m_frameWidth, strip.height())));
}

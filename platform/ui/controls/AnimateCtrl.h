#pragma once

#include <memory>

#include "platform/ui/controls/CtrlBase.h"

class CImage;

inline constexpr DWORD ACS_CENTER = 0x1;
inline constexpr DWORD ACS_TRANSPARENT = 0x2;
inline constexpr DWORD ACS_AUTOPLAY = 0x4;

// An animation: frames side by side in one image strip (each frameWidth wide, or square frames
// as high as the strip), shown one after the other every frameMs milliseconds.
class CAnimateCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  CAnimateCtrl();
  ~CAnimateCtrl() override;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  // The strip of a bitmap resource or an image (copied); frameWidth 0: square frames.
  BOOL Open(UINT resourceId, int frameWidth = 0, UINT frameMs = 100);
  BOOL Open(const CImage& strip, int frameWidth = 0, UINT frameMs = 100);
  // From frame from to frame to (-1: the last), repeat times (-1: for ever).
  BOOL Play(UINT from = 0, UINT to = static_cast<UINT>(-1), UINT repeat = static_cast<UINT>(-1));
  BOOL Stop();
  BOOL Seek(UINT frame);
  BOOL Close();
  int GetFrameCount() const;
  int GetCurrentFrame() const { return m_frame; }
  BOOL IsPlaying() const { return m_playing; }

  void OnTimer(UINT_PTR id) override;

 private:
  void ShowFrame();
  std::unique_ptr<CImage> m_strip;
  int m_frameWidth = 0;
  UINT m_frameMs = 100;
  int m_frame = 0;
  int m_from = 0;
  int m_to = 0;
  int m_repeatsLeft = -1;
  BOOL m_playing = FALSE;
};

#pragma once

#include "platform/ui/Wnd.h"

// The download dialog's animation, drawn by code: a page flies from the server to the computer
// along a dotted path while the transfer runs.
class CDownloadAnimation : public CWnd {
 public:
  BOOL Create(const CRect& rect, CWnd* parent, UINT id);
  // Plays the frames without end, or stops on the first.
  void Play();
  void Stop();
  bool IsPlaying() const { return m_playing; }
  int Frame() const { return m_frame; }
  // Steps to the frame (for the timer and the tests).
  void SetFrame(int frame);

  static constexpr int kFrames = 16;

  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;

 private:
  int m_frame = 0;
  bool m_playing = false;
};

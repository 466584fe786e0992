#pragma once

#include <memory>

#include "panels/base/PanelHost.h"
#include "platform/base/Geometry.h"

class CDlgPopFrame;
class CTipMulti;
class CTipPopup;
class CTipSmall;
class CWnd;

// The main window's shared pop-ups: the information pop-up docked at its lower right corner, the
// two value tips, the multi-line tip and the title list. The main frame owns one and creates it
// while it is created; panels reach it through PanelPopups() and PanelTip() once installed.
class CMainPopups : public IPanelPopups {
 public:
  CMainPopups();
  ~CMainPopups() override;
  CMainPopups(const CMainPopups&) = delete;
  CMainPopups& operator=(const CMainPopups&) = delete;

  // Makes the tips and the hidden pop-up frame, owned by the frame. A pop-up that cannot be made
  // is left out; every later use checks the window.
  void Create(CWnd* frame);
  // Makes this the panels' pop-ups and the multi-line tip their tip; the destructor takes both
  // back.
  void Install();
  // Docks the pop-up frame in the frame's client area (nothing while it is not a window).
  void PlacePopup(CWnd* frame);
  // The same inside a screen rectangle (the proposed frame rectangle while the frame moves).
  void PlacePopupIn(const CRect& area);

  void PlacePopup() override { PlacePopup(m_pFrame); }
  void HidePopupsOf(const void* owner) override;
  // Hides the value tips, the multi-line tip and the title list, whoever they were shown for.
  void HideTips();
  CDlgPopFrame* GetPopFrame() override { return m_pPopFrame.get(); }
  CTipSmall* GetTipSmall(int index) override;
  CTipPopup* GetTipPopup() override { return m_pTipPopup.get(); }
  CTipMulti* GetTipMulti() { return m_pTipMulti.get(); }

 private:
  CWnd* m_pFrame = nullptr;
  std::unique_ptr<CTipSmall> m_pTipSmall[2];
  std::unique_ptr<CTipMulti> m_pTipMulti;
  std::unique_ptr<CTipPopup> m_pTipPopup;
  std::unique_ptr<CDlgPopFrame> m_pPopFrame;
  bool m_bInstalled = false;
};

/*
 * Creates the shared tips and the information pop-up, registers them for the panels, docks the
 * pop-up and hides the tips. Create has to run before Install, because Install hands out the raw
 * m_pTipMulti pointer made there.
 */
#include "panels/popup/MainPopups.h"

#include "panels/popup/DlgPopFrame.h"
#include "panels/tips/TipMulti.h"
#include "panels/tips/TipPopup.h"
#include "panels/tips/TipSmall.h"

CMainPopups::CMainPopups() = default;

CMainPopups::~CMainPopups() {
  // An object that was never installed leaves the global registrations alone.
  if (m_bInstalled) {
    SetPanelPopups(nullptr);
    SetPanelTip(nullptr);
  }
  m_pPopFrame.reset();
}

void CMainPopups::Create(CWnd* frame) {
  m_pFrame = frame;
  for (auto& tip : m_pTipSmall) {
    tip = std::make_unique<CTipSmall>();
    tip->Create(frame);
  }
  m_pTipMulti = std::make_unique<CTipMulti>();
  m_pTipMulti->Create(frame);
  m_pTipPopup = std::make_unique<CTipPopup>();
  m_pTipPopup->Create(frame);
  m_pPopFrame = std::make_unique<CDlgPopFrame>();
  if (m_pPopFrame->CreateFrame(frame, CDlgPopFrame::kModePopup)) m_pPopFrame->ShowWindow(SW_HIDE);
}

void CMainPopups::Install() {
  SetPanelPopups(this);
  SetPanelTip(m_pTipMulti.get());
  m_bInstalled = true;
}

CTipSmall* CMainPopups::GetTipSmall(int index) { return index == 0 || index == 1 ? m_pTipSmall[index].get() : nullptr; }

void CMainPopups::PlacePopup(CWnd* frame) {
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return;
  CRect client;
  frame->GetClientRect(&client);
  frame->ClientToScreen(&client);
  PlacePopupIn(client);
}

void CMainPopups::PlacePopupIn(const CRect& area) {
  CDlgPopFrame* pop = m_pPopFrame.get();
  if (pop == nullptr || pop->GetSafeHwnd() == nullptr) return;
  // Wide mode leaves 15 pixels free on the left. In an area from 0 to 1000 with a right margin of
  // 141, the width is 844 and the frame spans 15 to 859; narrow, it spans 642 to 859.
  pop->m_nWidth = pop->m_bWide ? area.Width() - pop->m_nRightMargin - 15 : CDlgPopFrame::kNarrowWidth;
  const int right = area.right - pop->m_nRightMargin;
  const int bottom = area.bottom - pop->m_nBottomMargin;
  pop->MoveWindow(CRect(right - pop->m_nWidth, bottom - pop->m_nHeight, right, bottom), TRUE);
}

namespace {
void Hide(CWnd* wnd) {
  if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr && wnd->IsWindowVisible()) wnd->ShowWindow(SW_HIDE);
}
}  // namespace

void CMainPopups::HideTips() {
  for (auto& tip : m_pTipSmall) Hide(tip.get());
  Hide(m_pTipMulti.get());
  Hide(m_pTipPopup.get());
}

void CMainPopups::HidePopupsOf(const void* owner) {
  if (owner == nullptr) return;
  for (auto& tip : m_pTipSmall) {
    if (tip == nullptr || tip->m_pOwner != owner) continue;
    Hide(tip.get());
    // Cleared even when the tip was already hidden, so no pointer to a departed owner stays behind
    // to match a later object at the same address.
    tip->m_pOwner = nullptr;
  }
  if (m_pTipMulti != nullptr && m_pTipMulti->GetOwner() == owner) {
    Hide(m_pTipMulti.get());
    m_pTipMulti->ForgetOwner();
  }
  if (m_pTipPopup != nullptr && m_pTipPopup->m_pOwner == owner) {
    Hide(m_pTipPopup.get());
    m_pTipPopup->m_pOwner = nullptr;
  }
}

#pragma once

#include <cstdint>
#include <memory>

#include "panels/small/BlockEx.h"

// Holds one large content panel and moves it by the scroll offsets of its host.
class CBlockViewport : public CBlockWnd {
 public:
  // The content's height and width in pixels come from its GetContentRows and GetContentWidth.
  CBlockViewport(int kind, std::unique_ptr<CBlockEx> content);
  ~CBlockViewport() override;

  void RecalcLayout() override;
  void SetXOffset(int x);
  void SetYOffset(int y);
  int GetContentHeight() { return m_pContent != nullptr ? m_pContent->GetContentRows() : 0; }
  int GetContentWidth() { return m_pContent != nullptr ? m_pContent->GetContentWidth() : 0; }
  // A parameter for the content panel; -1 without one.
  LRESULT OnHostMessage(WPARAM key, LPARAM value);
  CBlockEx* GetContent() const { return m_pContent.get(); }

  BOOL OnMenuCommand(UINT id, int arg) override;
  void Refresh() override;
  int LoadState(CBuffer& buffer, int key) override;
  void OnPageActivate() override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL LoadSkin(BOOL reload) override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;

  std::unique_ptr<CBlockEx> m_pContent;
  std::int32_t m_nKind;
  std::int32_t m_nYOffset = 0;
  std::int32_t m_nXOffset = 0;

 private:
  void ApplyOffsets();
};

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panels/base/BlockWnd.h"
#include "panels/slidetab/SlideTabBar.h"
#include "platform/ui/Image.h"

// A drawer cabinet of panels: every page has a 25-pixel title bar, the bars of the pages above the
// open one sit at the top, those below it at the bottom, and the open page fills the space between.
// Clicking a closed bar opens its page; the bars that change sides slide over, one bar height every
// tick of a 10 ms timer, and the final layout is painted after the last step. The page's calls on
// the data of its panels reach the pages, which are not the base's children.
class CBlockSlideTab : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 44;
  static constexpr UINT_PTR kSlideTimer = 4401;
  static constexpr UINT kSlideStepMs = 10;

  explicit CBlockSlideTab(IPanelPageNode* node);
  ~CBlockSlideTab() override;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnNotify;

  // Takes the page; the new page is the open one. A page added before the slide tab's window exists
  // is created with it.
  int AddPage(const std::string& title, std::unique_ptr<CBlockWnd> page);
  bool IsSliding() const { return m_slide.active; }
  // The screen rows of the moving bars at the current slide step (empty when not sliding).
  CRect SlideBlock() const;

  BOOL LoadSkin(BOOL reload) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Every page asks again when the page is activated (also when a new session starts) or
  // refreshed, and gives its request back when the page goes.
  void OnPageActivate() override;
  void Refresh() override;
  void CancelRequest() override;
  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;

  std::vector<std::unique_ptr<CBlockWnd>> m_pages;
  SlideTabBar m_bar;
  int m_nBarHeight = 25;

 private:
  // The bars that change sides, drawn once into an image of the area, and where the next step goes.
  struct Slide {
    bool active = false;
    bool down = false;  // the bars move towards the bottom
    int bars = 0;       // how many bars move
    int startTop = 0;   // screen top of the first moving bar before the click
    int step = 0;
    int steps = 0;
    CImage strip;
  };

  void CreatePage(CBlockWnd& page);
  void StartSlide();
  void FinishSlide();

  Slide m_slide;
};

#pragma once

#include <string>
#include <vector>

#include "platform/ui/Frame.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Menu.h"

class CImage;

// One button of the menu bar: a text tab (kind 0) or an image button (kind 1) whose picture
// comes from the skin table; page is the page number the tab stands for.
struct NewMenuBarButton {
  std::string text;
  UINT command = 0;
  int kind = 0;
  int page = 0;
};

// One skin image of the menu bar: command -1 is the background, -2 the logo.
struct NewMenuBarImage {
  std::string path;
  int command = 0;
  const CImage* image = nullptr;
};

// Button statuses.
inline constexpr int MENUBAR_BTN_DISABLED = 8;
inline constexpr int MENUBAR_BTN_ENABLED = 16;

// The frame's title bar with its menu and page tabs: logo at the left, the titles of the menu's
// drop-downs after it, then the text tabs, image buttons at the right in table order from the
// right edge. Titles and tabs share the room between the logo and the image buttons, the tabs
// narrowed first and the gaps between the titles next when it is short. A click on a button
// sends its command to the frame (system commands as WM_SYSCOMMAND); a click on a title opens
// its drop-down under it, and while one is open the mouse over another title, and Left and Right
// where no sub-menu takes them, move to that title. Dragging the free area moves the frame, a
// double click maximises or restores it.
class CNewMenuBar : public CControlBar {
 public:
  CNewMenuBar();
  ~CNewMenuBar() override;

  BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
  void LoadSkin(const NewMenuBarImage* table, int count);
  void AddButtons(const NewMenuBarButton* table, int count);
  void SetBtnStatus(UINT command, int status);
  int GetBtnStatus(UINT command) const;
  // Highlights the tab of that page number (none when no tab has it).
  void SetActiveBarItem(int page);
  int GetActiveBarItem() const { return m_activePage; }
  // The button rectangle of a command (empty when there is none), in client coordinates.
  CRect GetButtonRect(UINT command);

  // The menu whose pop-ups are the drop-downs (false and no titles for an unknown resource).
  BOOL LoadMenu(UINT resourceId);
  CMenu* GetMenu() { return m_menu.GetSafeHmenu() != nullptr ? &m_menu : nullptr; }
  int GetTitleCount();
  // A title's rectangle in client coordinates (empty for another index).
  CRect GetTitleRect(int index);
  // Opens the title's drop-down as a click does, and follows the moves to other titles until no
  // drop-down is open; a command chosen is posted to the frame.
  void TrackTitle(int index);
  // The title whose drop-down is open, or -1.
  int GetOpenTitle() const { return m_openTitle; }

  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;

 private:
  struct Button {
    NewMenuBarButton button;
    int status = MENUBAR_BTN_ENABLED;
    CRect rect;
  };
  void Layout();
  int HitTest(CPoint point) const;
  int TitleAt(CPoint point) const;
  const CImage* ImageOf(int command) const;
  std::string TitleText(int index) const;
  void PaintTitles(CDC& dc);

  std::vector<Button> m_buttons;
  std::vector<NewMenuBarImage> m_images;
  CMenu m_menu;
  std::vector<CRect> m_titles;
  int m_activePage = 0;
  int m_hover = -1;
  int m_hoverTitle = -1;
  int m_openTitle = -1;
  int m_pressed = -1;
  CFont m_font;
  CFont m_menuFont;
};

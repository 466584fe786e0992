#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/ui/Wnd.h"

class CImage;
class CFont;

inline constexpr UINT BN_CLICKED = 0;

// An image push button with normal, hover, pressed and disabled looks; a click reaches the parent
// as WM_COMMAND with the button's id. The state image holds the looks side by side (one, or four
// equal parts: normal, hover, pressed, disabled).
class CHoverButton : public CWnd {
 public:
  using CWnd::Create;
  CHoverButton();
  ~CHoverButton() override;

  BOOL Create(const std::string& text, DWORD style, const CRect& rect, CWnd* parent, UINT id);
  // The image is copied.
  BOOL LoadBitmap(const CImage* image);
  void SetBtnText(const std::string& text, COLORREF normal, COLORREF hover, COLORREF pressed);
  void SetBtnFont(CFont* font);
  const std::string& GetBtnText() const { return m_text; }
  // Joins other's group (null: this button starts one); in a group one button is checked at a time.
  // checked: this button is the group's checked one.
  void BandingGroup(CHoverButton* other, BOOL checked);
  void SetBtnCheck(BOOL checked = TRUE);
  BOOL GetBtnCheck() const { return m_checked; }
  int GetBtnWidth() const;
  int GetBtnHeight() const;

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnDestroy() override;

 private:
  using Group = std::vector<CHoverButton*>;
  std::unique_ptr<CImage> m_image;
  std::string m_text;
  COLORREF m_colors[3] = {RGB(220, 220, 220), RGB(255, 255, 255), RGB(255, 200, 0)};
  CFont* m_font = nullptr;
  bool m_hover = false;
  bool m_pressed = false;
  BOOL m_checked = FALSE;
  std::shared_ptr<Group> m_group;
};

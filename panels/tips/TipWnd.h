#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Wnd.h"

class QObject;

// The text of a tool that asks its owner each time (WM_NOTIFY with TTN_NEEDTEXTA).
inline const char* const LPSTR_TEXTCALLBACK = reinterpret_cast<const char*>(static_cast<std::intptr_t>(-1));
inline constexpr UINT TTN_NEEDTEXTA = static_cast<UINT>(-520);
// A colour that stands for the desktop's tip colours.
inline constexpr COLORREF kTipSystemColor = 0xFF000000;

// The text request of a callback tool: the owner fills the text pointer or the inline buffer.
struct NMTTDISPINFO {
  NMHDR hdr;
  const char* lpszText = nullptr;
  char szText[80] = {};
  UINT uFlags = 0;
  LPARAM lParam = 0;
};

// One tool of a tooltip: a window (and a rectangle of it) and its text.
struct CTipTool {
  HWND hwnd = nullptr;
  UINT id = 0;
  CRect rect;        // in the owner's client coordinates
  int textKind = 0;  // -1 ask the owner, 0 own text
  std::string text;
  int width = 0;
  COLORREF textColor = kTipSystemColor;
  COLORREF bkColor = kTipSystemColor;
  UINT flags = 0;
};

// A tooltip a dialog attaches to its controls: shown half a second after the cursor rests on a
// tool, hidden after five seconds or when the cursor leaves it. A text with a carriage return
// shows one of its two parts; a click on the tip swaps to the other. Follows the desktop's menu
// font unless given its own.
class CTipWnd : public CWnd {
 public:
  using CWnd::Create;
  static constexpr UINT_PTR kDelayTimer = 1;
  static constexpr UINT_PTR kStepTimer = 2;

  CTipWnd();
  ~CTipWnd() override;

  BOOL Create(CWnd* owner);
  // text is LPSTR_TEXTCALLBACK or the tool's own text; rect (window client coordinates) or the
  // whole window. FALSE for a null window.
  BOOL AddTool(CWnd* window, const char* text, const CRect* rect, UINT id);
  // The owner passes every message it pre-translates.
  void RelayEvent(const MSG* msg);
  // Takes the font of the description (the menu font when it is null); 1.
  BOOL SetTipFont(const LOGFONT* font, BOOL redraw);
  // The desktop's settings changed: a tip on the menu font takes it again.
  void OnSettingChange();

  virtual void AdjustPosition(CRect* rect);
  virtual CSize CalcSize(const std::string& text);

  // The tool under a screen point, or null.
  CTipTool* ToolFromPoint(CPoint screen);
  // Shows the current tool's text (its first or second part) at the screen position.
  void ShowTip(CPoint position, BOOL secondPart);
  // The text on show for the current tool ("" for none).
  std::string GetToolText();

  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnTimer(UINT_PTR id) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnDestroy() override;

  const CTipTool* GetCurrentTool() const { return m_pCurrent; }
  BOOL IsHidden() const { return m_bHidden; }
  BOOL IsTwoPart() const { return m_bTwoPart; }
  BOOL IsSecondPart() const { return m_bSecondPart; }
  BOOL UsesSystemFont() const { return m_bSystemFont; }
  CFont& GetTipFont() { return m_font; }

  int m_margins[4] = {2, 2, 3, 3};  // left, top, right, bottom
  int m_nDefaultWidth = 0;
  CPoint m_ptOffset{0, 20};
  UINT m_nFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX;
  int m_nStep = 500;
  int m_nMaxShowTime = 5000;
  int m_nDelay = 500;
  BOOL m_bEnabled = TRUE;

 private:
  void HideTip();
  void Activate(CTipTool* tool);
  bool CursorOverTip() const;
  bool CursorOnCurrentTool();
  CWnd* ToolWindow(const CTipTool& tool) const;

  CWnd* m_pOwner = nullptr;
  CFont m_font;
  LOGFONT m_logFont;
  BOOL m_bSystemFont = TRUE;
  CTipTool* m_pCurrent = nullptr;
  int m_nShownTime = 0;
  BOOL m_bHidden = FALSE;
  BOOL m_bTwoPart = FALSE;
  BOOL m_bSecondPart = FALSE;
  COLORREF m_defaultTextColor = kTipSystemColor;
  COLORREF m_defaultBkColor = kTipSystemColor;
  HWND m_hPreviousFocus = nullptr;
  std::vector<std::unique_ptr<CTipTool>> m_tools;
  std::unique_ptr<QObject> m_pFontWatch;
};

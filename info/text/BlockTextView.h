#pragma once

#include <map>
#include <string>
#include <vector>

#include "panels/base/BlockWnd.h"
#include "platform/ui/Gdi.h"
#include "skin/scrollbar/ScrollBarWnd.h"

class CImage;

// One group of a text view's group mode: its label (first line), body text (wrapped), note
// (right-aligned on the last line) and icon (left of the first line; the skin's, never freed here).
struct CTextLine {
  std::string label;
  std::string text;
  std::string note;
  CImage* image = nullptr;
};

// A scrolling text box (panel type 40): an optional title band over either one wrapped text
// (plain mode) or a list of groups (group mode), with a skinned vertical scroll bar while the
// lines do not fit. Its holders fill it through the setters; it asks for no data.
class CBlockTextView : public CBlockWnd {
 public:
  static constexpr int kBarWidth = 11;
  static constexpr int kMaxLines = 300;

  explicit CBlockTextView(IPanelPageNode* node);
  ~CBlockTextView() override;
  using CBlockWnd::OnMouseWheel;

  void SetTitle(const std::string& title, CFont* font, const COLORREF& colour, const COLORREF& backColour,
                UINT format);
  void SetText(const std::string& text, CFont* font, const COLORREF& colour, const COLORREF& backColour,
               BOOL breakAtNewline);
  void SetLines(const std::vector<CTextLine>& lines, CFont* bodyFont, const COLORREF& bodyColour, CFont* noteFont,
                const COLORREF& noteColour, const COLORREF& backColour, BOOL showGroupImages);
  void SetTitleColours(const COLORREF& colour, const COLORREF& backColour);
  void SetBodyColours(const COLORREF& colour, const COLORREF& backColour);
  void SetBodyColoursEx(const COLORREF& colour, const COLORREF& noteColour, const COLORREF& backColour);
  void SetListMode(int mode, int noteWidth);
  void SetPadding(int spacing, int left, int right, int top, int bottom);
  void SetLineImage(CImage* image);
  void SetTitleImage(CImage* image);
  void SetExtraColumn(BOOL on, int width, const COLORREF& colour, CFont* font);
  void SetExtraColumnColour(const COLORREF& colour);

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  BOOL LoadSkin(BOOL reload) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  // The lines counted for scrolling: plain lines, or all groups' lines.
  int LineCount() const;
  // Where the layout put things (panel coordinates).
  int TitleBottom() const { return m_rcDraw.top + m_nTitleHeight; }
  int LinePitch() const;

  std::string m_strTitle;
  CFont* m_pTitleFont = nullptr;
  COLORREF m_crTitle = 0;
  COLORREF m_crTitleBack = 0;
  UINT m_nTitleFormat = 0;
  CImage* m_pTitleImage = nullptr;
  std::string m_strText;
  BOOL m_bBreakAtNewline = TRUE;
  CFont* m_pBodyFont = nullptr;
  COLORREF m_crBody = 0;
  COLORREF m_crBack = 0;
  int m_nSpacing = 5;
  int m_nInsetLeft = 0;
  int m_nInsetRight = 0;
  int m_nInsetTop = 0;
  int m_nInsetBottom = 0;
  CImage* m_pLineImage = nullptr;
  std::uint8_t m_nListMode = 0;
  int m_nNoteWidth = 80;
  std::map<int, CTextLine> m_groups;
  std::map<int, std::vector<std::string>> m_groupLines;
  BOOL m_bShowGroupImages = FALSE;
  BOOL m_bLabelColumn = FALSE;
  int m_nLabelWidth = 0;
  COLORREF m_crLabel = 0;
  CFont* m_pLabelFont = nullptr;
  CFont* m_pNoteFont = nullptr;
  COLORREF m_crNote = 0;
  std::vector<std::string> m_lines;
  int m_nTop = 0;
  int m_nVisibleLines = 0;
  int m_nMaxTop = 0;
  CScrollBarWnd m_scrollBar;
  BOOL m_bBarShown = FALSE;
  // The body box and the area the panel fills, from the last layout.
  CRect m_rcBody;
  CRect m_rcFill;
  int m_nTitleHeight = 0;

 private:
  void SetBodyBox();
  void Wrap();
  void Layout();
  void UpdateScroll();
  void DrawPlain(CDC* dc);
  void DrawGroups(CDC* dc);
  int LineSkip() const;
};

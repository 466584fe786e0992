#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/ui/controls/CtrlBase.h"

inline constexpr DWORD CFM_BOLD = 0x1;
inline constexpr DWORD CFM_ITALIC = 0x2;
inline constexpr DWORD CFM_UNDERLINE = 0x4;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFE_BOLD = 0x1;
inline constexpr DWORD CFE_ITALIC = 0x2;
inline constexpr DWORD CFE_UNDERLINE = 0x4;

// Character format of a run of text; the height is in twips (1/20 point), as the system's.
struct CHARFORMAT {
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;
  COLORREF crTextColor = 0;
  std::string szFaceName;
};

inline constexpr DWORD PFM_ALIGNMENT = 0x8;
inline constexpr WORD PFA_LEFT = 1;
inline constexpr WORD PFA_RIGHT = 2;
inline constexpr WORD PFA_CENTER = 3;

// Paragraph format: the alignment only.
struct PARAFORMAT {
  DWORD dwMask = 0;
  WORD wAlignment = PFA_LEFT;
};

// A rich text viewer over QTextEdit: text with per-run colours, weights, sizes and faces; the
// text goes in by SetWindowText or ReplaceSel and the format applies to the selection (SetSel).
// Lines end in CR LF in window texts.
class CRichEditCtrl : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  void SetSel(long start, long end);
  void GetSel(long& start, long& end) const;
  void ReplaceSel(const std::string& text, BOOL canUndo = FALSE);
  BOOL SetSelectionCharFormat(const CHARFORMAT& format);
  BOOL SetDefaultCharFormat(const CHARFORMAT& format);
  // The alignment of the paragraphs of the selection (the caret's paragraph and the text typed
  // after it without a selection).
  BOOL SetParaFormat(const PARAFORMAT& format);
  COLORREF SetBackgroundColor(BOOL useSystem, COLORREF color);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  int GetLineCount() const;
  void LineScroll(int lines, int chars = 0);
  long GetTextLength() const;
  // Plain text of the whole control (LF line ends) and the format at a character (tests).
  std::string GetPlainText() const;
  CHARFORMAT GetCharFormatAt(long position) const;
  PARAFORMAT GetParaFormatAt(long position) const;
};

// Appends the text at the end in the colour.
void AppendColoredText(CRichEditCtrl& edit, const std::string& text, COLORREF color);

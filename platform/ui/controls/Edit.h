#pragma once

#include <string>

#include "platform/ui/controls/CtrlBase.h"

inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_MAXTEXT = 0x0501;

// An edit box: one line over QLineEdit, several (ES_MULTILINE) over QPlainTextEdit. The parent
// gets EN_CHANGE for every change of the text (typed or set), EN_SETFOCUS and EN_KILLFOCUS, and
// EN_MAXTEXT when typing runs into the limit. Positions count characters; the limit counts the
// text's GBK bytes, as the stored fields do.
class CEdit : public CCtrlBase {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

  void LimitText(int maxBytes = 0);  // 0: no limit
  void SetLimitText(int maxBytes) { LimitText(maxBytes); }
  int GetLimitText() const { return m_limit; }
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  void SetPasswordChar(char ch);  // 0 shows the text
  void SetSel(int start, int end, BOOL noScroll = FALSE);  // (0, -1) all, (-1, ...) none
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;
  void ReplaceSel(const std::string& text, BOOL canUndo = FALSE);
  void Clear();
  BOOL SetCueBanner(const std::string& prompt);
  int LineFromChar(int index = -1) const;
  int GetLineCount() const;

  void OnSetFocus(CWnd* old) override;
  void OnKillFocus(CWnd* next) override;

  int m_limit = 0;
};

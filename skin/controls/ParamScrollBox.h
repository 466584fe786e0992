#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Wnd.h"
#include "skin/controls/ParamTextLayout.h"
#include "skin/scrollbar/FrameScrollBar.h"

class CFont;
class IParamSource;

// To the box's owner: a row control's text changed (or, in mode 1, a check box was clicked);
// wParam is the row (mode 0 and 2) or the control index (mode 1), the text is in the inner
// window's buffer.
inline constexpr UINT UM_PARAMBOX_CHANGED = 0x8191;
// To the box's owner, mode 2: the fourth control of row wParam was clicked.
inline constexpr UINT UM_PARAMBOX_BUTTON = 0x8192;

// The window inside a parameter box: it shows the description with blanks where the parameter
// edits sit, holds the row controls and routes their notifications to the box's owner.
class CParamBoxInner : public CWnd {
 public:
  static constexpr UINT kFirstRowId = 2000;

  CWnd* m_pOwner = nullptr;
  std::uint16_t m_nMode = 0;
  std::string m_strBuffer;  // the text of the control that changed last

  // The laid-out description to show, or a plain notice.
  void ShowLayout(ParamTextLayout layout, int lineHeight);
  void ShowNotice(const std::string& notice);
  const std::string& ShownText() const { return m_notice.empty() ? m_layout.displayText : m_notice; }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

 private:
  void Send(UINT message, WPARAM wParam);

  ParamTextLayout m_layout;
  int m_nLineHeight = 0;
  std::string m_notice;
};

// A scrolling area that shows an indicator's parameter description as running text, with an edit
// and a spin button for a parameter wherever the text names it ("PARAM#" and a digit 1 to 9).
// The controls' changes and clicks go to the owner dialog.
class CParamScrollBox : public CWnd {
 public:
  static constexpr UINT kInnerId = 2100;

  CParamScrollBox();
  ~CParamScrollBox() override;
  using CWnd::Create;
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

  void CreateInner();
  // Rows for an indicator: an edit (2000 + 2i) and a spin (2001 + 2i) for parameter i, shaped
  // after the dialog's template edit and spin.
  void SetIndicator(CWnd* owner, const std::string& description, IParamSource& source, CWnd* templateEdit,
                    CWnd* templateSpin);
  // The same for a condition: the notice needs a period as well.
  void SetIndicatorValues(CWnd* owner, const std::string& description, IParamSource& source, CWnd* templateEdit,
                          CWnd* templateSpin);
  void ResetScroll();
  void UpdateScrollRanges();

  // Rows a dialog builds itself, as children of the inner window.
  void AppendRow(std::unique_ptr<CWnd> control) { m_rows.push_back(std::move(control)); }
  void SetContentHeight(int height) { m_nContentHeight = height; }
  void SetNotifyOwner(CWnd* owner, std::uint16_t mode);

  CParamBoxInner& Inner() { return m_inner; }
  const std::vector<std::unique_ptr<CWnd>>& Rows() const { return m_rows; }
  int InnerWidth() const { return m_nInnerWidth; }
  int VerticalPos() const { return m_nVPos; }
  int VerticalMax() const { return m_nVMax; }
  int HorizontalPos() const { return m_nHPos; }
  int HorizontalMax() const { return m_nHMax; }

  void OnHScroll(UINT code, UINT pos, CWnd* bar) override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;
  void OnDestroy() override;

 private:
  void BuildRows(CWnd* owner, const std::string& description, IParamSource& source, CWnd* templateEdit,
                 CWnd* templateSpin, bool needsPeriod);
  void DeleteRows();
  // Moves the content to the scroll positions (the opposite way) and shows them on the bar.
  void ShowScrollPosition();
  void PlaceInner();

  CWnd* m_pOwner = nullptr;
  std::uint16_t m_nMode = 0;
  CParamBoxInner m_inner;
  std::vector<std::unique_ptr<CWnd>> m_rows;
  CFrameScrollBar m_verticalBar;
  CRect m_rcClient;
  int m_nContentWidth = 0;
  int m_nContentHeight = 0;
  int m_nInnerWidth = 0;
  int m_nInnerHeight = 0;
  int m_nHPos = 0;
  int m_nHMax = 0;
  int m_nVPos = 0;
  int m_nVMax = 0;
  int m_nHRange = 0;
  int m_nVRange = 0;
};

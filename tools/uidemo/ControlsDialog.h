/*
 * Shows a modal dialog whose controls are described in the constructor by one chained layout and
 * filled in OnInitDialog. The layout makes simple controls itself and calls a lambda for the
 * others, which creates the member control inside the dialog. Button handlers run a message box or
 * common dialog and show the outcome through the title text or its colour. The quote list holds no
 * rows: OnNotify works out each cell and its colour from the row number, and both depend on the
 * same sort flag.
 */
#pragma once

// The example program's dialog with one of each standard control and buttons for the message
// box and the common dialogs.

#include <fmt/format.h>

#include <cstdio>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/AnimateCtrl.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DateTimeCtrl.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/controls/PropertySheet.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/TabCtrl.h"
#include "platform/ui/controls/TreeCtrl.h"

namespace demo {

// Ids count up from 1000, so kName is 1001 and kSheet 1027; a name inserted in the middle shifts
// all those after it.
enum : UINT {
  kTitle = 1000, kName, kPassword, kPort, kSpin, kPrompt, kCheck2, kCheck3, kRadioLong, kRadioShort, kGroup,
  kDropList, kDropDown, kList, kQuotes, kTree, kTabs, kProgress, kSlider, kDate, kRich, kAnim,
  kMessage, kOpen, kSave, kColour, kFolder, kSheet
};

class ControlsDialog : public CDialog {
 public:
  explicit ControlsDialog(CWnd* parent) : CDialog(0, parent) {
    // The title text below describes this Enter key behaviour to the user, so the two have to
    // change together.
    SetEnterToNextField();
    using L = CDialogLayout;
    // Labels share the id 0xFFFF because no code looks them up. WS_GROUP on the first radio button
    // starts the group within which the two radio buttons exclude each other.
    Layout()
        .Caption("控件示例")
        .Size(430, 290)
        .Static(kTitle, "各种控件 (回车移到下一栏, 最后一栏确认)", L::At(7, 6, 200, 10), 0, &m_title)
        .Static(0xFFFF, "用户名", L::At(7, 22, 34, 10))
        .Edit(kName, L::At(44, 20, 90, 12), 0, &m_name)
        .Static(0xFFFF, "密码", L::At(7, 38, 34, 10))
        .Edit(kPassword, L::At(44, 36, 90, 12), ES_PASSWORD)
        .Static(0xFFFF, "端口", L::At(7, 54, 34, 10))
        .Edit(kPort, L::At(44, 52, 80, 12), ES_NUMBER, &m_port)
        .Control(L::At(124, 52, 10, 12), [this](CDialog& d, const CRect& r) {
          // UDS_AUTOBUDDY attaches to the control created just before, so this entry must directly
          // follow the port edit. UDS_SETBUDDYINT then writes the position into that edit.
          return m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, r, &d, kSpin);
        })
        .Edit(kPrompt, L::At(44, 68, 90, 12), 0, &m_prompt)
        .Button(kGroup, "选项", L::At(140, 18, 110, 66), BS_GROUPBOX)
        .Button(kCheck2, "记住密码", L::At(146, 30, 90, 10), BS_AUTOCHECKBOX)
        .Button(kCheck3, "三态选择", L::At(146, 42, 90, 10), BS_AUTO3STATE)
        .Button(kRadioLong, "多头测试", L::At(146, 56, 50, 10), BS_AUTORADIOBUTTON | WS_GROUP)
        .Button(kRadioShort, "空头测试", L::At(196, 56, 50, 10), BS_AUTORADIOBUTTON)
        .Combo(kDropList, L::At(146, 68, 48, 80), CBS_DROPDOWNLIST, &m_dropList)
        .Combo(kDropDown, L::At(198, 68, 48, 80), CBS_DROPDOWN, &m_dropDown)
        .Control(L::At(256, 6, 167, 78), [this](CDialog& d, const CRect& r) {
          // LBS_SORT orders the strings itself, so an item's index need not match the order of the
          // AddString calls.
          return m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, r, &d, kList);
        })
        .Control(L::At(7, 88, 250, 110), [this](CDialog& d, const CRect& r) {
          // With LVS_OWNERDATA the list stores no text and asks for it with LVN_GETDISPINFO, which
          // OnNotify answers.
          return m_quotes.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA, r, &d, kQuotes);
        })
        .Control(L::At(262, 88, 161, 110), [this](CDialog& d, const CRect& r) {
          return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES,
                               r, &d, kTree);
        })
        .Control(L::At(7, 202, 250, 14), [this](CDialog& d, const CRect& r) {
          return m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kTabs);
        })
        .Control(L::At(7, 220, 160, 10), [this](CDialog& d, const CRect& r) {
          return m_progress.Create(WS_CHILD | WS_VISIBLE, r, &d, kProgress);
        })
        .Control(L::At(7, 234, 160, 16), [this](CDialog& d, const CRect& r) {
          return m_slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kSlider);
        })
        .Control(L::At(172, 220, 85, 14), [this](CDialog& d, const CRect& r) {
          return m_date.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kDate);
        })
        .Control(L::At(262, 202, 135, 48), [this](CDialog& d, const CRect& r) {
          return m_rich.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY, r, &d, kRich);
        })
        .Control(L::At(403, 202, 20, 20), [this](CDialog& d, const CRect& r) {
          return m_anim.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER, r, &d, kAnim);
        })
        .Button(kMessage, "消息框...", L::At(7, 256, 50, 14))
        .Button(kOpen, "打开...", L::At(60, 256, 40, 14))
        .Button(kSave, "另存为...", L::At(103, 256, 44, 14))
        .Button(kColour, "颜色...", L::At(150, 256, 40, 14))
        .Button(kFolder, "目录...", L::At(193, 256, 40, 14))
        .Button(kSheet, "属性页...", L::At(236, 256, 44, 14))
        .Button(IDOK, "确定", L::At(316, 272, 50, 14), BS_DEFPUSHBUTTON)
        .Button(IDCANCEL, "取消", L::At(373, 272, 50, 14));
    OnCommandId(kMessage, [this] {
      const int answer = MessageBox("保存修改吗?", "示例", MB_YESNOCANCEL | MB_ICONQUESTION);
      // Shows the numeric button id, for example 6 for IDYES, 7 for IDNO and 2 for IDCANCEL.
      m_title.SetWindowText(fmt::format("消息框回答: {}", answer));
    });
    OnCommandId(kOpen, [this] {
      // The filter is a series of description and pattern pairs separated by bars, closed by a
      // double bar.
      CFileDialog dlg(TRUE, "*.CHT", nullptr, OFN_FILEMUSTEXIST, "Orvane版面设置文件 (*.CHT)|*.CHT|所有文件 (*.*)|*.*||", this);
      if (dlg.DoModal() == IDOK) m_title.SetWindowText(dlg.GetPathName());
    });
    OnCommandId(kSave, [this] {
      // FALSE makes this a save dialog. Only the chosen path is shown; no file is written.
      CFileDialog dlg(FALSE, "*.txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "数据文件 (*.txt)|*.txt|", this);
      if (dlg.DoModal() == IDOK) m_title.SetWindowText(dlg.GetPathName());
    });
    OnCommandId(kColour, [this] {
      // CC_RGBINIT opens the picker on the current title colour.
      CColorDialog dlg(m_colour, CC_RGBINIT | CC_FULLOPEN, this);
      // The picker edits this array in place. As a member it keeps the user's custom colours from
      // one opening to the next.
      dlg.m_cc.lpCustColors = m_custom;
      if (dlg.DoModal() != IDOK) return;
      m_colour = dlg.GetColor();
      m_title.SetTextColor(m_colour);
    });
    OnCommandId(kFolder, [this] {
      const std::string folder = BrowseForFolder(this, "选择数据导出目录:");
      if (!folder.empty()) m_title.SetWindowText(folder);
    });
    OnCommandId(kSheet, [this] { RunSheet(); });
  }

  // The base class runs first, then the controls are filled. Returning TRUE leaves the initial
  // focus to the dialog manager.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_title.SetTextColor(m_colour);
    m_name.LimitText(16);
    m_prompt.SetCueBanner("提示文字: 输入代码");
    // The range comes before the position, because a spin control limits a position to its range
    // and the default range ends at 100, which would cut 1080 down.
    m_spin.SetRange32(1, 65535);
    m_spin.SetPos(1080);
    for (const char* s : {"上证A股", "深证A股", "创业板"}) m_dropList.AddString(s);
    // A CBS_DROPDOWNLIST box shows nothing until an item is selected; the second box is editable
    // and starts blank.
    m_dropList.SetCurSel(0);
    for (const char* s : {"日线", "周线", "月线"}) m_dropDown.AddString(s);
    for (const char* s : {"浦发银行", "万科A", "平安银行", "贵州茅台"}) m_list.AddString(s);
    m_quotes.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_quotes.InsertColumn(0, "代码", LVCFMT_LEFT, 70);
    m_quotes.InsertColumn(1, "现价", LVCFMT_RIGHT, 70);
    m_quotes.InsertColumn(2, "涨幅", LVCFMT_RIGHT, 70);
    // Only the count is set, giving rows 0 to 99999. The 99999 used twice in OnNotify is this
    // count less one.
    m_quotes.SetItemCountEx(100000);
    HTREEITEM root = m_tree.InsertItem("技术指标");
    for (const char* s : {"MA", "MACD", "KDJ"}) m_tree.InsertItem(s, root);
    m_tree.Expand(root, TVE_EXPAND);
    // Using the current count as the index appends each tab, so they keep the order of the list.
    for (const char* s : {"概况", "交易", "明细"}) m_tabs.InsertItem(m_tabs.GetItemCount(), s);
    m_progress.SetRange32(0, 100);
    m_progress.SetPos(40);
    m_slider.SetRange(0, 100);
    m_slider.SetPos(40);
    m_date.SetDate(20261216);
    m_rich.SetWindowText("浦发银行 涨停\r\n万科A 跌停");
    CHARFORMAT cf;
    // The mask names the fields that are applied, so font and size stay as they were.
    cf.dwMask = CFM_COLOR | CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    cf.crTextColor = RGB(220, 0, 0);
    // Positions count characters, not bytes: four for the name and one space put the two-character
    // word at 5 to 7.
    m_rich.SetSel(5, 7);
    m_rich.SetSelectionCharFormat(cf);
    cf.crTextColor = RGB(0, 160, 0);
    // The line break counts as one character at 7, so the second line starts at 8 and its last
    // word covers 12 to 14.
    m_rich.SetSel(12, 14);
    m_rich.SetSelectionCharFormat(cf);
    m_rich.SetSel(-1, 0);
    CImage strip;
    // Eight frames of 24 by 24 pixels lie side by side in one strip, 192 pixels wide.
    strip.Create(8 * 24, 24, 32);
    // Each frame lights a bar three pixels wide, one step further right than the last. In frame 2
    // it covers x 6 to 8, which is 54 to 56 in the strip.
    for (int f = 0; f < 8; ++f)
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
          strip.SetPixel(f * 24 + x, y, (x / 3 == f) ? RGB(255, 200, 0) : RGB(40, 40, 60));
    m_anim.Open(strip, 24, 120);
    m_anim.Play();
    return TRUE;
  }

  // Returns TRUE for the three list notifications handled here and passes everything else to the
  // base class. Only custom draw needs an answer in result.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (wParam == kQuotes && hdr->code == LVN_GETDISPINFO) {
      auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
      // Sorting is just a mirrored index: in descending order item 0 shows row 99999.
      const int row = m_descending ? 99999 - info->item.iItem : info->item.iItem;
      // Row 1000 gives 001000, then 5.30 because 1000 % 997 is 3, then +3.00% because 1000 % 21 is
      // 13.
      std::string text;
      if (info->item.iSubItem == 0) text = fmt::format("{:06d}", row);
      else if (info->item.iSubItem == 1) text = fmt::format("{:.2f}", 5.0 + (row % 997) / 10.0);
      else text = fmt::format("{:+.2f}%", (row % 21) - 10.0);
      // The buffer belongs to the list, so the text is cut to its size including the terminator.
      std::snprintf(info->item.pszText, static_cast<std::size_t>(info->item.cchTextMax), "%s", text.c_str());
      return TRUE;
    }
    if (wParam == kQuotes && hdr->code == LVN_COLUMNCLICK) {
      // A click on any column flips the order. The row count is unchanged, so the repaint alone
      // makes the list fetch its text again.
      m_descending = !m_descending;
      m_quotes.Invalidate();
      return TRUE;
    }
    if (wParam == kQuotes && hdr->code == NM_CUSTOMDRAW) {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      // Custom draw is granted stage by stage: without these two answers the list would never send
      // the subitem stage in which the colour is set.
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) *result = CDRF_NOTIFYITEMDRAW;
      else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) *result = CDRF_NOTIFYSUBITEMDRAW;
      else if (cd->iSubItem == 2) {
        // Must mirror the row exactly as the text branch does, or colours would belong to other
        // rows.
        const int row = m_descending ? 99999 - static_cast<int>(cd->nmcd.dwItemSpec) : static_cast<int>(cd->nmcd.dwItemSpec);
        // The remainder 10 is the 0.00% row and stays black; above it the change is positive and
        // red, below it negative and green.
        cd->clrText = row % 21 > 10 ? RGB(220, 0, 0) : row % 21 < 10 ? RGB(0, 150, 0) : RGB(0, 0, 0);
      }
      return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
  }

  void OnHScroll(UINT, UINT, CWnd* bar) override {
    // Both controls run from 0 to 100, so the position is copied without scaling.
    if (bar == &m_slider) m_progress.SetPos(m_slider.GetPos());
  }

 private:
  // The sheet is given pointers to pages on the stack, which is sound because DoModal returns
  // before they go out of scope.
  void RunSheet() {
    struct Page : CPropertyPage {
      explicit Page(const char* caption) : CPropertyPage(0, caption) {
        // Both pages use the edit id 1313; they do not clash because each page is its own parent
        // window.
        Layout().Size(160, 60).Static(0xFFFF, caption, CDialogLayout::At(7, 7, 100, 10)).Edit(1313, CDialogLayout::At(7, 22, 120, 12));
      }
    };
    Page general("常规");
    Page network("网络");
    CPropertySheet sheet("系统设置", this);
    sheet.AddPage(&general);
    sheet.AddPage(&network);
    sheet.DoModal();
  }

  // The password box, check boxes, radio buttons and push buttons have no member and are reachable
  // only by id.
  CStatic m_title;
  CEdit m_name;
  CEdit m_port;
  CEdit m_prompt;
  CSpinButtonCtrl m_spin;
  CComboBox m_dropList;
  CComboBox m_dropDown;
  CListBox m_list;
  CListCtrl m_quotes;
  CTreeCtrl m_tree;
  CTabCtrl m_tabs;
  CProgressCtrl m_progress;
  CSliderCtrl m_slider;
  CDateTimeCtrl m_date;
  CRichEditCtrl m_rich;
  CAnimateCtrl m_anim;
  // Title colour and the picker's starting colour; changes only when the picker is confirmed.
  COLORREF m_colour = RGB(0, 0, 160);
  COLORREF m_custom[16] = {};
  // Read for both cell text and cell colour, and flipped by a column click.
  bool m_descending = false;
};

}  // namespace demo

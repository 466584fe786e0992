/*
 * Checks who decides how a control is painted: a dialog colours its static through OnCtlColor,
 * while a list and its header handle their drawing themselves. The tests show real windows, grab
 * them as images and compare single pixels or counts of near-matching ones. In the list test,
 * counters in the control classes prove that the handlers ran, and the codes noted by the parent
 * prove that the custom draw did not reach it.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeView>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/Static.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

TEST(ControlColours, TheDialogColoursAStaticWhileItsFlagAsks) {
  struct Targets : CDialog {
    int upTarget = 0;
    // The brush is a member because OnCtlColor returns its address, which must stay valid after
    // the handler has ended.
    CBrush yellow{RGB(255, 255, 0)};
    Targets() {
      Layout().Size(120, 40).Static(1119, "目标价未到", CDialogLayout::At(5, 5, 100, 12)).Static(1120, "止损价", CDialogLayout::At(5, 20, 100, 12));
    }
    CBrush* OnCtlColor(CDC* dc, CWnd* ctrl, UINT kind) override {
      // The base runs first, so the red set below is the last text colour put on the DC; for other
      // controls its brush goes back unchanged.
      CBrush* brush = CDialog::OnCtlColor(dc, ctrl, kind);
      if (ctrl->GetDlgCtrlID() == 1119 && upTarget == 0) {
        dc->SetTextColor(RGB(255, 0, 0));
        return &yellow;
      }
      return brush;
    }
  } dlg;
  ASSERT_TRUE(dlg.Create(0));
  dlg.ShowWindow(SW_SHOW);
  // A changed answer shows from the next paint on (the background of a pass is laid before it).
  uitest::Grab(*dlg.GetDlgItem(1119));
  const QImage flagged = uitest::Grab(*dlg.GetDlgItem(1119));
  // Glyph edges are blended, so red is counted by nearness, while the corner pixel at (1, 1) shows
  // the plain background.
  EXPECT_GT(uitest::PixelsNear(flagged, RGB(255, 0, 0)), 10);
  EXPECT_EQ(uitest::PixelOf(flagged, 1, 1), RGB(255, 255, 0));
  EXPECT_EQ(uitest::PixelsNear(uitest::Grab(*dlg.GetDlgItem(1120)), RGB(255, 0, 0)), 0);
  dlg.upTarget = 1;
  uitest::Grab(*dlg.GetDlgItem(1119));
  const QImage plain = uitest::Grab(*dlg.GetDlgItem(1119));
  EXPECT_EQ(uitest::PixelsNear(plain, RGB(255, 0, 0)), 0);
  EXPECT_NE(uitest::PixelOf(plain, 1, 1), RGB(255, 255, 0));
}

// A list that paints its own cells from the reflected custom draw: its parent hears nothing of it.
class SelfDrawnList : public CListCtrl {
 public:
  int prepaints = 0;
  BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    // FALSE leaves the message unhandled, so it can go on to the parent. The message is tested
    // first, since lParam points to a notify structure only for WM_NOTIFY.
    if (message != WM_NOTIFY || cd->nmcd.hdr.code != NM_CUSTOMDRAW) return FALSE;
    // The prepaint answer must ask for item stages, or the branch that sets the row colour would
    // not be reached.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
      ++prepaints;
      *result = CDRF_NOTIFYITEMDRAW;
    } else {
      cd->clrTextBk = RGB(236, 233, 216);
      *result = CDRF_DODEFAULT;
    }
    return TRUE;
  }
};

class NoteParent : public CWnd {
 public:
  std::vector<UINT> codes;
  BOOL OnNotify(WPARAM, LPARAM l, LRESULT*) override {
    codes.push_back(reinterpret_cast<NMHDR*>(l)->code);
    return TRUE;
  }
};

// An owner-drawn header item painted by the header object.
class PaintHeader : public CHeaderCtrl {
 public:
  int drawn = 0;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++drawn;
    CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 0, 128));
  }
};

TEST(Reflection, ReflectedCustomDrawAndOwnerDrawnHeaderStayWithTheControl) {
  NoteParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  SelfDrawnList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1001));
  PaintHeader header;
  // From here the list's header is this object, so owner drawing of its items ends in
  // PaintHeader::DrawItem.
  ASSERT_TRUE(list.SubclassHeader(header));
  EXPECT_EQ(list.GetHeaderCtrl(), &header);
  list.InsertColumn(0, "预警条件", LVCFMT_LEFT, 120);
  list.InsertItem(0, "涨幅大于5%");
  HDITEM item;
  // The mask limits the change to the format, so the column keeps the text and width given at
  // insertion.
  item.mask = HDI_FORMAT;
  item.fmt = HDF_OWNERDRAW;
  ASSERT_TRUE(header.SetItem(0, &item));
  const QImage img = uitest::Grab(list);
  EXPECT_GT(list.prepaints, 0);
  EXPECT_TRUE(std::find(parent.codes.begin(), parent.codes.end(), NM_CUSTOMDRAW) == parent.codes.end());
  EXPECT_GT(header.drawn, 0);
  auto* view = static_cast<QTreeView*>(list.GetWidget());
  // The image covers the whole list widget, so a point in the header must first be mapped to the
  // widget's coordinates.
  const QPoint inHeader = view->header()->mapTo(view, QPoint(10, view->header()->height() / 2));
  EXPECT_EQ(uitest::PixelOf(img, inHeader.x(), inHeader.y()), RGB(0, 0, 128));
  CRect row;
  list.GetItemRect(0, &row, LVIR_BOUNDS);
  // Item rectangles are relative to the viewport, which starts below the header. Five pixels from
  // the right edge keeps the point clear of the short left-aligned text.
  const QPoint inRow = view->viewport()->mapTo(view, QPoint(row.right - 5, row.top + 2));
  EXPECT_EQ(uitest::PixelOf(img, inRow.x(), inRow.y()), RGB(236, 233, 216));
}

}  // namespace

/*
 * Checks that colours set on dialog controls reach the screen, by grabbing each control's image
 * and counting pixels near the expected colour. One dialog class holds the controls and sets all
 * the colours from OnInitDialog, so the modeless and the modal test both start from coloured
 * controls. Text is smoothed at its edges, so the checks ask for a minimum number of near matches
 * and not for exact images.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/ui/HoverButton.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/Static.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Ink is used for text and the progress bar, ground for backgrounds. The two are far apart, so a
// pixel near one cannot be taken for the other.
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr COLORREF kGround = RGB(0, 0, 120);

// Every colour call of every control, made where dialogs make them: in OnInitDialog, before the
// first paint, and again while shown.
class ColourDialog : public CDialog {
 public:
  // The static and the edit are bound to members by the layout. The other controls are made by
  // callbacks, which run when the dialog is created and receive the dialog as parent and the
  // rectangle to use. The callbacks capture this, so the members they create belong to this same
  // object.
  ColourDialog() {
    Layout()
        .Size(240, 150)
        .Static(10, "涨停价 12.34", CDialogLayout::At(5, 5, 100, 12), 0, &m_static)
        .Edit(11, CDialogLayout::At(5, 20, 100, 12), 0, &m_edit)
        .Control(
            CDialogLayout::At(5, 36, 110, 50),
            [this](CDialog& d, const CRect& r) { return m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, r, &d, 12); })
        .Control(CDialogLayout::At(5, 90, 110, 10),
                 [this](CDialog& d, const CRect& r) { return m_progress.Create(WS_CHILD | WS_VISIBLE, r, &d, 13); })
        .Control(CDialogLayout::At(120, 5, 110, 40),
                 [this](CDialog& d, const CRect& r) {
                   return m_rich.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, r, &d, 14);
                 })
        .Control(CDialogLayout::At(120, 50, 60, 14), [this](CDialog& d, const CRect& r) {
          return m_button.Create("买入", WS_CHILD | WS_VISIBLE, r, &d, 15);
        });
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    Colour();
    return TRUE;
  }

  // Can be called repeatedly, since each call just sets a colour again. The list needs both
  // background calls: one for its area, one for the ground behind the item text. FALSE for the
  // rich edit means the given colour is used and not the system's. The button gets the same ink in
  // all three colour arguments. The edit has no colour call.
  void Colour() {
    m_static.SetTextColor(kInk);
    m_static.SetBkColor(kGround);
    m_list.SetTextColor(kInk);
    m_list.SetBkColor(kGround);
    m_list.SetTextBkColor(kGround);
    m_progress.SetBarColor(kInk);
    m_progress.SetBkColor(kGround);
    m_rich.SetBackgroundColor(FALSE, kGround);
    m_button.SetBtnText("买入", kInk, kInk, kInk);
  }

  CStatic m_static;
  CEdit m_edit;
  CListCtrl m_list;
  CProgressCtrl m_progress;
  CRichEditCtrl m_rich;
  CHoverButton m_button;
};

TEST(ControlColours, EveryControlsColourCallsShowWhereTheDialogMakesThem) {
  ColourDialog dlg;
  ASSERT_TRUE(dlg.Create(0));
  dlg.ShowWindow(SW_SHOW);
  dlg.Colour();  // a second time, on shown controls
  uitest::Pump();

  const QImage label = uitest::Grab(dlg.m_static);
  // The pixel at (1, 1) lies in the corner, clear of the text, so it shows the background alone.
  EXPECT_TRUE(uitest::NearColour(uitest::PixelOf(label, 1, 1), kGround));
  EXPECT_GT(uitest::PixelsNear(label, kInk), 10);
  // The palette went to the label, not to some other object of it.
  EXPECT_EQ(dlg.m_static.GetWidget()->palette().color(QPalette::WindowText), QColor(200, 0, 0));

  const QImage list = uitest::Grab(dlg.m_list);
  // Asks for a third of the list only, as the header and frame take up part of the image.
  EXPECT_GT(uitest::PixelsNear(list, kGround), list.width() * list.height() / 3);
  EXPECT_GT(uitest::PixelsNear(uitest::Grab(dlg.m_rich), kGround), 50);
  EXPECT_GT(uitest::PixelsNear(uitest::Grab(dlg.m_button), kInk), 5);

  // The bar's colour can be seen only once the bar has some length, so the position is raised
  // before the grab.
  dlg.m_progress.SetPos(100);
  EXPECT_GT(uitest::PixelsNear(uitest::Grab(dlg.m_progress), kInk), 5);
  dlg.DestroyWindow();
}

TEST(ControlColours, StaticShowsItsParentWithoutABackgroundAndAModalDialogSurvivesColourCalls) {
  CScriptedUiRunner runner;
  // Starts as true so that the test fails if the action never runs.
  bool filled = true;
  runner.OnNextModal([&](CWnd& wnd) {
    auto& dlg = static_cast<ColourDialog&>(wnd);
    // OnInitDialog has already set a solid background, so CLR_NONE has to take that back and not
    // merely leave a default alone.
    dlg.m_static.SetBkColor(CLR_NONE);
    uitest::Grab(dlg);
    // Read inside the action, while the modal dialog and its widgets still exist.
    filled = dlg.m_static.GetWidget()->autoFillBackground();
    return IDOK;
  });
  ColourDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(filled);
  EXPECT_TRUE(runner.Failures().empty());
}

}  // namespace

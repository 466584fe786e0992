// The fly tip's answer to its owner and the report-season notice's monthly suppression.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "platform/sys/Profile.h"
#include "skin/dialogs/DlgArnxTip.h"
#include "skin/dialogs/DlgFlyTip.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// The owner of a tip: the answers it gets.
class TipOwner : public CWnd {
 public:
  TipOwner() {
    // The comma operator stores the answer first and then yields 0 as the message's result.
    OnMessage(UM_FLYTIP_CHOICE, [this](WPARAM w, LPARAM l) -> LRESULT { return answers.emplace_back(w, l), 0; });
  }
  std::vector<std::pair<WPARAM, LPARAM>> answers;
};

TEST(DlgFlyTip, TheAnswerCarriesTheLastValueAndTheTipCloses) {
  AppFixture fx;
  TipOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  CDlgFlyTip tip(&owner);
  ASSERT_TRUE(tip.CreateTip(&owner));
  tip.SetText("删除这条预警?");
  // One tip serves both rounds, so an answer may only hide it; the second round shows the same
  // window again.
  for (const auto& [button, choice] : {std::pair{&tip.m_btnDelete, 1}, std::pair{&tip.m_btnCancel, 2}}) {
    // Two values are set before the tip is shown, and only the later one, 17, may come back in
    // lParam.
    tip.SetValue(3);
    tip.SetValue(17);
    tip.ShowAt(300, 120);
    CRect place;
    tip.GetWindowRect(&place);
    // The tip opens 106 pixels to the left of the given x, 300 - 106 = 194, and keeps the given y
    // as its top.
    EXPECT_EQ(place.TopLeft(), CPoint(194, 120));
    ASSERT_TRUE(tip.IsWindowVisible());
    QTest::mouseClick(button->GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(tip.IsWindowVisible());
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(owner.answers.empty());
    EXPECT_EQ(owner.answers.back(), (std::pair<WPARAM, LPARAM>(static_cast<WPARAM>(choice), 17)));
  }
  // One answer for each click and none from hiding the tip.
  EXPECT_EQ(owner.answers.size(), 2u);
  tip.DestroyWindow();
  owner.DestroyWindow();
}

TEST(ReportNotice, ASuppressionHoldsUntilTheMonthOfItsSavingHasPassedYearIncluded) {
  const struct {
    std::int32_t saved, report, today;
    bool suppressed;
  } cases[] = {
      {20101215, 20100930, 20101220, true},   // the same month
      {20101215, 20100930, 20110105, false},  // January after a December suppression
      {20101215, 20100930, 20111201, false},  // the same month a year later
      {20100915, 20100930, 20100920, false},  // saved before the report date
      {0, 20100930, 20101001, false},         // never ticked
      {20100930, 20100930, 20100930, true},
  };
  // Dates are year, month and day run together, so 20101215 and 20101220 share 201012. Comparing
  // the month alone would wrongly match 20111201, and a saving on the report date itself still
  // counts.
  for (const auto& c : cases)
    EXPECT_EQ(ReportNoticeSuppressed(c.saved, c.report, c.today), c.suppressed) << c.saved << " " << c.today;
}

TEST(ReportNotice, TheBoxTickedAndConfirmedKeepsItAwayAnUntickedOneDoesNot) {
  AppFixture fx;
  CDlgArnxTip notice;
  ShowTipOncePerMonth(notice, nullptr, 20100930, 20101215);
  ASSERT_TRUE(notice.IsWindowVisible());
  notice.SendMessage(WM_COMMAND, CDlgArnxTip::kConfirmId);
  EXPECT_FALSE(notice.IsWindowVisible());
  // The default of 0 comes back, so confirming without the tick stored nothing and the next call
  // shows the notice again.
  EXPECT_EQ(GetProfileInt("ArnxTip", "SaveDate", 0), 0);
  ShowTipOncePerMonth(notice, nullptr, 20100930, 20101215);
  ASSERT_TRUE(notice.IsWindowVisible());
  notice.CheckDlgButton(CDlgArnxTip::kNoMoreId, 1);
  notice.SendMessage(WM_COMMAND, CDlgArnxTip::kConfirmId);
  // The stored date is the day passed in, not the clock's, which lets the calls below step from
  // December into January.
  EXPECT_EQ(GetProfileInt("ArnxTip", "SaveDate", 0), 20101215);
  EXPECT_EQ(notice.m_bNoMore, 1);
  ShowTipOncePerMonth(notice, nullptr, 20100930, 20101220);
  EXPECT_FALSE(notice.IsWindowVisible());
  ShowTipOncePerMonth(notice, nullptr, 20100930, 20110105);
  EXPECT_TRUE(notice.IsWindowVisible());
  notice.DestroyWindow();
}

}  // namespace

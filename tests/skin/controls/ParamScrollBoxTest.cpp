// The parameter box: its token layout, the edits and spins it places for an indicator's
// parameters, its scrolling and the notifications it routes to the owner.
#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include "core/util/ParamSource.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/controls/ParamScrollBox.h"
#include "skin/controls/ParamTextLayout.h"

namespace {

// Every character 6 px wide, a double-byte one 12 px.
int FixedParamWidth(std::string_view c) { return c.size() > 1 ? 12 : 6; }

// Supplies parameters from plain public fields, so a test can change them between two builds of
// the box. Indexes start at 0, while the tokens in the text count from 1: PARAM#1 shows params[0].
class FakeParams : public IParamSource {
 public:
  struct Param {
    double minimum, maximum, value;
  };
  std::vector<Param> params;
  std::string name = "MACD";
  int period = 4;
  bool GetParamRange(int i, double& minimum, double& maximum) const override {
    // A false result leaves both outputs untouched and means there is no such parameter. With two
    // parameters, index 2 is refused, so PARAM#3 gets no controls.
    if (i < 0 || i >= static_cast<int>(params.size())) return false;
    minimum = params[static_cast<std::size_t>(i)].minimum;
    maximum = params[static_cast<std::size_t>(i)].maximum;
    return true;
  }
  // Unlike the range query, this throws for a bad index, so the range has to be asked first.
  double GetParamValue(int i) override { return params.at(static_cast<std::size_t>(i)).value; }
  std::string GetIndicatorName() const override { return name; }
  int GetPeriodCode() const override { return period; }
};

// The owner dialog: notes what the box sends it.
class ParamOwner : public CWnd {
 public:
  struct Note {
    UINT message;
    WPARAM row;
    std::string text;
  };
  std::vector<Note> notes;
  // Must be set before the first message arrives, as the handlers read the box's buffer through
  // it.
  CParamScrollBox* box = nullptr;
  void Listen() {
    // Each handler captures its own copy of the message number, so one piece of code can note both
    // kinds.
    for (UINT message : {UM_PARAMBOX_CHANGED, UM_PARAMBOX_BUTTON})
      OnMessage(message, [this, message](WPARAM w, LPARAM) {
        // The text is copied on arrival, because the box has one buffer and a later notification
        // may replace it.
        notes.push_back({message, w, box->Inner().m_strBuffer});
        return LRESULT{0};
      });
  }
};

TEST(ParamTextLayout, TokensNearTheEdgeMoveDownAndEveryLineGetsRoomBelow) {
  // 20 characters a line at 120 px; the blank needs 54 px, so a token past 45 px moves down.
  const ParamTextLayout layout = LayoutParamText("short PARAM#1 then a longer PARAM#2 end", 120, 100, 54, FixedParamWidth);
  ASSERT_EQ(layout.tokens.size(), 2u);
  // "short " is six characters of 6 px, so the token starts at 36, below the limit of 45, and
  // stays on the first line.
  EXPECT_EQ(layout.tokens[0].x, 36);
  EXPECT_EQ(layout.tokens[0].line, 0);
  EXPECT_EQ(layout.tokens[1].x, 0) << "pushed to the start of a line";
  EXPECT_GT(layout.tokens[1].line, 0);
  EXPECT_EQ(layout.tokens[1].line % 2, 0) << "each text line is followed by an empty one";
  // Seven characters and two blanks make nine, and 9 × 6 px is the 54 px asked for the controls.
  EXPECT_EQ(layout.layoutText.substr(layout.tokens[0].offset, 9), "PARAM#1  ");
  // Both texts share the same offsets, but the displayed one has blanks where the controls will
  // lie.
  EXPECT_EQ(layout.displayText.substr(layout.tokens[0].offset, 9), "         ");
  // Wrapping a finished line again at the same width must not split it, which shows that no line
  // is too wide.
  for (const ParamTextLine& line : layout.lines) EXPECT_LE(WrapParamText(layout.layoutText.substr(line.begin, line.end - line.begin), 120, FixedParamWidth).size(), 1u);
}

TEST(ParamTextLayout, AwkwardDescriptionsLayOutWithoutHarm) {
  const struct {
    std::string text;
    std::size_t tokens;
  } cases[] = {
      {"周期PARAM#", 0},        // the token at the very end
      {"PARAM#日线", 0},        // before a double-byte character
      {"PARAM#", 0},
      {"PARAM#0PARAM#1", 2},   // any digit makes a token
      {"\xE5\x91", 0},         // a cut UTF-8 sequence
      {"PARAM#x PARAM#9", 1},
  };
  for (const auto& c : cases) {
    const ParamTextLayout layout = LayoutParamText(c.text, 60, 55, 54, FixedParamWidth);
    EXPECT_EQ(layout.tokens.size(), c.tokens) << c.text;
  }
  // Each repeat is 27 bytes with one token, so 64 KB holds over 2400 of them, well above the 1000
  // asked for below.
  std::string large;
  while (large.size() < 64 * 1024) large += "参数 PARAM#" + std::to_string(large.size() % 10) + " 说明文字";
  const ParamTextLayout layout = LayoutParamText(large, 300, 295, 54, FixedParamWidth);
  EXPECT_GT(layout.tokens.size(), 1000u);
  // 4096 bytes are 151 repeats and 19 bytes more, so the cut falls inside a character. A width of
  // 1 px is narrower than any character, yet the layout must still end and give lines.
  const ParamTextLayout narrow = LayoutParamText(large.substr(0, 4096), 1, -100, 54, FixedParamWidth);
  EXPECT_FALSE(narrow.lines.empty());
}

class ParamBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "参数", WS_POPUP | WS_VISIBLE, CRect(0, 0, 360, 260), nullptr, 0));
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 110), &owner, 1003));
    // The inner window has to exist before anything calls Inner(), as Row does.
    box.CreateInner();
    owner.box = &box;
    owner.Listen();
    // The edit and spin are hidden templates: the box takes its sizes from them, 50 px and 16 px
    // wide.
    edit.Create(WS_CHILD | WS_BORDER, CRect(0, 0, 50, 20), &owner, 1100);
    spin.Create(WS_CHILD | UDS_SETBUDDYINT, CRect(0, 0, 16, 20), &owner, 1101);
  }
  void TearDown() override { owner.DestroyWindow(); }
  CWnd* Row(UINT id) { return box.Inner().GetDlgItem(static_cast<int>(id)); }

  ParamOwner owner;
  CParamScrollBox box;
  CEdit edit;
  CSpinButtonCtrl spin;
  FakeParams params;
};

TEST_F(ParamBoxTest, EachTokenOfAParameterGetsAnEditAndASpinShowingItsValue) {
  // The second parameter has fractional limits on purpose: the spin works in whole numbers, so 0.5
  // to 9.5 must widen to 0 to 10 to keep the whole range reachable.
  params.params = {{1, 100, 5.0}, {0.5, 9.5, 5.5}};
  box.SetIndicator(&owner, "快线PARAM#1日,慢线PARAM#2日,PARAM#3 和 PARAM#0 无参数, PARAM#x 原样", params, &edit, &spin);
  // Two parameters with an edit and a spin each make four rows, with ids from 2000 in that order:
  // 2000 and 2001 for the first, 2002 and 2003 for the second.
  ASSERT_EQ(box.Rows().size(), 4u) << "digits 3 and 0 make no controls";
  auto* first = dynamic_cast<CEdit*>(Row(2000));
  auto* firstSpin = dynamic_cast<CSpinButtonCtrl*>(Row(2001));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(firstSpin, nullptr);
  EXPECT_EQ(first->GetWindowText(), "5");
  EXPECT_EQ(Row(2002)->GetWindowText(), "5.5");
  int lower = 0, upper = 0;
  dynamic_cast<CSpinButtonCtrl*>(Row(2003))->GetRange32(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 10) << "floor of the minimum, ceiling of the maximum";
  EXPECT_EQ(firstSpin->GetPos(), 5);
  const std::string& shown = box.Inner().ShownText();
  EXPECT_EQ(shown.find("PARAM#1"), std::string::npos);
  EXPECT_EQ(shown.find("PARAM#3"), std::string::npos) << "a blank gap";
  EXPECT_EQ(shown.find("PARAM#0"), std::string::npos);
  EXPECT_NE(shown.find("PARAM#x"), std::string::npos) << "a letter leaves the text";
  EXPECT_FALSE(edit.IsWindowVisible()) << "the templates are hidden";
  CRect editRect;
  first->GetWindowRect(&editRect);
  CRect spinRect;
  firstSpin->GetWindowRect(&spinRect);
  // The template widths are added: 50 + 16 = 66. The new spin then starts where the edit ends.
  EXPECT_EQ(editRect.Width(), 66) << "the edit spans the template edit and spin";
  EXPECT_EQ(spinRect.left, editRect.right);

  params.params.clear();
  box.SetIndicator(&owner, "没有参数", params, &edit, &spin);
  EXPECT_TRUE(box.Rows().empty()) << "a new build deletes the old rows";
  EXPECT_EQ(box.Inner().ShownText(), "本指标没有参数需要设置!");
  params.period = 0;
  box.SetIndicatorValues(&owner, "没有参数", params, &edit, &spin);
  EXPECT_EQ(box.Inner().ShownText(), "没有参数") << "a condition without a period shows its text";
  params.name.clear();
  box.SetIndicator(&owner, "", params, &edit, &spin);
  EXPECT_EQ(box.Inner().ShownText(), "");
}

TEST_F(ParamBoxTest, PageDownOverFourHundredPixelsOfOverflowReachesTheBottom) {
  // The box is 100 px high, so a content height of 500 leaves 400 px to scroll.
  box.SetContentHeight(100 + 400);
  box.UpdateScrollRanges();
  // The 400 px are spread over 100 positions, 4 px each, so position 100 puts the top of the inner
  // window at -400.
  EXPECT_EQ(box.VerticalMax(), 100);
  box.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(box.VerticalPos(), 100);
  box.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(box.VerticalPos(), 100) << "kept within the maximum";
  CRect inner;
  box.Inner().GetWindowRect(&inner);
  // The window rectangle is in screen coordinates and must be converted before its top can be read
  // as a scroll offset.
  box.ScreenToClient(&inner);
  EXPECT_EQ(inner.top, -400);
  box.SendMessage(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(box.VerticalPos(), 0);
  box.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(box.HorizontalPos(), 0) << "nothing to scroll sideways";
}

TEST_F(ParamBoxTest, RowNotificationsReachTheOwnerByMode) {
  std::vector<std::unique_ptr<CWnd>> made;
  for (UINT k = 0; k < 10; ++k) {
    // Lays the controls out as two rows of five, with a check box in second place: k 1 and k 6.
    if (k % 5 == 1) {
      auto check = std::make_unique<CButton>();
      check->Create("", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 20 * k, 20, 20 * k + 18), &box.Inner(), 2000 + k);
      made.push_back(std::move(check));
    } else {
      auto e = std::make_unique<CEdit>();
      e->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(30, 20 * k, 90, 20 * k + 18), &box.Inner(), 2000 + k);
      made.push_back(std::move(e));
    }
  }
  made[3]->SetWindowText("12");
  EXPECT_TRUE(owner.notes.empty()) << "no owner, nothing sent";

  // In mode 1 the note carries k itself, not a row number: the edit at k 7 arrives as 7 and the
  // check box at k 6 as 6.
  box.SetNotifyOwner(&owner, 1);
  made[7]->SetWindowText("7");                 // k 7: 7 mod 5 = 2
  dynamic_cast<CButton&>(*made[6]).Click();    // k 6: the row's check box
  made[5]->SetWindowText("x");                 // k 5: 5 mod 5 = 0, not routed
  ASSERT_EQ(owner.notes.size(), 2u);
  EXPECT_EQ(owner.notes[0].message, UM_PARAMBOX_CHANGED);
  EXPECT_EQ(owner.notes[0].row, 7u);
  EXPECT_EQ(owner.notes[0].text, "7");
  EXPECT_EQ(owner.notes[1].row, 6u);
  // For a check box the text is its state, so a click on an empty box gives "1".
  EXPECT_EQ(owner.notes[1].text, "1");

  owner.notes.clear();
  // In mode 2 a row has four places and the note carries the row number: 5 / 4 gives row 1, and k
  // 7, with 7 mod 4 = 3, is the button of that same row.
  box.SetNotifyOwner(&owner, 2);
  made[5]->SetWindowText("5");                 // k 5: 5 mod 4 = 1, row 1
  auto button = std::make_unique<CButton>();
  button->Create("…", WS_CHILD | WS_VISIBLE, CRect(100, 0, 120, 18), &box.Inner(), 2007);  // k 7: row 1's button
  button->Click();
  ASSERT_EQ(owner.notes.size(), 2u);
  EXPECT_EQ(owner.notes[0].message, UM_PARAMBOX_CHANGED);
  EXPECT_EQ(owner.notes[0].row, 1u);
  EXPECT_EQ(owner.notes[1].message, UM_PARAMBOX_BUTTON);
  EXPECT_EQ(owner.notes[1].row, 1u);
  // Ownership passes to the box, so the controls live on with it and are not destroyed at the end
  // of the test body.
  for (auto& w : made) box.AppendRow(std::move(w));
  box.AppendRow(std::move(button));
}

}  // namespace

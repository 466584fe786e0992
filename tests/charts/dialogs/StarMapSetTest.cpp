// 设置星空图: the two statistics and the reference lines through the dialog, its refusals, and the
// star chart's 设置... once the editor is installed.
#include "charts/dialogs/DlgStarMapSet.h"

#include <gtest/gtest.h>

#include "charts/star/BlockSectorChart.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

class EnableProbe : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on; }
  BOOL enabled = FALSE;
};

struct StarMapSetTest : ::testing::Test {
  CScriptedUiRunner runner;
  std::vector<std::string> boxes;

  // The next dialog runs fill on itself, then OK; a message box it opens is noted and answered.
  void OnDialog(std::function<void(CDlgStarMapSet&)> fill) {
    runner.OnNextModal([this, fill](CWnd& w) -> INT_PTR {
      auto& d = dynamic_cast<CDlgStarMapSet&>(w);
      fill(d);
      runner.OnNextModal([this](CWnd& box) -> INT_PTR {
        boxes.push_back(dynamic_cast<CMessageBox&>(box).GetText());
        return IDOK;
      });
      d.OnOK();
      return d.ContinueModal() ? IDCANCEL : -1;
    });
  }
};

TEST_F(StarMapSetTest, TheStatisticsAndLinesGoBackToTheChart) {
  CStarMapSettingsEditor editor;
  CStarChartSettings s;  // 5日换手 across, 5日涨跌 upward
  OnDialog([](CDlgStarMapSet& d) {
    EXPECT_EQ(d.GetWindowText(), "设置星空图");
    EXPECT_EQ(d.m_horizontal.GetCount(), 6);
    EXPECT_EQ(d.m_horizontal.GetLBText(d.m_horizontal.GetCurSel()), "5日换手");
    EXPECT_EQ(d.m_vertical.GetLBText(d.m_vertical.GetCurSel()), "5日涨跌");
    d.m_horizontal.SetCurSel(4);  // 主力净买
    d.m_vertical.SetCurSel(0);    // 涨跌幅
    d.m_verticalLine.SetCheck(BST_UNCHECKED);
    d.SendMessage(WM_COMMAND, CDlgStarMapSet::kVerticalLine);
    EXPECT_FALSE(d.m_verticalValue.IsWindowEnabled());
    EXPECT_TRUE(d.m_horizontalValue.IsWindowEnabled());
    d.m_verticalValue.SetWindowText("-1.5");  // still exchanged while disabled
    d.m_horizontalValue.SetWindowText("3");
  });
  ASSERT_TRUE(editor.Edit(nullptr, s));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(s.fieldX, 22);
  EXPECT_EQ(s.fieldY, 10);
  EXPECT_EQ(s.refX, 1);
  EXPECT_EQ(s.valueX, 3.0);
  EXPECT_EQ(s.refY, 0);
  EXPECT_EQ(s.valueY, -1.5);
}

TEST_F(StarMapSetTest, AStatisticOutsideTheSixIsAskedFor) {
  CStarMapSettingsEditor editor;
  CStarChartSettings s;
  s.fieldX = 6;
  s.fieldY = 7;
  OnDialog([](CDlgStarMapSet& d) { EXPECT_EQ(d.m_horizontal.GetCurSel(), -1); });
  EXPECT_FALSE(editor.Edit(nullptr, s));
  s.fieldX = 12;
  OnDialog([](CDlgStarMapSet&) {});
  EXPECT_FALSE(editor.Edit(nullptr, s));
  EXPECT_EQ(boxes, (std::vector<std::string>{"请选择横向栏目！", "请选择纵向栏目！"}));
  EXPECT_EQ(s.fieldX, 12) << "nothing taken";
}

TEST_F(StarMapSetTest, TheChartsSettingsCommandIsEnabledWithTheEditor) {
  CBlockSectorChart chart;
  EnableProbe probe;
  probe.m_nID = CBlockSectorChartBase::kCmdSettings;
  ASSERT_TRUE(chart.OnUpdateCmdUI(&probe));
  EXPECT_FALSE(probe.enabled);
  CStarMapSettingsEditor editor;
  SetStarChartSettingsEditor(&editor);
  ASSERT_TRUE(chart.OnUpdateCmdUI(&probe));
  EXPECT_TRUE(probe.enabled);
  SetStarChartSettingsEditor(nullptr);
}

}  // namespace

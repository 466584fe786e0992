#pragma once

// The formula windows' tests: a library of a few formulas, combined conditions and patterns of
// their own in place of the process's, a program folder of their own, message boxes answered and
// noted in turn, and a window to own the controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/goods/Folders.h"
#include "formula/IndLibrary.h"
#include "formula/condition/IndConditionGroup.h"
#include "formula/match/MatchPatternList.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "tests/core/boards/GoodsFixture.h"
#include "tests/formula/FormulaTestSupport.h"

namespace formuladialogs {

using formulatest::LibraryScope;

// Adds a formula of the class and group with the file number; its group joins the group list
// unless listGroup is false.
inline void AddFormula(int16_t cls, const std::string& name, const std::string& group, uint32_t file,
                       const std::string& params = "", const std::string& exp = "A:CLOSE;", bool listGroup = true) {
  CStockInd f = formulatest::Formula(cls, name, params, exp);
  f.m_group.m_strName = group;
  f.m_nIndID = file;
  std::string message;
  int start = 0, end = 0;
  if (!params.empty()) f.Str2Param(params, message, start, end);
  f.Str2Exp(exp, message, start, end);
  IndLibrary().m_arrInd.InsertSorted(f);
  auto& groups = IndLibrary().m_arrGroup;
  if (listGroup && !std::binary_search(groups.begin(), groups.end(), f.m_group))
    groups.insert(std::lower_bound(groups.begin(), groups.end(), f.m_group), f.m_group);
}

inline void AddCombined(const std::string& name, std::vector<CIndCondition> conditions = {}) {
  auto group = std::make_unique<CIndConditionGroup>();
  group->m_strName = name;
  group->m_arrConditions = std::move(conditions);
  IndLibrary().m_arrConditionGroups.push_back(std::move(group));
}

inline void AddPattern(const std::string& name) {
  CMatchPattern p;
  p.m_strName = name;
  p.m_nKind = CMatchPattern::kDrawnTrend;
  p.ResetTrend();
  MatchPatternList().InsertSorted(p);
}

// The first item of that text at or below the items from `from` on, depth first.
inline HTREEITEM FindTreeItem(const CTreeCtrl& tree, HTREEITEM from, const std::string& text) {
  for (HTREEITEM i = from; i != nullptr; i = tree.GetNextSiblingItem(i)) {
    if (tree.GetItemText(i) == text) return i;
    if (HTREEITEM found = FindTreeItem(tree, tree.GetChildItem(i), text)) return found;
  }
  return nullptr;
}

struct FormulaDialogTest : ::testing::Test {
  quotarium::test::ProgramFolderScope folder;
  LibraryScope library;
  CScriptedUiRunner runner;
  CWnd owner;
  std::vector<std::string> boxes;  // the message boxes' texts in turn

  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 400, 600), nullptr, 0));
  }
  // The next one-line edit box gets the text and OK.
  void TypeLine(const std::string& text) {
    runner.OnNextModal([text](CWnd& w) -> INT_PTR {
      w.GetDlgItem(1013)->SetWindowText(text);
      static_cast<CDialog&>(w).OnOK();
      return -1;
    });
  }
  // The next message box is noted and answered.
  void Answer(INT_PTR answer = IDOK) {
    runner.OnNextModal([this, answer](CWnd& w) -> INT_PTR {
      auto* box = dynamic_cast<CMessageBox*>(&w);
      boxes.push_back(box != nullptr ? box->GetText() : "not a message box");
      return answer;
    });
  }
};

}  // namespace formuladialogs

#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/util/DiagnosisGrades.h"
#include "formula/smartsel/BlockSmartSel.h"
#include "formula/smartsel/SelCond.h"
#include "formula/smartsel/SelMessages.h"
#include "platform/sys/Folders.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/panels/fakes/PanelFakes.h"
#include "tests/support/TestEnvironment.h"

namespace smartseltest {

using Texts = std::vector<std::string>;

inline void Deliver() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The window a list reports to, standing in for the screening panel: it keeps the chosen
// conditions it is told to show and notes every choice.
class FakeHub : public CWnd {
 public:
  FakeHub() {
    OnMessage(UM_SEL_ADD, [this](WPARAM w, LPARAM l) -> LRESULT {
      const auto* item = reinterpret_cast<const CSelCondItem*>(l);
      added.push_back({reinterpret_cast<const CSelCondGroup*>(w)->name, item != nullptr ? item->text : ""});
      if (item != nullptr) addedValues.push_back({item->val1, item->val2});
      return answer;
    });
    OnMessage(UM_SEL_GET, [this](WPARAM w, LPARAM) -> LRESULT {
      auto* out = reinterpret_cast<std::vector<CXGCondItem>*>(w);
      out->insert(out->end(), chosen.begin(), chosen.end());
      return 0;
    });
    OnMessage(UM_SEL_NAMES, [this](WPARAM w, LPARAM) -> LRESULT {
      auto* out = reinterpret_cast<std::vector<std::string>*>(w);
      out->insert(out->end(), names.begin(), names.end());
      return 0;
    });
    for (UINT m : {UM_SEL_APPLY, UM_SEL_DELETE})
      OnMessage(m, [this, m](WPARAM w, LPARAM) -> LRESULT {
        (m == UM_SEL_APPLY ? applied : deleted).push_back(*reinterpret_cast<const std::string*>(w));
        return 0;
      });
  }
  bool CreateTop() { return CreateEx(0, nullptr, "hub", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 0); }

  std::vector<std::pair<std::string, std::string>> added;  // group, item text
  std::vector<std::pair<std::int32_t, std::int32_t>> addedValues;
  std::vector<CXGCondItem> chosen;
  std::vector<std::string> names, applied, deleted;
  LRESULT answer = 0;
};

// A shared and program folder of their own, a page view, and the message boxes answered.
struct PageFixture : ::testing::Test {
  quotarium::test::TempDir dir;
  std::string oldProgram = GetProgramFolder(), oldShared = GetSharedFolder();
  quotarium::test::FakeOwnerView view;
  CScriptedUiRunner runner;
  Texts boxes;

  void SetUp() override {
    SetProgramFolder(dir.str() + "/");
    SetSharedFolder(dir.str() + "/");
    DiagnosisGradeMap().Build();
    ASSERT_TRUE(view.CreateTop());
  }
  void TearDown() override {
    SetProgramFolder(oldProgram);
    SetSharedFolder(oldShared);
    EXPECT_TRUE(runner.Failures().empty()) << (runner.Failures().empty() ? "" : runner.Failures().front());
  }
  void WriteShared(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  }
  void AnswerBox(INT_PTR answer = IDOK) {
    runner.OnNextModal([this, answer](CWnd& w) -> INT_PTR {
      auto* box = dynamic_cast<CMessageBox*>(&w);
      boxes.push_back(box != nullptr ? box->GetText() : "<not a message box>");
      return answer;
    });
  }
  // The settings record of a screening panel: the panel record, the version and (from 10) the mode.
  static CBuffer Record(std::uint16_t version, std::int32_t mode) {
    CBuffer b;
    CBlockWnd base(nullptr);
    base.SaveState(b, 0);
    b.WriteShort(version);
    if (version >= 10) b.WriteInt(static_cast<std::uint32_t>(mode));
    return b;
  }
};

// A goods record of the table with its category, industry and a previous close.
inline CGoods& Stock(std::uint32_t id, std::uint32_t category, std::uint32_t close, const char* name = "") {
  CGoods& g = *GoodsFindOrAdd(id);
  g.categoryFlags = category;
  g.lastClose = close;
  if (*name != 0) g.SetName(name);
  return g;
}

}  // namespace smartseltest

/*
 * Shared base for the block dialog tests. SetUp names the default class and adds four stocks; a
 * test then queues handlers on the runner for the modal windows it expects and drives the dialog
 * from inside them, using Click and Deliver to let posted events take effect.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "core/boards/BoardStore.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/core/boards/GoodsFixture.h"

namespace blockstest {

using Texts = std::vector<std::string>;

// A fresh program folder, a few stocks and the scripted runner; message boxes note their texts.
struct BlocksFixture : ::testing::Test {
  quotarium::test::ProgramFolderScope folder;
  CScriptedUiRunner runner;
  Texts boxes;

  void SetUp() override {
    WriteProfileString("GroupSet", "DefaultClass", "自定义板块");
    quotarium::test::AddGoods(600000, 0, 0, 0, "浦发银行");
    quotarium::test::AddGoods(600036, 0, 0, 0, "招商银行");
    quotarium::test::AddGoods(1000001, 0, 0, 0, "平安银行");
    quotarium::test::AddGoods(1300750, 0, 0, 0, "宁德时代");
  }
  static void Deliver() {
    // Handling one event can post another, so a single pass might leave work pending.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  static QWidget* Item(CWnd& dialog, UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->GetWidget(); }
  static bool Enabled(CWnd& dialog, UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != 0; }
  static void Click(CWnd& dialog, UINT id) {
    QTest::mouseClick(Item(dialog, id), Qt::LeftButton);
    Deliver();
  }
  // The next message box is answered with answer, its text noted.
  void AnswerBox(INT_PTR answer = IDOK) {
    // Has to be queued before the action that opens the box, as the box is answered while that
    // action is still running.
    runner.OnNextModal([this, answer](CWnd& w) -> INT_PTR {
      auto* box = dynamic_cast<CMessageBox*>(&w);
      // A different window leaves this marker, so a later comparison of the texts shows it.
      boxes.push_back(box != nullptr ? box->GetText() : "<not a message box>");
      return answer;
    });
  }
};

}  // namespace blockstest

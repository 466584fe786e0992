/*
 * Fills a period list box, selects rows by a pair of code and multiplier, and reads the pair of
 * the current row back. The box needs a window before it can hold rows, so the calls are tried
 * both before and after Create.
 */
#include "core/paint/PeriodCombo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/ui/MyCombobox.h"

namespace {

class PeriodCombo : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      // QApplication keeps referring to argc and argv after its constructor returns, so they are
      // static rather than local.
      static int argc = 1;
      static char name[] = "test_core_util";
      static char* argv[] = {name, nullptr};
      m_app = std::make_unique<QApplication>(argc, argv);
    }
  }
  static inline std::unique_ptr<QApplication> m_app;
};

TEST_F(PeriodCombo, FillSelectAndRead) {
  CComboBox combo;
  // The starting 9s show that reading an empty box really writes zeros.
  int code = 9, multiplier = 9;
  FillPeriodCombo(combo, 4, 3);  // no window yet: nothing
  GetPeriodComboSel(combo, code, multiplier);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(multiplier, 0);
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, CRect(0, 0, 100, 20), nullptr, 1));
  FillPeriodCombo(combo, 4, 3);
  EXPECT_EQ(combo.GetCount(), 13);
  EXPECT_EQ(combo.GetCurSel(), 7);
  EXPECT_EQ(combo.GetLBText(2), "15分钟");
  combo.SetCurSel(11);
  GetPeriodComboSel(combo, code, multiplier);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(multiplier, -1);
  // An unknown pair leaves the selection where it was, at row 11.
  SelectPeriodCombo(combo, 3, 7);  // no such row
  EXPECT_EQ(combo.GetCurSel(), 11);
  SelectPeriodCombo(combo, 4, 1);
  EXPECT_EQ(combo.GetCurSel(), 5);
  combo.DestroyWindow();
}

}  // namespace

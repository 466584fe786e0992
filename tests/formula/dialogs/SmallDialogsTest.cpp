// The small formula dialogs: the text viewer, the template name with its typed filter and the
// whole-name rule, the condition name's byte limit and the trading system's close conditions.
#include <QApplication>
#include <QTest>
#include <QTreeView>

#include "calc/model/QRIndBase.h"
#include "formula/dialogs/small/DlgInputCondName.h"
#include "formula/dialogs/small/DlgIndTemplate.h"
#include "formula/dialogs/small/DlgSysCloseCond.h"
#include "formula/dialogs/small/DlgTextView.h"
#include "platform/base/Encoding.h"
#include "platform/ui/controls/Edit.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using formuladialogs::FormulaDialogTest;
using SmallDialogs = FormulaDialogTest;

// Real key presses, one a character (a Chinese one as an input method gives it).
void Type(CWnd& edit, const QString& text) {
  // The keys go to the widget that has the focus after SetFocus, which can be an inner part of the
  // control. The control's own widget is used when the application reports no focus.
  edit.SetFocus();
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : edit.GetWidget();
  for (QChar c : text) {
    // Qt's key codes for printable ASCII are those of the upper-case characters, so x is sent as
    // Key_X. For the rest the code is unknown and the text passed along carries the character.
    const Qt::Key key = c.unicode() < 0x80 ? static_cast<Qt::Key>(c.toUpper().unicode()) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
  }
}

TEST_F(SmallDialogs, TextViewerGivesBackWhatItShows) {
  CDlgTextView viewer(&owner);
  viewer.m_strTitle = "MACD 注释";
  viewer.m_strText = "第一行\r\n第二行";
  viewer.m_bReadOnly = 1;
  // Starts at -1 because 0 is the expected result; a handler that never ran would then be noticed.
  long start = -1, end = -1;
  bool readOnly = false;
  // The handler runs inside DoModal. Returning -1 keeps the result set by OnOK, while returning a
  // button's id, as the cancelled case below does, ends the dialog with that id.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& v = static_cast<CDlgTextView&>(w);
    v.m_edit.GetSel(start, end);
    readOnly = v.m_edit.GetWidget()->property("readOnly").toBool();
    Type(v.m_edit, "x");  // refused by the read-only edit
    v.OnOK();
    return -1;
  });
  EXPECT_EQ(viewer.DoModal(), IDOK);
  EXPECT_EQ(viewer.m_strText, "第一行\r\n第二行");
  EXPECT_TRUE(readOnly);
  // Start and end both 0 mean that the caret is at the top and nothing is selected.
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);

  // Editable: what was typed comes back on OK, not on Esc.
  CDlgTextView editable(&owner);
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& v = static_cast<CDlgTextView&>(w);
    EXPECT_EQ(v.GetWindowText(), "A 参数说明");
    Type(v.m_edit, "N为天数");
    v.OnOK();
    return -1;
  });
  editable.m_strTitle = "A 参数说明";
  EXPECT_EQ(editable.DoModal(), IDOK);
  EXPECT_EQ(editable.m_strText, "N为天数");
  // The same object is opened again, so the text accepted before must survive a cancelled edit.
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    Type(static_cast<CDlgTextView&>(w).m_edit, "丢掉");
    return IDCANCEL;
  });
  EXPECT_EQ(editable.DoModal(), IDCANCEL);
  EXPECT_EQ(editable.m_strText, "N为天数");
}

TEST_F(SmallDialogs, TemplateNameRefusesFileNameCharactersAndPastedPaths) {
  CDlgIndTemplate dialog(&owner);
  dialog.m_arrNames = {"日线模板", "周线"};
  std::vector<std::string> asked;
  // Records every name the dialog asks about, which shows when the check is made as well as its
  // result.
  dialog.m_isNameAllowed = [&asked](const std::string& name) {
    asked.push_back(name);
    return name.find('/') == std::string::npos;
  };
  std::string typed, clicked;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgIndTemplate&>(w);
    EXPECT_EQ(d.m_list.GetItemCount(), 2);
    // Typed: the ten refused characters go, letters, digits, other signs and Chinese stay.
    Type(d.m_edit, QString::fromUtf8("a&*/|<>?\":\\b-1_(中)."));
    // From the typed text the filter drops & * / | < > ? " : and \, ten characters in all, and
    // leaves ab-1_(中).
    typed = d.m_edit.GetWindowText();
    d.m_edit.SetWindowText("");
    d.OnOK();  // empty
    // SetWindowText sends no key presses, so the slash gets past the typing filter and only the
    // check on OK can stop it.
    d.m_edit.SetWindowText("a/b");  // as pasted
    d.OnOK();
    // A click on an entry takes its name; the name exists: No keeps the dialog, Yes closes.
    CRect item;
    d.m_list.GetItemRect(1, &item, LVIR_BOUNDS);
    // A Qt item view receives its mouse events through the viewport, so the click is sent there
    // and not to the tree widget itself.
    QTest::mouseClick(static_cast<QTreeView*>(d.m_list.GetWidget())->viewport(), Qt::LeftButton, {},
                      QPoint(item.left + 4, item.top + 3));
    clicked = d.m_edit.GetWindowText();
    // The first OK is answered No, which must leave the dialog open for the second one, answered
    // Yes.
    d.OnOK();
    d.OnOK();
    return -1;
  });
  // The answers are used up in the order they are queued, after the handler of the dialog itself,
  // so they must follow the order in which the boxes open.
  Answer();       // 请输入名称
  Answer();       // the pasted path
  Answer(IDNO);   // 模板文件已存在
  Answer(IDYES);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(typed, "ab-1_(中).");
  EXPECT_EQ(boxes, (std::vector<std::string>{"请输入名称", "模板名称不能含有路径或特殊字符,请重新输入!",
                                             "模板文件已存在, 是否覆盖?", "模板文件已存在, 是否覆盖?"}));
  EXPECT_EQ(clicked, "周线");
  EXPECT_EQ(dialog.m_strName, "周线");
  // The empty name is turned down without being asked about, while 周线 is asked about on both OKs.
  EXPECT_EQ(asked, (std::vector<std::string>{"a/b", "周线", "周线"}));
}

TEST_F(SmallDialogs, ConditionNameStopsTypingAtSixtyBytesButNotBackspace) {
  CDlgInputCondName dialog(&owner);
  std::size_t full = 0, afterMore = 0, afterBack = 0;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    CWnd& edit = *w.GetDlgItem(CDlgInputCondName::kName);
    Type(edit, QString(29, QChar(0x6C49)) + "ab");  // 58 + 2 bytes
    // The limit counts GBK bytes and not characters: 31 characters fill it here, and the same text
    // would take 89 bytes in UTF-8.
    full = GbkLength(edit.GetWindowText());
    // At the limit neither a one-byte nor a two-byte character gets in.
    Type(edit, QString::fromUtf8("c汉"));
    afterMore = GbkLength(edit.GetWindowText());
    // Backspace has to pass the limit, or a full field could no longer be corrected. It removes
    // the b, which leaves 59 bytes.
    QTest::keyClick(edit.GetWidget(), Qt::Key_Backspace);
    afterBack = GbkLength(edit.GetWindowText());
    static_cast<CDialog&>(w).OnOK();
    return -1;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(full, 60u);
  EXPECT_EQ(afterMore, 60u);
  EXPECT_EQ(afterBack, 59u);
  EXPECT_EQ(dialog.m_strName, QString(29, QChar(0x6C49)).toStdString() + "a");
}

TEST_F(SmallDialogs, CloseConditionsAreCheckedInOrderOnlyWhenSwitchedOn) {
  struct Case {
    std::vector<int> on;  // check boxes switched on
    std::vector<std::pair<UINT, const char*>> values;
    const char* message;  // null: accepted
    UINT focus;
  };
  using D = CDlgSysCloseCond;
  // The first row switches on all four conditions, leaves the values alone and expects one
  // message, so checking stops at the first failure. The rows after it switch on a single
  // condition and spoil one of its fields.
  const Case cases[] = {
      {{D::kTakeProfitOn, D::kStopLossOn, D::kFallBackOn, D::kSidewaysOn}, {}, "目标利润率必须大于0！", D::kTakeProfit},
      {{D::kStopLossOn}, {{D::kStopLoss, "-1"}}, "最大亏损率必须大于0！", D::kStopLoss},
      {{D::kFallBackOn}, {{D::kFallBackBars, "x"}, {D::kFallBack, "3"}}, "回落平仓比较周期必须大于0！", D::kFallBackBars},
      {{D::kFallBackOn}, {{D::kFallBackBars, "5"}, {D::kFallBack, "0"}}, "浮动亏损率必须大于0！", D::kFallBack},
      {{D::kSidewaysOn}, {{D::kSidewaysBars, "0"}}, "横盘平仓比较周期必须大于0！", D::kSidewaysBars},
      {{D::kSidewaysOn}, {{D::kSidewaysBars, "8"}, {D::kSideways, ""}}, "股价振幅必须大于0！", D::kSideways},
      // Off conditions take zeros and negatives.
      {{D::kTakeProfitOn}, {{D::kTakeProfit, "12.5%"}, {D::kStopLoss, "-3"}, {D::kFallBackBars, "0"}}, nullptr, 0},
  };
  for (const Case& c : cases) {
    CQRIndBase formula;
    formula.m_pctj.m_dTakeProfit = 0;
    // A marker: no row touches this field, so an accepted dialog must leave it at 7.
    formula.m_pctj.m_nHoldBars = 7;
    // A copy of the whole structure, so that a refused OK is caught if it writes even one field or
    // switch.
    const CInd_PCTJ before = formula.m_pctj;
    D dialog(&owner, formula);
    UINT focused = 0;
    boxes.clear();
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      auto& d = static_cast<D&>(w);
      for (int id : c.on) d.CheckDlgButton(id, BST_CHECKED);
      for (const auto& [id, text] : c.values) d.SetDlgItemText(static_cast<int>(id), text);
      d.OnOK();
      // The focus has to be read here, while the dialog's controls still exist.
      if (CWnd* f = CWnd::GetFocus()) focused = static_cast<UINT>(f->GetDlgCtrlID());
      // Closes a dialog that refused. In the accepted row OnOK has already ended it, and DoModal
      // still returns IDOK.
      return IDCANCEL;
    });
    if (c.message != nullptr) Answer();
    const INT_PTR result = dialog.DoModal();
    if (c.message != nullptr) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_EQ(boxes, std::vector<std::string>{c.message});
      EXPECT_EQ(focused, c.focus) << c.message;
      EXPECT_EQ(formula.m_pctj, before) << c.message;
    } else {
      EXPECT_EQ(result, IDOK);
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(formula.m_pctj.m_bTakeProfit, 1);
      // The percent sign after the number does not get in the way: 12.5% is stored as 12.5.
      EXPECT_DOUBLE_EQ(formula.m_pctj.m_dTakeProfit, 12.5);
      // Stop loss is switched off in this row, so its -3 is stored without being checked.
      EXPECT_DOUBLE_EQ(formula.m_pctj.m_dStopLoss, -3);
      EXPECT_EQ(formula.m_pctj.m_nHoldBars, 7);
    }
  }
}

}  // namespace

/*
 * Drives dialogs, message boxes and the window creation hook through synthetic keys and clicks on
 * the Qt widgets beneath them. Most tests queue a script with OnNextModal and then call DoModal.
 * The script runs while the dialog is up, and its return value matters only if no key or click has
 * ended the dialog before. Typed data comes back through DoDataExchange into the dialog's members,
 * which are checked after DoModal returns. The tests at the end run the real loop instead, with
 * zero-delay timers armed beforehand in the place of scripts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/SkinHook.h"

namespace {

constexpr UINT kNameEdit = 1007;
constexpr UINT kPortEdit = 1008;
constexpr UINT kPasswordEdit = 1010;
constexpr UINT kCheck = 1020;

// A login-like dialog: three fields, a check box, OK and Cancel.
class FieldsDialog : public CDialog {
 public:
  // These start values reach the controls when the dialog is initialised, so an untouched port
  // edit shows "1080". OK writes the controls back here.
  std::string name;
  int port = 1080;
  std::string password;
  int remember = 0;

  // The order of these calls is relied on elsewhere: the hook test expects the controls to be
  // announced in it, and the Enter test walks from name to port to password.
  FieldsDialog() {
    Layout()
        .Caption("登录")
        .Size(200, 110)
        .Static(0xFFFF, "用户名", CDialogLayout::At(8, 10, 40, 10))
        .Edit(kNameEdit, CDialogLayout::At(50, 8, 100, 12))
        .Edit(kPortEdit, CDialogLayout::At(50, 24, 100, 12), ES_NUMBER)
        .Edit(kPasswordEdit, CDialogLayout::At(50, 40, 100, 12), ES_PASSWORD)
        .Button(kCheck, "记住密码", CDialogLayout::At(50, 56, 80, 10), BS_AUTOCHECKBOX)
        .Button(IDOK, "确定", CDialogLayout::At(40, 86, 50, 14), BS_DEFPUSHBUTTON)
        .Button(IDCANCEL, "取消", CDialogLayout::At(110, 86, 50, 14));
  }
  // Runs in both directions, members to controls at the start and controls to members on OK. The
  // range check must directly follow the port's own exchange, because it judges the value just
  // read and a failure puts the focus back in that edit.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kNameEdit, name);
    DDX_Text(dx, kPortEdit, port);
    DDV_MinMaxInt(dx, port, 1, 65535);
    DDX_Text(dx, kPasswordEdit, password);
    DDX_Check(dx, kCheck, remember);
  }
};

// The result of GetDlgItem is used without a null check, so the id must belong to a control that
// the dialog has already created.
QWidget* Item(CWnd& dialog, UINT id) { return dialog.GetDlgItem(static_cast<int>(id))->GetWidget(); }

// Selecting everything first lets the first character replace the old text. With an empty text no
// key is sent and the old content stays. The cast is unchecked, so the id must name a control
// built on a QLineEdit. Going through key events rather than setting the text keeps the edit's own
// input filter in play.
void TypeInto(CWnd& dialog, UINT id, const QString& text) {
  auto* edit = static_cast<QLineEdit*>(Item(dialog, id));
  edit->selectAll();
  for (QChar ch : text) {  // typed one key at a time, also where no key of the keyboard has the character
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &press);
  }
}

TEST(Dialog, ScriptedModalReturnsOkWithTypedValues) {
  CScriptedUiRunner runner;
  FieldsDialog dlg;
  dlg.name = "old";
  // Queued before DoModal, which does not return until the dialog has ended.
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    EXPECT_EQ(w.GetDlgItem(kNameEdit)->GetWindowText(), "old");  // OnInitDialog moved the data in
    EXPECT_EQ(w.GetDlgItem(kPortEdit)->GetWindowText(), "1080");
    TypeInto(w, kNameEdit, QStringLiteral("张三"));
    TypeInto(w, kPortEdit, QStringLiteral("80a8"));  // the letter is refused by the number-only edit
    TypeInto(w, kPasswordEdit, QStringLiteral("secret"));
    QTest::mouseClick(Item(w, kCheck), Qt::LeftButton);
    QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
    return IDCANCEL;  // the click ended the dialog first
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(runner.Failures().empty());
  EXPECT_EQ(dlg.name, "张三");
  // Of the typed 8, 0, a, 8 the letter is dropped, which leaves 808. That lies between 1 and
  // 65535, so the validation lets OK through.
  EXPECT_EQ(dlg.port, 808);
  EXPECT_EQ(dlg.password, "secret");
  EXPECT_EQ(dlg.remember, 1);
  EXPECT_EQ(dlg.m_hWnd, nullptr);  // destroyed after the loop
}

TEST(Dialog, FailedValidationShowsTheMessageAndKeepsTheDialogOpen) {
  CScriptedUiRunner runner;
  FieldsDialog dlg;
  std::string shown;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    TypeInto(w, kPortEdit, QStringLiteral("70000"));
    QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);  // refused: the message box below answers
    // The refused OK must leave the modal loop running, or the second attempt below would have no
    // dialog to act on.
    EXPECT_TRUE(w.ContinueModal());
    EXPECT_EQ(CWnd::GetFocus(), w.GetDlgItem(kPortEdit));
    TypeInto(w, kPortEdit, QStringLiteral("8080"));
    QTest::mouseClick(Item(w, IDOK), Qt::LeftButton);
    return IDCANCEL;
  });
  // Scripts are used up in the order they are queued: the first serves the dialog, this one the
  // message box that opens inside the first click on OK. That click returns only after this script
  // has answered.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    // The cast to a reference throws if some other window turns up here, so a wrong window cannot
    // pass for the message box.
    shown = dynamic_cast<CMessageBox&>(w).GetText();
    return IDOK;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shown, "请输入一个介于 1 和 65535 之间的整数。");
  EXPECT_EQ(dlg.port, 8080);
}

// Enter in a field moves on to the next control; only the last field confirms.
TEST(Dialog, EnterMovesToTheNextFieldAndConfirmsFromTheLast) {
  CScriptedUiRunner runner;
  FieldsDialog dlg;
  // Must be set before DoModal, since the script presses Enter as soon as it runs.
  dlg.SetEnterToNextField();
  std::vector<CWnd*> focus;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    // Taken before the first key, this records where the focus starts: the name edit, although the
    // static text stands before it in the layout.
    focus.push_back(CWnd::GetFocus());
    QTest::keyClick(Item(w, kNameEdit), Qt::Key_Return);
    focus.push_back(CWnd::GetFocus());
    EXPECT_TRUE(w.ContinueModal());
    QTest::keyClick(Item(w, kPortEdit), Qt::Key_Return);
    focus.push_back(CWnd::GetFocus());
    EXPECT_TRUE(w.ContinueModal());
    // Enter in the last field acts as OK, so the IDCANCEL returned below comes too late to count.
    QTest::keyClick(Item(w, kPasswordEdit), Qt::Key_Return);
    return IDCANCEL;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Asserted rather than expected, because the lines below index three entries.
  ASSERT_EQ(focus.size(), 3u);
  EXPECT_EQ(focus[0]->GetDlgCtrlID(), static_cast<int>(kNameEdit));
  EXPECT_EQ(focus[1]->GetDlgCtrlID(), static_cast<int>(kPortEdit));
  EXPECT_EQ(focus[2]->GetDlgCtrlID(), static_cast<int>(kPasswordEdit));
}

TEST(Dialog, EnterConfirmsAndEscapeCancelsByDefault) {
  for (auto [key, expected] : {std::pair{Qt::Key_Return, IDOK}, std::pair{Qt::Key_Escape, IDCANCEL}}) {
    CScriptedUiRunner runner;
    FieldsDialog dlg;
    // The init capture gives the lambda its own copy of key, because not every compiler accepts a
    // structured binding in a plain capture. The returned -1 matches neither expected result, so a
    // pass proves that the key itself ended the dialog.
    runner.OnNextModal([key = key](CWnd& w) -> INT_PTR {
      QTest::keyClick(Item(w, kNameEdit), key);
      return -1;
    });
    EXPECT_EQ(dlg.DoModal(), expected);
  }
}

// A multi-line rich edit that wants Enter gets its line break; neither its dialog nor the dialog
// that opened it (whose default button Enter would press) closes.
TEST(Dialog, EnterBreaksTheLineOfARichEditThatWantsIt) {
  CScriptedUiRunner runner;
  CDialog owner;
  owner.Layout().Size(240, 120).Button(IDOK, "退出", CDialogLayout::At(4, 100, 50, 14), BS_DEFPUSHBUTTON);
  // Declared before dlg, whose layout callback refers to it, so that it is destroyed after the
  // dialog.
  CRichEditCtrl text;
  CDialog dlg(0, &owner);
  dlg.Layout().Size(200, 100).Control(CDialogLayout::At(4, 4, 150, 60), [&text](CDialog& d, const CRect& r) {
    return text.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, r, &d, 1031);
  });
  dlg.Layout().Button(IDOK, "确定", CDialogLayout::At(4, 80, 50, 14), BS_DEFPUSHBUTTON);
  bool open = false, ownerOpen = false;
  std::string typed;
  runner.OnNextModal([&](CWnd& outer) -> INT_PTR {
    // Queued from inside the outer script, which has already been taken by the owner, so the next
    // modal window to take a script is dlg.
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      text.SetWindowText("A");
      // Puts the caret behind the "A". With the caret at 0 the break would come first and the text
      // would be "\nA".
      text.SetSel(1, 1);
      text.SetFocus();
      QTest::keyClick(text.GetWidget(), Qt::Key_Return);
      // Both states have to be read here, because returning from the script ends the dialog
      // whether or not Enter had closed it.
      open = w.ContinueModal() != 0;
      ownerOpen = outer.ContinueModal() != 0;
      typed = text.GetPlainText();
      return IDCANCEL;
    });
    dlg.DoModal();
    return IDCANCEL;
  });
  owner.DoModal();
  EXPECT_TRUE(open);
  EXPECT_TRUE(ownerOpen);
  EXPECT_EQ(typed, "A\n");
}

// A child dialog that stands alone in a window (an input box in a bar) takes its own Enter and
// Esc; a page of a sheet leaves them to the sheet.
TEST(Dialog, AChildDialogTakesEnterAndEscapeUnlessItIsAPage) {
  // The overrides count and do not call the base class, so Enter and Esc leave the box in place
  // and one box can take all three keys.
  struct Box : CDialog {
    int ok = 0;
    int cancel = 0;
    explicit Box(DWORD style) {
      m_dialogStyle = style;
      Layout().Size(80, 14).Edit(kNameEdit, CDialogLayout::At(2, 1, 70, 12));
    }
    void OnOK() override { ++ok; }
    void OnCancel() override { ++cancel; }
  };
  CWnd holder;
  ASSERT_TRUE(holder.CreateEx(0, nullptr, "holder", WS_POPUP | WS_VISIBLE, CRect(50, 50, 350, 150), nullptr, 0));
  struct Case {
    DWORD style;
    int ok;
    int cancel;
  };
  // A plain child gets Return and keypad Enter as two OKs and Esc as one cancel. With DS_CONTROL
  // the same three keys must leave both counters at 0.
  for (const Case& c : {Case{WS_CHILD, 2, 1}, Case{WS_CHILD | DS_CONTROL, 0, 0}}) {
    Box box(c.style);
    ASSERT_TRUE(box.Create(0, &holder));
    box.ShowWindow(SW_SHOW);
    QWidget* edit = Item(box, kNameEdit);
    QTest::keyClick(edit, Qt::Key_Return);
    // Qt gives the keypad's Enter a key code of its own, so handling Key_Return alone would count
    // just one OK.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(box.ok, c.ok) << std::hex << c.style;
    EXPECT_EQ(box.cancel, c.cancel) << std::hex << c.style;
    // The child window goes before the next round builds another and before its parent, holder, is
    // destroyed.
    box.DestroyWindow();
  }
  holder.DestroyWindow();
}

// Esc in an open drop-down list closes the list; the dialog stays until the next Esc.
TEST(Dialog, EscapeClosesAnOpenDropDownListFirst) {
  CScriptedUiRunner runner;
  // The layout is given this object's address, so it is declared before dlg and outlives it.
  CComboBox combo;
  CDialog dlg;
  dlg.Layout()
      .Size(200, 80)
      .Combo(1138, CDialogLayout::At(10, 10, 100, 60), CBS_DROPDOWNLIST, &combo)
      .Button(IDOK, "确定", CDialogLayout::At(40, 60, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", CDialogLayout::At(110, 60, 50, 14));
  bool openAfterFirst = false, listOpen = false, listClosed = false;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    combo.AddString("不使用代理");
    combo.AddString("HTTP1.1代理");
    auto* box = qobject_cast<QComboBox*>(combo.GetWidget());
    box->setFocus();
    box->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    listOpen = popup != nullptr;
    // Without a popup there is nothing to send the key to. Leaving early keeps the null pointer
    // from being used, and listOpen then fails the test.
    if (popup == nullptr) return -1;
    // The widget with the focus inside the popup is the one that would get a real key press. The
    // popup itself stands in when none has the focus.
    QTest::keyClick(popup->focusWidget() != nullptr ? popup->focusWidget() : popup, Qt::Key_Escape);
    // The list may need some turns of the event loop to close, so this waits up to two seconds.
    // The state is read again afterwards, as the wait can also run out.
    QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000);
    listClosed = QApplication::activePopupWidget() == nullptr;
    openAfterFirst = w.ContinueModal() != 0;
    // Now that the list is closed, Esc has to reach the dialog. The script returns -1, so the
    // expected IDCANCEL can only come from this key.
    QTest::keyClick(box, Qt::Key_Escape);
    return -1;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(listOpen);
  EXPECT_TRUE(listClosed);
  EXPECT_TRUE(openAfterFirst);
}

TEST(Dialog, ModelessDialogIsCreatedHiddenAndHidesOnOk) {
  FieldsDialog dlg;
  ASSERT_TRUE(dlg.Create(0));
  EXPECT_FALSE(dlg.IsWindowVisible());
  dlg.ShowWindow(SW_SHOW);
  EXPECT_TRUE(dlg.IsWindowVisible());
  // Sends what a click on OK would send, with the control id in the low word and the notification
  // code in the high word. For a modeless dialog OK hides the window but keeps its handle, so it
  // can be shown again below.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_NE(dlg.m_hWnd, nullptr);
  dlg.ShowWindow(SW_RESTORE);
  EXPECT_TRUE(dlg.IsWindowVisible());
  dlg.DestroyWindow();
}

TEST(Dialog, RadioGroupsFollowWsGroupAndExchangeTheirIndex) {
  // WS_GROUP on 1150 and 1160 starts two groups of two. DDX_Radio gets the first id of a group and
  // exchanges a zero-based index: side = 1 stands for 1151, kind = 0 for 1160.
  struct Radios : CDialog {
    int side = 1;
    int kind = 0;
    Radios() {
      Layout()
          .Button(1150, "多头", CDialogLayout::At(0, 0, 40, 10), BS_AUTORADIOBUTTON | WS_GROUP)
          .Button(1151, "空头", CDialogLayout::At(0, 12, 40, 10), BS_AUTORADIOBUTTON)
          .Button(1160, "甲", CDialogLayout::At(50, 0, 40, 10), BS_AUTORADIOBUTTON | WS_GROUP)
          .Button(1161, "乙", CDialogLayout::At(50, 12, 40, 10), BS_AUTORADIOBUTTON);
    }
    void DoDataExchange(CDataExchange* dx) override {
      DDX_Radio(dx, 1150, side);
      DDX_Radio(dx, 1160, kind);
    }
  } dlg;
  ASSERT_TRUE(dlg.Create(0));
  EXPECT_EQ(dlg.IsDlgButtonChecked(1151), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(dlg.IsDlgButtonChecked(1160), static_cast<UINT>(BST_CHECKED));
  QTest::mouseClick(Item(dlg, 1150), Qt::LeftButton);
  EXPECT_EQ(dlg.IsDlgButtonChecked(1151), 0u);
  EXPECT_EQ(dlg.IsDlgButtonChecked(1160), static_cast<UINT>(BST_CHECKED));  // the other group keeps its choice
  // TRUE moves the data from the controls to the members. Until then side still holds 1, despite
  // the click.
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.side, 0);
  EXPECT_EQ(dlg.kind, 0);
}

TEST(MessageBoxes, TheAnswerChosenByTheTestComesBack) {
  struct Case {
    UINT type;
    int answer;
    std::vector<int> buttons;
  };
  // The button list is compared in order as well as content, so a box with the right buttons in
  // another sequence fails.
  for (const Case& c : {Case{MB_OK | MB_ICONINFORMATION, IDOK, {IDOK}}, Case{MB_OKCANCEL, IDCANCEL, {IDOK, IDCANCEL}},
                        Case{MB_YESNO | MB_ICONQUESTION, IDNO, {IDYES, IDNO}},
                        Case{MB_YESNOCANCEL | MB_ICONEXCLAMATION, IDYES, {IDYES, IDNO, IDCANCEL}}}) {
    CScriptedUiRunner runner;
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      auto& box = dynamic_cast<CMessageBox&>(w);
      EXPECT_EQ(box.GetText(), "不能删除系统主站!");
      EXPECT_EQ(box.GetButtonIds(), c.buttons);
      QTest::mouseClick(w.GetDlgItem(c.answer)->GetWidget(), Qt::LeftButton);
      return -1;
    });
    EXPECT_EQ(AfxMessageBox("不能删除系统主站!", c.type), c.answer);
  }
}

TEST(MessageBoxes, EscapeAnswersCancelOnlyWhereThereIsOne) {
  // With Cancel present, Esc answers it. A yes/no box has no Cancel and stays open after Esc, so
  // the script goes on to press Enter, which gives IDYES. For MB_OK either key leads to IDOK.
  for (auto [type, expected] : {std::pair{MB_OK, IDOK}, std::pair{MB_YESNOCANCEL, IDCANCEL}, std::pair{MB_YESNO, IDYES}}) {
    CScriptedUiRunner runner;
    runner.OnNextModal([](CWnd& w) -> INT_PTR {
      QTest::keyClick(CWnd::GetFocus()->GetWidget(), Qt::Key_Escape);
      if (w.ContinueModal()) QTest::keyClick(CWnd::GetFocus()->GetWidget(), Qt::Key_Return);  // the default button
      return -1;
    });
    EXPECT_EQ(MessageBox(static_cast<CWnd*>(nullptr), "文本", "标题", type), expected);
  }
}

TEST(SkinSeam, EveryDialogButtonAndEditIsAnnounced) {
  std::vector<std::string> seen;
  // The hook runs once the window has its handle. Setting it returns the previous hook, which is
  // put back afterwards.
  WindowCreateHook before = SetWindowCreateHook([&](CWnd& w, const std::string& cls) {
    EXPECT_NE(w.m_hWnd, nullptr);
    seen.push_back(cls);
  });
  FieldsDialog dlg;
  ASSERT_TRUE(dlg.Create(0));
  SetWindowCreateHook(before);
  // The dialog is announced before its controls. The check box and both push buttons share the
  // class "Button", which gives three of them at the end.
  const std::vector<std::string> expected{"#32770", "Static", "Edit", "Edit", "Edit", "Button", "Button", "Button"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(GetWindowClassName(dlg.m_hWnd), "#32770");
  EXPECT_EQ(GetWindowClassName(dlg.GetDlgItem(kNameEdit)->m_hWnd), "Edit");

  // Message boxes pass the seam as dialogs too.
  seen.clear();
  before = SetWindowCreateHook([&](CWnd&, const std::string& cls) { seen.push_back(cls); });
  CScriptedUiRunner runner;
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDOK; });
  AfxMessageBox("导出完成");
  // Put back before seen goes out of scope, because the hook holds it by reference.
  SetWindowCreateHook(before);
  // Only the two ends of the sequence are pinned down, so the windows between the dialog and its
  // button may vary.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "#32770");
  EXPECT_EQ(seen.back(), "Button");
}

}  // namespace

namespace {

// The real modal loop (no scripted runner): the dialog runs until its OK button is clicked.
TEST(Dialog, RealModalLoopEndsWithTheClickedButton) {
  FieldsDialog dlg;
  // Armed before DoModal blocks, the timer fires inside the dialog's own loop, when the controls
  // exist.
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(dlg.ContinueModal());
    TypeInto(dlg, kNameEdit, QStringLiteral("lisi"));
    // The click waits for a later turn of the loop, so the dialog does not end while the outer
    // callback is still running.
    QTimer::singleShot(0, [&] { QTest::mouseClick(Item(dlg, IDOK), Qt::LeftButton); });
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.name, "lisi");
}

// While a modal dialog runs, the other windows take no input: a click on the main window cannot
// start what would end the dialog's owner under its loop.
TEST(Dialog, AModalDialogBlocksTheOtherWindows) {
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  FieldsDialog dlg;
  bool blocked = false;
  QTimer::singleShot(0, [&] {
    // Qt withholds input from other windows while a modal widget is active, so being that widget
    // is what blocks main. The answer is stored because EndDialog ends this state.
    blocked = QApplication::activeModalWidget() == dlg.GetWidget();
    dlg.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(blocked);
}

}  // namespace

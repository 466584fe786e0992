#include "platform/ui/controls/Dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPointer>
#include <QWidget>

#include <cerrno>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/controls/SkinHook.h"
#include "platform/ui/controls/Static.h"

namespace {

struct DataExchangeFailure {};

template <class Ctrl, class Make>
CDialogLayout::Creator MakeCreator(Ctrl* ctrl, Make make) {
  return [ctrl, make](CDialog& dialog, const CRect& rect) -> BOOL {
    Ctrl* target = ctrl != nullptr ? ctrl : &dialog.AdoptControl(std::make_unique<Ctrl>());
    return make(*target, dialog, rect);
  };
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

// ---- layout ----

CDialogLayout& CDialogLayout::Caption(std::string caption) {
  m_caption = std::move(caption);
  return *this;
}

CDialogLayout& CDialogLayout::Size(int widthDlu, int heightDlu) {
  m_size = CSize(widthDlu, heightDlu);
  return *this;
}

CDialogLayout& CDialogLayout::Static(UINT id, std::string text, CRect dlu, DWORD style, CStatic* ctrl) {
  return Control(dlu, MakeCreator(ctrl, [id, text, style](CStatic& c, CDialog& d, const CRect& r) {
    return c.Create(text, WS_CHILD | WS_VISIBLE | style, r, &d, id);
  }));
}

CDialogLayout& CDialogLayout::Button(UINT id, std::string text, CRect dlu, DWORD style, CButton* ctrl) {
  const DWORD type = style & BS_TYPEMASK;
  const bool tabStop = type != BS_GROUPBOX && ((type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON) || (style & WS_GROUP));
  return Control(dlu, MakeCreator(ctrl, [id, text, style, tabStop](CButton& c, CDialog& d, const CRect& r) {
    return c.Create(text, WS_CHILD | WS_VISIBLE | (tabStop ? WS_TABSTOP : 0) | style, r, &d, id);
  }));
}

CDialogLayout& CDialogLayout::Edit(UINT id, CRect dlu, DWORD style, CEdit* ctrl) {
  return Control(dlu, MakeCreator(ctrl, [id, style](CEdit& c, CDialog& d, const CRect& r) {
    return c.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | style, r, &d, id);
  }));
}

CDialogLayout& CDialogLayout::Combo(UINT id, CRect dlu, DWORD style, CComboBox* ctrl) {
  return Control(dlu, MakeCreator(ctrl, [id, style](CComboBox& c, CDialog& d, const CRect& r) {
    // A template gives the height of the open list; the closed box has its own.
    if (!c.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r, &d, id)) return FALSE;
    c.MoveWindow(r.left, r.top, r.Width(), c.GetWidget()->sizeHint().height(), FALSE);
    return TRUE;
  }));
}

CDialogLayout& CDialogLayout::Control(CRect dlu, Creator create) {
  m_entries.push_back({dlu, std::move(create)});
  return *this;
}

// ---- data exchange ----

CWnd* CDataExchange::PrepareCtrl(int id) {
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  return m_pDlgWnd->GetDlgItem(id);
}

CWnd* CDataExchange::PrepareEditCtrl(int id) {
  CWnd* ctrl = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return ctrl;
}

void CDataExchange::Fail(const std::string& message) {
  if (!message.empty()) AfxMessageBox(message, MB_ICONEXCLAMATION);
  if (CWnd* ctrl = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
    ctrl->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(ctrl); edit != nullptr && m_bEditLastControl) edit->SetSel(0, -1);
  }
  throw DataExchangeFailure{};
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
  CWnd* ctrl = dx->PrepareEditCtrl(id);
  if (ctrl == nullptr) return;
  if (dx->m_bSaveAndValidate) value = ctrl->GetWindowText();
  else ctrl->SetWindowText(value);
}

namespace {

template <class T>
void IntegerText(CDataExchange* dx, int id, T& value, const char* format) {
  CWnd* ctrl = dx->PrepareEditCtrl(id);
  if (ctrl == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    ctrl->SetWindowText(fmt::format(fmt::runtime(format), value));
    return;
  }
  const std::string text = Trimmed(ctrl->GetWindowText());
  char* end = nullptr;
  errno = 0;
  const bool isUnsigned = std::is_unsigned_v<T>;
  const long long parsed = isUnsigned ? static_cast<long long>(std::strtoull(text.c_str(), &end, 10))
                                      : std::strtoll(text.c_str(), &end, 10);
  const bool negativeUnsigned = isUnsigned && !text.empty() && text[0] == '-';
  if (text.empty() || end == nullptr || *end != '\0' || errno == ERANGE || negativeUnsigned ||
      parsed < static_cast<long long>(std::numeric_limits<T>::min()) ||
      parsed > static_cast<long long>(std::numeric_limits<T>::max()))
    dx->Fail("请输入一个整数。");
  value = static_cast<T>(parsed);
}

template <class T>
void RealText(CDataExchange* dx, int id, T& value, int digits) {
  CWnd* ctrl = dx->PrepareEditCtrl(id);
  if (ctrl == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    ctrl->SetWindowText(fmt::format("{:.{}g}", static_cast<double>(value), digits));
    return;
  }
  const std::string text = Trimmed(ctrl->GetWindowText());
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (text.empty() || end == nullptr || *end != '\0' || errno == ERANGE) dx->Fail("请输入一个数字。");
  value = static_cast<T>(parsed);
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) { IntegerText(dx, id, value, "{}"); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { IntegerText(dx, id, value, "{}"); }
void DDX_Text(CDataExchange* dx, int id, long& value) { IntegerText(dx, id, value, "{}"); }
void DDX_Text(CDataExchange* dx, int id, double& value) { RealText(dx, id, value, 15); }
void DDX_Text(CDataExchange* dx, int id, float& value) { RealText(dx, id, value, 6); }

void DDX_Check(CDataExchange* dx, int id, int& value) {
  auto* button = dynamic_cast<CButton*>(dx->PrepareCtrl(id));
  if (button == nullptr) return;
  if (dx->m_bSaveAndValidate) value = button->GetCheck();
  else button->SetCheck(value);
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  CWnd* first = dx->PrepareCtrl(id);
  if (first == nullptr) return;
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (CWnd* w = first; w != nullptr; w = w->GetWindow(GW_HWNDNEXT), ++index) {
    auto* radio = dynamic_cast<CButton*>(w);
    if (radio == nullptr || (w != first && (w->GetStyle() & WS_GROUP))) break;
    const DWORD type = radio->GetButtonStyle();
    if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON) break;
    if (dx->m_bSaveAndValidate) {
      if (radio->GetCheck() == BST_CHECKED && value == -1) value = index;
    } else {
      radio->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& value) {
  auto* combo = dynamic_cast<CComboBox*>(dx->PrepareCtrl(id));
  if (combo == nullptr) return;
  if (dx->m_bSaveAndValidate) value = combo->GetCurSel();
  else combo->SetCurSel(value);
}

void DDX_CBString(CDataExchange* dx, int id, std::string& value) {
  CWnd* ctrl = dx->PrepareCtrl(id);
  auto* box = ctrl != nullptr ? qobject_cast<QComboBox*>(ctrl->GetWidget()) : nullptr;
  if (box == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    value = box->currentText().toStdString();
  } else if (box->isEditable()) {
    box->setEditText(QString::fromStdString(value));
  } else {
    const int found = box->findText(QString::fromStdString(value), Qt::MatchStartsWith);
    if (found >= 0) static_cast<CComboBox*>(ctrl)->SetCurSel(found);
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& ctrl) {
  CWnd* item = dx->m_pDlgWnd->GetDlgItem(id);
  if (item != &ctrl) dx->Fail(fmt::format("控件 {} 不在对话框中。", id));
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars) {
  if (dx->m_bSaveAndValidate && static_cast<int>(QString::fromStdString(value).size()) > maxChars)
    dx->Fail(fmt::format("请输入不超过 {} 个字符。", maxChars));
}

namespace {
template <class T>
void MinMax(CDataExchange* dx, T value, T minValue, T maxValue, const char* kind) {
  if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
    dx->Fail(fmt::format("请输入一个介于 {} 和 {} 之间的{}。", minValue, maxValue, kind));
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) { MinMax(dx, value, minValue, maxValue, "整数"); }
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) { MinMax(dx, value, minValue, maxValue, "整数"); }
void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue) { MinMax(dx, value, minValue, maxValue, "整数"); }
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minValue, double maxValue) {
  MinMax(dx, value, minValue, maxValue, "数字");
}

// ---- dialog ----

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId) {
  m_dialogFont.CreatePointFont(90, "宋体");
  OnMessage(WM_INITDIALOG, [this](WPARAM, LPARAM) -> LRESULT { return OnInitDialog(); });
  for (UINT kind : {CTLCOLOR_EDIT, CTLCOLOR_LISTBOX, CTLCOLOR_BTN, CTLCOLOR_STATIC})
    OnMessage(WM_CTLCOLOREDIT - CTLCOLOR_EDIT + kind, [this, kind](WPARAM w, LPARAM l) -> LRESULT {
      return reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(w)), CWnd::FromHandle(reinterpret_cast<HWND>(l)), kind));
    });
}

CBrush* CDialog::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

CDialog::~CDialog() {
  if (m_hWnd != nullptr) DestroyWindow();
}

CSize CDialog::BaseUnits() const {
  const QFontMetrics metrics(m_dialogFont.GetQFont());
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int average = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
  return CSize(std::max(1, average), std::max(1, metrics.height()));
}

void CDialog::MapDialogRect(CRect* rect) const {
  const CSize base = BaseUnits();
  rect->left = rect->left * base.cx / 4;
  rect->right = rect->right * base.cx / 4;
  rect->top = rect->top * base.cy / 8;
  rect->bottom = rect->bottom * base.cy / 8;
}

BOOL CDialog::CreateDialogWindow(CWnd* parent) {
  if (m_hWnd != nullptr) return FALSE;
  m_ownedControls.clear();
  CRect size(0, 0, m_layout.m_size.cx, m_layout.m_size.cy);
  MapDialogRect(&size);
  const DWORD style = m_dialogStyle & ~WS_VISIBLE;
  if (!CreateEx(0, nullptr, m_layout.m_caption, style, size, parent, (style & WS_CHILD) ? m_templateId : 0))
    return FALSE;
  HWND self = m_hWnd;
  GetWidget()->setFont(m_dialogFont.GetQFont());
  NotifyWindowCreated(*this, kDialogClass);
  if (!IsWindow(self) || !CreateLayout()) {
    if (IsWindow(self)) DestroyWindow();
    return FALSE;
  }
  if (!(style & WS_CHILD)) CenterWindow();
  const BOOL focusFirst = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
  if (!IsWindow(self)) return FALSE;
  if (focusFirst)
    if (CWnd* first = GetNextDlgTabItem(nullptr)) GotoDlgCtrl(first);
  if (m_dialogStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
  return IsWindow(self);
}

void CDialog::ResizeClientArea(int width, int height) {
  const CRect nc = GetNonClientMargins();
  if (QWidget* w = GetWidget()) w->resize(width + nc.left + nc.right, height + nc.top + nc.bottom);
}

BOOL CDialog::CreateLayout() {
  for (const CDialogLayout::Entry& entry : m_layout.m_entries) {
    CRect rect = entry.dlu;
    MapDialogRect(&rect);
    if (!entry.create(*this, rect)) return FALSE;
  }
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  m_modal = true;
  m_dialogStyle &= ~WS_CHILD;
  m_endedBeforeLoop = -1;
  if (!CreateDialogWindow(parent)) {
    m_modal = false;
    return m_endedBeforeLoop != -1 ? m_endedBeforeLoop : -1;
  }
  HWND self = m_hWnd;
  INT_PTR result = m_endedBeforeLoop;
  // The window that was active gets the activation back afterwards, as the owner does.
  const QPointer<QWidget> wasActive = QApplication::activeWindow();
  if (result == -1) {
    ShowWindow(SW_SHOW);
    if (QWidget* w = GetWidget()) {
      w->activateWindow();
      QApplication::setActiveWindow(w);
    }
    result = RunModalLoop();
  }
  if (IsWindow(self)) DestroyWindow();
  if (wasActive != nullptr && wasActive->isVisible()) QApplication::setActiveWindow(wasActive);
  m_modal = false;
  return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (templateId != 0) m_templateId = templateId;
  if (parent != nullptr) m_pParentWnd = parent;
  m_modal = false;
  return CreateDialogWindow(m_pParentWnd != nullptr ? m_pParentWnd : ((m_dialogStyle & WS_CHILD) ? nullptr : AfxGetMainWnd()));
}

void CDialog::EndDialog(INT_PTR result) {
  if (m_hWnd == nullptr) return;
  if (!m_modal) {
    ShowWindow(SW_HIDE);
    return;
  }
  if (ContinueModal()) EndModalLoop(result);
  else m_endedBeforeLoop = result;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const DataExchangeFailure&) {
    return FALSE;
  }
  return TRUE;
}

CWnd* CDialog::GetNextDlgTabItem(CWnd* ctrl, BOOL previous) const {
  std::vector<CWnd*> stops;
  for (CWnd* c = GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT))
    if ((c->GetStyle() & WS_TABSTOP) && c->IsWindowVisible() && c->IsWindowEnabled()) stops.push_back(c);
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), ctrl);
  if (it == stops.end()) return previous ? stops.back() : stops.front();
  const auto at = static_cast<std::size_t>(it - stops.begin());
  const std::size_t n = stops.size();
  return stops[previous ? (at + n - 1) % n : (at + 1) % n];
}

namespace {
// The direct child of dialog that holds wnd (a control's inner window belongs to the control); none
// when wnd lies in a window of its own, such as a dialog this one owns.
CWnd* ControlOf(const CWnd* dialog, CWnd* wnd) {
  for (; wnd != nullptr; wnd = wnd->GetParent()) {
    if (wnd->GetWidget() == nullptr || wnd->GetWidget()->isWindow()) return nullptr;
    if (wnd->GetParent() == dialog) return wnd;
  }
  return nullptr;
}
}  // namespace

void CDialog::NextDlgCtrl() const {
  if (CWnd* next = GetNextDlgTabItem(ControlOf(this, GetFocus()))) const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}

void CDialog::PrevDlgCtrl() const {
  if (CWnd* prev = GetNextDlgTabItem(ControlOf(this, GetFocus()), TRUE)) const_cast<CDialog*>(this)->GotoDlgCtrl(prev);
}

void CDialog::GotoDlgCtrl(CWnd* ctrl) {
  if (ctrl == nullptr) return;
  ctrl->SetFocus();
  if (auto* edit = dynamic_cast<CEdit*>(ctrl); edit != nullptr && !(edit->GetStyle() & ES_MULTILINE)) edit->SetSel(0, -1);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE)) return FALSE;
  // A page leaves Enter and Esc to the dialog that holds it; any other child dialog (an input box
  // in a bar) takes them itself.
  if ((GetStyle() & WS_CHILD) && (m_dialogStyle & DS_CONTROL)) return FALSE;
  if (QApplication::activePopupWidget() != nullptr) return FALSE;  // an open drop-down list takes its keys
  CWnd* target = CWnd::FromHandle(msg->hwnd);
  CWnd* ctrl = target == this ? nullptr : ControlOf(this, target);
  if (target != this && ctrl == nullptr) return FALSE;
  if (ctrl != nullptr && (ctrl->SendMessage(WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg)) & DLGC_WANTMESSAGE))
    return FALSE;
  if (msg->wParam == VK_ESCAPE) {
    CWnd* cancel = GetDlgItem(IDCANCEL);
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), cancel != nullptr ? reinterpret_cast<LPARAM>(cancel->m_hWnd) : 0);
    return TRUE;
  }
  // A multi-line edit that wants Enter gets its line break.
  const bool textEdit = dynamic_cast<CEdit*>(ctrl) != nullptr || dynamic_cast<CRichEditCtrl*>(ctrl) != nullptr;
  if (textEdit && (ctrl->GetStyle() & ES_WANTRETURN)) return FALSE;
  if (auto* button = dynamic_cast<CButton*>(ctrl)) {
    const DWORD type = button->GetButtonStyle();
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) {
      button->Click();
      return TRUE;
    }
  }
  if (m_enterToNextField && ctrl != nullptr) {
    // The last field is the last edit in tab order; from the others Enter moves on.
    bool fieldFollows = false;
    for (CWnd* c = GetNextDlgTabItem(ctrl); c != nullptr && c != ctrl; c = GetNextDlgTabItem(c)) {
      if (c == GetNextDlgTabItem(nullptr)) break;  // wrapped around
      if (dynamic_cast<CEdit*>(c) != nullptr) fieldFollows = true;
    }
    if (fieldFollows) {
      NextDlgCtrl();
      return TRUE;
    }
  }
  const UINT defId = m_defId;
  CWnd* def = GetDlgItem(static_cast<int>(defId));
  if (def != nullptr && !def->IsWindowEnabled()) return TRUE;
  SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(defId), BN_CLICKED), def != nullptr ? reinterpret_cast<LPARAM>(def->m_hWnd) : 0);
  return TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CCtrlBase::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    OnOK();
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

BOOL CDialog::OnEraseBkgnd(CDC* dc) {
  CRect rc;
  GetClientRect(&rc);
  // The background brush is the answer of the dialog's own colour question, if any; a page
  // without one shows the background of the dialog holding it.
  const auto ask = [&](CWnd* wnd) {
    return reinterpret_cast<CBrush*>(
        wnd->SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd)));
  };
  CBrush* brush = ask(this);
  if (brush == nullptr && (GetStyle() & WS_CHILD) && dynamic_cast<CDialog*>(GetParent()) != nullptr) brush = ask(GetParent());
  if (brush != nullptr)
    dc->FillRect(&rc, brush);
  else
    dc->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

// ---- item helpers ----

void CDialog::SetDlgItemText(int id, const std::string& text) {
  if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

std::string CDialog::GetDlgItemText(int id) const {
  CWnd* w = GetDlgItem(id);
  return w != nullptr ? w->GetWindowText() : std::string();
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  SetDlgItemText(id, isSigned ? fmt::format("{}", static_cast<int>(value)) : fmt::format("{}", value));
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  const std::string text = Trimmed(GetDlgItemText(id));
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  const bool ok = !text.empty() && *end == '\0' && errno != ERANGE &&
                  (isSigned ? v >= INT32_MIN && v <= INT32_MAX : v >= 0 && v <= UINT32_MAX);
  if (translated != nullptr) *translated = ok;
  return ok ? static_cast<UINT>(v) : 0;
}

void CDialog::CheckDlgButton(int id, UINT check) {
  if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->SetCheck(static_cast<int>(check));
}

UINT CDialog::IsDlgButtonChecked(int id) const {
  auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
  return b != nullptr ? static_cast<UINT>(b->GetCheck()) : 0;
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  return 0;
}

int CDialog::MessageBox(const std::string& text, const std::string& caption, UINT type) {
  return ::MessageBox(this, text, caption, type);
}

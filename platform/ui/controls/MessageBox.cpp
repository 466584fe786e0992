#include "platform/ui/controls/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include "platform/ui/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Static.h"

namespace {

struct ButtonSpec {
  int id;
  const char* text;
};

std::vector<ButtonSpec> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "确定"}, {IDCANCEL, "取消"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "中止(&A)"}, {IDRETRY, "重试(&R)"}, {IDIGNORE, "忽略(&I)"}};
    case MB_YESNOCANCEL: return {{IDYES, "是(&Y)"}, {IDNO, "否(&N)"}, {IDCANCEL, "取消"}};
    case MB_YESNO: return {{IDYES, "是(&Y)"}, {IDNO, "否(&N)"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "重试(&R)"}, {IDCANCEL, "取消"}};
    default: return {{IDOK, "确定"}};
  }
}

constexpr UINT kIconId = 20;
constexpr UINT kTextId = 0xFFFF;

}  // namespace

CMessageBox::CMessageBox(CWnd* owner, std::string text, std::string caption, UINT type)
    : CDialog(0, owner), m_text(std::move(text)), m_caption(std::move(caption)), m_type(type) {
  Layout().Caption(m_caption);
  m_dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

std::vector<int> CMessageBox::GetButtonIds() const {
  std::vector<int> ids;
  for (const ButtonSpec& b : ButtonsOf(m_type)) ids.push_back(b.id);
  return ids;
}

BOOL CMessageBox::OnInitDialog() {
  // Laid out in pixels from the text's size.
  const QFontMetrics metrics(GetWidget()->font());
  const QRect textBox = metrics.boundingRect(QRect(0, 0, 420, 2000), Qt::TextWordWrap, QString::fromStdString(m_text));
  const int margin = 16;
  int x = margin;
  if (const UINT icon = m_type & MB_ICONMASK) {
    QStyle::StandardPixmap kind = QStyle::SP_MessageBoxInformation;
    if (icon == MB_ICONHAND) kind = QStyle::SP_MessageBoxCritical;
    else if (icon == MB_ICONQUESTION) kind = QStyle::SP_MessageBoxQuestion;
    else if (icon == MB_ICONEXCLAMATION) kind = QStyle::SP_MessageBoxWarning;
    auto& iconCtrl = AdoptControl(std::make_unique<CStatic>());
    iconCtrl.Create("", WS_CHILD | WS_VISIBLE, CRect(x, margin, x + 32, margin + 32), this, kIconId);
    static_cast<QLabel*>(iconCtrl.GetWidget())->setPixmap(QApplication::style()->standardIcon(kind).pixmap(32, 32));
    x += 32 + 12;
  }
  const int textHeight = std::max(textBox.height(), 32);
  auto& text = AdoptControl(std::make_unique<CStatic>());
  text.Create(m_text, WS_CHILD | WS_VISIBLE, CRect(x, margin, x + textBox.width() + 8, margin + textHeight), this, kTextId);
  const std::vector<ButtonSpec> buttons = ButtonsOf(m_type);
  const int bw = 80;
  const int bh = 26;
  const int rowWidth = static_cast<int>(buttons.size()) * (bw + 8) - 8;
  const int width = std::max(x + textBox.width() + 8 + margin, rowWidth + 2 * margin);
  const int by = margin + textHeight + 16;
  int bx = (width - rowWidth) / 2;
  const std::size_t defIndex = std::min<std::size_t>((m_type & MB_DEFMASK) >> 8, buttons.size() - 1);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto& b = AdoptControl(std::make_unique<CButton>());
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    b.Create(buttons[i].text, style, CRect(bx, by, bx + bw, by + bh), this, static_cast<UINT>(buttons[i].id));
    bx += bw + 8;
  }
  SetDefID(static_cast<DWORD>(buttons[defIndex].id));
  ResizeClientArea(width, by + bh + margin);
  CenterWindow();
  GotoDlgCtrl(GetDlgItem(buttons[defIndex].id));
  return FALSE;
}

void CMessageBox::OnCancel() {
  const auto ids = GetButtonIds();
  if (std::find(ids.begin(), ids.end(), IDCANCEL) != ids.end()) EndDialog(IDCANCEL);
  else if (ids.size() == 1) EndDialog(IDOK);
}

BOOL CMessageBox::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const auto ids = GetButtonIds();
  if (HIWORD(wParam) == BN_CLICKED && id != IDCANCEL && std::find(ids.begin(), ids.end(), id) != ids.end()) {
    EndDialog(id);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, UINT type) {
  std::string title = caption;
  if (title.empty()) title = AfxGetApp() != nullptr && !AfxGetApp()->m_pszAppName.empty() ? AfxGetApp()->m_pszAppName : "错误";
  CMessageBox box(owner, text, title, type);
  const INT_PTR result = box.DoModal();
  return result == -1 ? 0 : static_cast<int>(result);
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  return MessageBox(CWnd::FromHandle(owner), text, caption, type);
}

int AfxMessageBox(const std::string& text, UINT type, UINT) {
  CWnd* owner = CWnd::GetActiveWindow();
  if (owner == nullptr) owner = AfxGetMainWnd();
  const std::string caption =
      AfxGetApp() != nullptr && !AfxGetApp()->m_pszAppName.empty() ? AfxGetApp()->m_pszAppName : std::string();
  return MessageBox(owner, text, caption.empty() ? " " : caption, type);
}

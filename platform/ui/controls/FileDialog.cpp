/*
 * Runs Qt's file, colour and folder dialogs as modal windows. DoModal holds the shared path: it
 * gets a Qt dialog from MakeDialog, wraps it as a window and runs the modal loop until Qt reports
 * that the dialog has finished. After OK it calls AcceptResult, which copies the choice into
 * members or refuses it and sends the loop round again. The window is gone by the time DoModal
 * returns, so callers read the result from those members, and only after IDOK.
 */
#include "platform/ui/controls/FileDialog.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <fmt/format.h>

#include "platform/base/Path.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/QtColor.h"

// ---- common ----

QDialog* CCommonDialog::GetQDialog() const { return qobject_cast<QDialog*>(GetWidget()); }

INT_PTR CCommonDialog::DoModal() {
  // A dialog that already has a window is not run a second time; -1 reports this and a failed
  // creation alike.
  if (m_hWnd != nullptr) return -1;
  QDialog* dialog = MakeDialog();
  CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  const QSize size = dialog->sizeHint();
  if (!CreateFromWidget(dialog, WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, size.width(), size.height()), owner, 0))
    return -1;
  HWND self = m_hWnd;
  // The slot keeps the handle and looks the window up again, so a finish that comes when the
  // window is gone ends no loop.
  QObject::connect(dialog, &QDialog::finished, dialog, [self](int code) {
    if (CWnd* w = CWnd::FromHandle(self)) w->EndModalLoop(code == QDialog::Accepted ? IDOK : IDCANCEL);
  });
  CenterWindow();
  ShowWindow(SW_SHOW);
  INT_PTR result = RunModalLoop();
  // Qt has hidden the dialog by the time it reports OK, so a refusal shows it again, with its
  // contents, and starts a new loop. IDCANCEL skips AcceptResult. A window destroyed during the
  // loop ends it too.
  while (result == IDOK && IsWindow(self) && !AcceptResult()) {
    if (QWidget* w = GetWidget()) w->show();
    result = RunModalLoop();
  }
  if (IsWindow(self)) DestroyWindow();
  return result;
}

// ---- file dialog ----

std::vector<std::string> CFileDialog::ParseFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  std::vector<std::string> out;
  // Descriptions and patterns come in pairs. "说明 (*.a;*.b)|*.a;*.b||" splits into the two texts
  // and one empty part; the empty part has no partner and is dropped, which leaves "说明 (*.a *.b)".
  // An empty pair ends the list.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;
    std::string patterns = parts[i + 1];
    for (char& c : patterns)
      if (c == ';') c = ' ';
    // The description's own pattern list gives way to the one Qt reads (blank-separated).
    std::string description = parts[i];
    if (!description.empty() && description.back() == ')')
      if (const auto open = description.rfind('('); open != std::string::npos) description.erase(open);
    while (!description.empty() && description.back() == ' ') description.pop_back();
    out.push_back(description + " (" + patterns + ")");
  }
  return out;
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags, const char* filter,
                         CWnd* parent)
    : CCommonDialog(parent), m_open(openFileDialog != FALSE) {
  m_ofn.Flags = flags;
  std::string ext = defExt != nullptr ? defExt : "";
  // "*.CHT;*.TXT" is cut to "*.CHT" here and loses its leading "*." below, which leaves "CHT";
  // without a semicolon find gives npos and the whole text stays.
  ext = ext.substr(0, ext.find(';'));
  while (!ext.empty() && (ext[0] == '*' || ext[0] == '.')) ext.erase(0, 1);
  m_defExt = ext;
  m_fileName = fileName != nullptr ? fileName : "";
  m_filter = filter != nullptr ? filter : "";
}

QFileDialog* CFileDialog::GetQFileDialog() const { return qobject_cast<QFileDialog*>(GetWidget()); }

QDialog* CFileDialog::MakeDialog() {
  auto* dialog = new QFileDialog;
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);  // asked here, after OnFileNameOK
  dialog->setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  if (m_open) dialog->setFileMode((m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  else dialog->setFileMode(QFileDialog::AnyFile);
  if (!m_ofn.lpstrTitle.empty()) dialog->setWindowTitle(QString::fromStdString(m_ofn.lpstrTitle));
  else dialog->setWindowTitle(m_open ? QStringLiteral("打开") : QStringLiteral("另存为"));
  QStringList filters;
  for (const std::string& f : ParseFilter(m_filter)) filters << QString::fromStdString(f);
  // A pattern given as the file name ("*.TST;*.OPT") is the first filter.
  const bool namePattern = m_fileName.find('*') != std::string::npos;
  if (namePattern) {
    QString patterns = QString::fromStdString(m_fileName).replace(';', ' ');
    // "*.TST;*.OPT" is added as "*.TST *.OPT", unless the first filter already contains exactly
    // that text.
    if (filters.isEmpty() || !filters.front().contains(patterns)) filters.prepend(patterns);
  }
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    // nFilterIndex counts from 1; with three filters, 0 is taken as 1 and 9 as 3, so the index
    // stays in the list.
    const int index = std::clamp(m_ofn.nFilterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog->selectNameFilter(filters[index]);
  }
  if (!m_defExt.empty()) dialog->setDefaultSuffix(QString::fromStdString(m_defExt));
  // Goes before selectFile, so that a full path in the file name can still move the dialog to its
  // own folder.
  if (!m_ofn.lpstrInitialDir.empty()) dialog->setDirectory(QString::fromStdString(NativePath(m_ofn.lpstrInitialDir)));
  if (!m_fileName.empty() && !namePattern) dialog->selectFile(QString::fromStdString(NativePath(m_fileName)));
  return dialog;
}

bool CFileDialog::AcceptResult() {
  QFileDialog* dialog = GetQFileDialog();
  if (dialog == nullptr) return true;
  m_paths.clear();
  for (QString path : dialog->selectedFiles()) {
    QFileInfo info(path);
    // With "CHT" as the default, "report" becomes "report.CHT", while "report.txt" and folders
    // keep their names.
    if (!m_defExt.empty() && info.suffix().isEmpty() && !info.isDir()) path += QStringLiteral(".") + QString::fromStdString(m_defExt);
    m_paths.push_back(QFileInfo(path).absoluteFilePath().toStdString());
  }
  if (m_paths.empty()) return false;
  // OnFileNameOK takes no argument: an override reads the choice through GetPathName and its
  // relatives, so m_paths must be filled by now.
  if (OnFileNameOK()) return false;
  const QFileInfo chosen(QString::fromStdString(m_paths.front()));
  if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !chosen.isFile()) {
    MessageBox(this, fmt::format("{}\n找不到文件。\n请检查文件名是否正确，然后重试。", chosen.fileName().toStdString()),
               GetWindowText(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && chosen.exists()) {
    const int answer = MessageBox(this, fmt::format("{} 已存在。\n要替换它吗？", chosen.fileName().toStdString()),
                                  "确认另存为", MB_YESNO | MB_ICONEXCLAMATION);
    if (answer != IDYES) return false;
  }
  return true;
}

BOOL CFileDialog::OnFileNameOK() { return FALSE; }

std::string CFileDialog::GetPathName() const { return m_paths.empty() ? std::string() : m_paths.front(); }
std::string CFileDialog::GetFileName() const { return QFileInfo(QString::fromStdString(GetPathName())).fileName().toStdString(); }
// For "a.b.CHT" the title is "a.b" and GetFileExt gives "CHT" without the dot.
std::string CFileDialog::GetFileTitle() const {
  return QFileInfo(QString::fromStdString(GetPathName())).completeBaseName().toStdString();
}
std::string CFileDialog::GetFileExt() const { return QFileInfo(QString::fromStdString(GetPathName())).suffix().toStdString(); }
std::string CFileDialog::GetFolderPath() const { return QFileInfo(QString::fromStdString(GetPathName())).absolutePath().toStdString(); }

// ---- colour ----

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
  m_cc.Flags = flags;
  m_cc.rgbResult = initial;
}

QColorDialog* CColorDialog::GetQColorDialog() const { return qobject_cast<QColorDialog*>(GetWidget()); }

QDialog* CColorDialog::MakeDialog() {
  // Qt keeps the custom colours for the whole program, not per dialog, so the caller's are loaded
  // each time. lpCustColors must point to 16 entries that live until DoModal returns.
  if (m_cc.lpCustColors != nullptr)
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ToQColor(m_cc.lpCustColors[i]));
  auto* dialog = new QColorDialog;
  dialog->setOption(QColorDialog::DontUseNativeDialog);
  dialog->setWindowTitle(QStringLiteral("颜色"));
  // Without CC_RGBINIT the dialog starts at black, whatever colour the constructor or
  // SetCurrentColor stored.
  dialog->setCurrentColor((m_cc.Flags & CC_RGBINIT) ? ToQColor(m_cc.rgbResult) : QColor(Qt::black));
  return dialog;
}

// Runs only after OK, so Cancel leaves rgbResult and the caller's array as they were.
bool CColorDialog::AcceptResult() {
  if (QColorDialog* dialog = GetQColorDialog()) m_cc.rgbResult = ToColorRef(dialog->currentColor());
  if (m_cc.lpCustColors != nullptr)
    for (int i = 0; i < 16; ++i) m_cc.lpCustColors[i] = ToColorRef(QColorDialog::customColor(i));
  return true;
}

// ---- folder ----

CFolderDialog::CFolderDialog(std::string prompt, std::string start, UINT, CWnd* parent)
    : CCommonDialog(parent), m_prompt(std::move(prompt)), m_start(std::move(start)) {}

QFileDialog* CFolderDialog::GetQFileDialog() const { return qobject_cast<QFileDialog*>(GetWidget()); }

QDialog* CFolderDialog::MakeDialog() {
  auto* dialog = new QFileDialog;
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  dialog->setWindowTitle(QStringLiteral("浏览文件夹"));
  dialog->setLabelText(QFileDialog::FileName, QString::fromStdString(m_prompt));
  if (!m_start.empty()) dialog->setDirectory(QString::fromStdString(NativePath(m_start)));
  return dialog;
}

bool CFolderDialog::AcceptResult() {
  QFileDialog* dialog = GetQFileDialog();
  const QStringList chosen = dialog != nullptr ? dialog->selectedFiles() : QStringList();
  if (chosen.isEmpty() || !QFileInfo(chosen.front()).isDir()) return false;
  m_folder = QFileInfo(chosen.front()).absoluteFilePath().toStdString();
  return true;
}

std::string BrowseForFolder(CWnd* owner, const std::string& prompt, const std::string& start, UINT flags) {
  CFolderDialog dialog(prompt, start, flags, owner);
  // Cancel and a dialog that could not run both give the empty string.
  return dialog.DoModal() == IDOK ? dialog.GetFolderPath() : std::string();
}

#include "app/settings/dialogs/DlgSetUpdate.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/settings/dialogs/DlgSetGeneral.h"
#include "app/stores/WatchNotes.h"
#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/GoodsTable.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/FileDialog.h"

namespace {

constexpr std::string_view kWatchListBoard = "自选股";

CDlgSetUpdate::ScreeningImport& Importer() {
  static CDlgSetUpdate::ScreeningImport import;
  return import;
}

// The chosen file of an open-file dialog with filter, empty when cancelled.
std::string ChooseFile(CWnd* parent, const char* filter) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, parent);
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : std::string();
}

}  // namespace

void CDlgSetUpdate::SetScreeningImport(ScreeningImport import) { Importer() = std::move(import); }

CDlgSetUpdate::CDlgSetUpdate(CWnd* parent, CWatchNotes* notes) : CDialog(IDD, parent), m_pNotes(notes) {
  m_dialogStyle = WS_CHILD | DS_CONTROL;
  using L = CDialogLayout;
  Layout()
      .Size(336, 150)
      .Static(0xFFFF, "自动更新", L::At(14, 8, 60, 10))
      .Button(kUpdateAuto, "自动下载，安装时询问（推荐）", L::At(24, 22, 170, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(kUpdateAsk, "不自动下载更新，有更新时提示", L::At(24, 36, 170, 10), BS_AUTORADIOBUTTON)
      .Button(kUpdateOff, "关闭自动更新", L::At(24, 50, 170, 10), BS_AUTORADIOBUTTON)
      .Button(kCheckUpdate, "检查是否有可用更新", L::At(210, 34, 90, 14), WS_GROUP)
      .Static(0xFFFF, "数据导出", L::At(14, 72, 60, 10))
      .Button(kExportWatchList, "自选股", L::At(24, 86, 50, 10), BS_AUTOCHECKBOX)
      .Button(kExportConditions, "选股条件", L::At(80, 86, 56, 10), BS_AUTOCHECKBOX)
      .Button(kExportNotes, "股票备注", L::At(142, 86, 56, 10), BS_AUTOCHECKBOX)
      .Button(kExport, "导出", L::At(210, 84, 50, 14))
      .Static(0xFFFF, "数据导入", L::At(14, 108, 60, 10))
      .Button(kImportWatchList, "导入自选股", L::At(24, 122, 60, 14))
      .Button(kImportNotes, "导入股票备注", L::At(90, 122, 64, 14))
      .Button(kImportSmartScreening, "导入智能选股", L::At(160, 122, 64, 14))
      .Button(kImportDiagnosisScreening, "导入诊断选股", L::At(230, 122, 64, 14));
  OnCommandId(kCheckUpdate, [] { PostCheckForUpdate(); });
  OnCommandId(kExport, [this] { OnExport(); });
  OnCommandId(kImportWatchList, [this] {
    const std::string path = ChooseFile(this, "BLK Files (*.blk)|*.blk||");
    if (!path.empty()) ImportWatchList(path);
  });
  OnCommandId(kImportNotes, [this] {
    const std::string path = ChooseFile(this, "Date Files (*.dat)|*.dat||");
    if (!path.empty() && m_pNotes != nullptr) m_pNotes->LoadWatchNotes(path);
  });
  for (const auto& [id, target] : {std::pair{kImportSmartScreening, "XGSelfConfig.xml"},
                                   std::pair{kImportDiagnosisScreening, "ZDXGSelfConfig.xml"}}) {
    const std::string name = target;
    OnCommandId(id, [this, name] {
      if (!Importer()) return;
      const std::string path = ChooseFile(this, "XML Files (*.xml)|*.xml||");
      if (!path.empty()) Importer()(path, name);
    });
  }
}

BOOL CDlgSetUpdate::OnInitDialog() {
  CDialog::OnInitDialog();
  const int type = GetProfileInt("System", "UpdateType", 0);
  CheckRadioButton(kUpdateAuto, kUpdateOff, type == 1 ? kUpdateAsk : type == 2 ? kUpdateOff : kUpdateAuto);
  const BOOL screening = Importer() ? TRUE : FALSE;
  for (UINT id : {kImportSmartScreening, kImportDiagnosisScreening})
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(screening);
  return TRUE;
}

void CDlgSetUpdate::Apply() {
  const int checked = GetCheckedRadioButton(kUpdateAuto, kUpdateOff);
  if (checked == 0) return;
  WriteProfileInt("System", "UpdateType", static_cast<int>(checked - kUpdateAuto));
}

void CDlgSetUpdate::OnExport() {
  const std::string folder = BrowseForFolder(this, "请选择目录：", {}, BIF_NEWDIALOGSTYLE | BIF_EDITBOX);
  if (folder.empty()) return;
  ExportTo(folder, IsDlgButtonChecked(kExportWatchList) == BST_CHECKED,
           IsDlgButtonChecked(kExportConditions) == BST_CHECKED, IsDlgButtonChecked(kExportNotes) == BST_CHECKED);
  MessageBox("导出完成");
}

void CDlgSetUpdate::ExportTo(const std::string& folder, bool watchList, bool conditions, bool notes) {
  const std::string shared = GetSharedFolder();
  if (watchList) CopyFile(GetBoardFilePath(kUserBoardClass, kWatchListBoard), JoinPath(folder, "自选股.BLK"));
  if (conditions) {
    CopyFile(JoinPath(shared, "XGSelfConfig.xml"), JoinPath(folder, "智能选股.xml"));
    CopyFile(JoinPath(shared, "ZDXGSelfConfig.xml"), JoinPath(folder, "诊断选股.xml"));
  }
  if (notes) CopyFile(JoinPath(shared, "ZXGNote.dat"), JoinPath(folder, "股票备注.dat"));
}

void CDlgSetUpdate::ImportWatchList(const std::string& path) {
  std::vector<std::uint32_t> ids = ReadBoardFileIds(kUserBoardClass, kWatchListBoard);
  for (const std::uint32_t id : ReadBoardIdsAt(path))
    if (GoodsFind(static_cast<SecurityId>(id)) != nullptr && std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  SaveBoardIds(kUserBoardClass, kWatchListBoard, ids);
}

#include "net/dialogs/maintenance/PageImportData.h"

#include <vector>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/dialogs/maintenance/MaintenanceFiles.h"
#include "net/maintenance/DacFile.h"
#include "net/maintenance/LocalHistory.h"
#include "platform/base/Path.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"

CPageImportData::CPageImportData() : CPropertyPage(IDD, "数据导入") {
  using L = CDialogLayout;
  Layout()
      .Size(250, 150)
      .Button(kBrowse, "查找路径...", L::At(10, 30, 50, 14))
      .Edit(kPath, L::At(66, 30, 170, 14), ES_AUTOHSCROLL)
      .Button(kRun, "执行...", L::At(186, 60, 50, 14))
      .Control(L::At(10, 134, 226, 8), [this](CDialog& d, const CRect& r) {
        return m_progress.Create(WS_CHILD | PBS_SMOOTH, r, &d, kProgress);
      });
  OnCommandId(kBrowse, [this] { OnBrowse(); });
  OnCommandId(kRun, [this] { OnRun(); });
}

BOOL CPageImportData::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_progress.ShowWindow(SW_HIDE);  // shown only while working
  m_path = GetProfileString("ImportData", "File", DefaultDacPath());
  SetDlgItemText(kPath, m_path);
  return TRUE;
}

void CPageImportData::OnBrowse() {
  m_path = GetDlgItemText(kPath);
  CFileDialog dialog(TRUE, kDacExtension, m_path.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kDacFilter, this);
  if (dialog.DoModal() != IDOK) return;
  m_path = dialog.GetPathName();
  WriteProfileString("ImportData", "File", m_path);
  SetDlgItemText(kPath, m_path);
}

int CPageImportData::OnRun() {
  m_path = GetDlgItemText(kPath);
  // A file that cannot be read (missing, a folder, a read error) ends the import quietly.
  std::string bytes;
  if (!ReadWholeFile(m_path, &bytes)) return -1;
  bool day = true;
  int merged = 0;
  const int range = bytes.size() > 16 ? static_cast<int>(std::min<std::size_t>(bytes.size() - 16, INT32_MAX)) : 0;
  m_progress.SetRange32(0, range);
  m_progress.ShowWindow(SW_SHOW);
  std::size_t done = 17;
  const DacReadResult result =
      ReadDac(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), day, [&](std::uint32_t id, const CLocalBarRecord* records, std::uint32_t n) {
        m_progress.SetPos(static_cast<int>(std::min<std::size_t>(done - 16, INT32_MAX)));
        done += 8 + std::size_t{40} * n;
        CGoods* goods = GoodsFind(id);
        if (goods == nullptr) return;
        if (MergeLocalBars(*goods, day ? LocalBars::kDay : LocalBars::kFiveMinute, records, n) > 0) ++merged;
      });
  m_progress.ShowWindow(SW_HIDE);
  NotifyStocksChanged();
  if (result != DacReadResult::kOk) {
    MessageBox("数据导入格式错误!", "", MB_ICONWARNING);
    return -1;
  }
  MessageBox("数据导入完成!", "", MB_OK);
  return merged;
}

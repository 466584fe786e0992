#include "net/dialogs/maintenance/PageExportData.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "net/dialogs/BoardPickers.h"
#include "net/dialogs/maintenance/MaintenanceFiles.h"
#include "net/maintenance/DacFile.h"
#include "net/maintenance/LocalHistory.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Clock.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr char kExportSystemClass[] = "系统板块类";

long EditNumber(const CDialog& d, int id) {
  const std::string text = d.GetDlgItemText(id);
  return std::strtol(text.c_str(), nullptr, 10);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

CPageExportData::CPageExportData() : CPropertyPage(IDD, "数据导出") {
  using L = CDialogLayout;
  Layout()
      .Size(250, 150)
      .Button(kRange, "导出范围", L::At(10, 10, 50, 14))
      .Edit(kBoardName, L::At(66, 10, 170, 14), ES_READONLY)
      .Static(65535, "代码范围:", L::At(10, 34, 50, 10))
      .Edit(kCodeFrom, L::At(66, 32, 70, 14), ES_NUMBER)
      .Static(65535, "-", L::At(142, 34, 10, 10))
      .Edit(kCodeTo, L::At(156, 32, 80, 14), ES_NUMBER)
      .Static(65535, "日期范围:", L::At(10, 54, 50, 10))
      .Edit(kDateFrom, L::At(66, 52, 70, 14), ES_NUMBER)
      .Static(65535, "-", L::At(142, 54, 10, 10))
      .Edit(kDateTo, L::At(156, 52, 80, 14), ES_NUMBER)
      .Button(kDay, "日线", L::At(66, 72, 50, 12), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(kFiveMinute, "5分钟线", L::At(130, 72, 60, 12), BS_AUTORADIOBUTTON)
      .Button(kBrowse, "查找路径...", L::At(10, 92, 50, 14))
      .Edit(kPath, L::At(66, 92, 170, 14), ES_AUTOHSCROLL)
      .Button(kRun, "执行...", L::At(186, 114, 50, 14))
      .Control(L::At(10, 134, 226, 8), [this](CDialog& d, const CRect& r) {
        return m_progress.Create(WS_CHILD | PBS_SMOOTH, r, &d, kProgress);
      });
  OnCommandId(kRange, [this] { OnRange(); });
  OnCommandId(kBrowse, [this] { OnBrowse(); });
  OnCommandId(kRun, [this] { OnRun(); });
}

BOOL CPageExportData::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_progress.ShowWindow(SW_HIDE);  // shown only while working
  m_path = GetProfileString("ExportData", "File", DefaultDacPath());
  SetBoard(GetProfileString("ExportData", "Class", kExportSystemClass),
           GetProfileString("ExportData", "Group", "全部股票"));
  SetDlgItemText(kPath, m_path);
  SYSTEMTIME now;
  GetLocalTime(&now);
  const long today = now.wYear * 10000L + now.wMonth * 100L + now.wDay;
  SetDlgItemText(kDateFrom, std::to_string(today / 100 * 100 + 1));
  SetDlgItemText(kDateTo, std::to_string(today));
  CheckRadioButton(kDay, kFiveMinute, kDay);
  return TRUE;
}

void CPageExportData::SetBoard(const std::string& className, const std::string& boardName) {
  m_board = CBoard();
  m_board.className = className;
  m_board.boardName = boardName;
  m_board.categoryMask = className == kExportSystemClass ? GetSystemBoardMask(boardName) : 0;
  m_board.Load();
  SetDlgItemText(kBoardName, boardName);
  const bool codes = className == kExportSystemClass && (StartsWith(boardName, "沪") || StartsWith(boardName, "深")) &&
                     !m_board.members.empty();
  for (UINT id : {kCodeFrom, kCodeTo})
    if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(codes);
  // The lowest and highest codes, so that the pre-filled range keeps every member.
  const auto byId = [](const CGoods* a, const CGoods* b) { return a->GetId() < b->GetId(); };
  const auto [low, high] = codes ? std::minmax_element(m_board.members.begin(), m_board.members.end(), byId)
                                 : std::pair{m_board.members.end(), m_board.members.end()};
  SetDlgItemText(kCodeFrom, codes ? (*low)->GetCodeText() : "");
  SetDlgItemText(kCodeTo, codes ? (*high)->GetCodeText() : "");
}

void CPageExportData::OnRange() {
  std::string className = m_board.className, boardName = m_board.boardName;
  if (!PickOneBoard(this, className, boardName)) return;
  SetBoard(className, boardName);
  WriteProfileString("ExportData", "Class", className);
  WriteProfileString("ExportData", "Group", boardName);
}

void CPageExportData::OnBrowse() {
  m_path = GetDlgItemText(kPath);
  CFileDialog dialog(FALSE, kDacExtension, m_path.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDacFilter, this);
  if (dialog.DoModal() != IDOK) return;
  m_path = dialog.GetPathName();
  WriteProfileString("ExportData", "File", m_path);
  SetDlgItemText(kPath, m_path);
}

int CPageExportData::OnRun() {
  m_path = GetDlgItemText(kPath);
  const auto enabled = [this](UINT id) {
    CWnd* w = GetDlgItem(id);
    return w != nullptr && w->IsWindowEnabled();
  };
  const long codeFrom = enabled(kCodeFrom) ? EditNumber(*this, kCodeFrom) : 0;
  const long codeTo = enabled(kCodeTo) ? EditNumber(*this, kCodeTo) : 0;
  const long from = EditNumber(*this, kDateFrom);
  const long to = EditNumber(*this, kDateTo);
  if (to < from) {
    MessageBox("日期输入错误!", "", MB_ICONWARNING);
    return -1;
  }
  m_board.Load();
  std::vector<CGoods*> stocks = m_board.members;
  std::erase_if(stocks, [&](CGoods* g) {
    if (g == nullptr) return true;
    const long code = static_cast<long>(g->GetId() % 1000000);
    return (codeFrom != 0 && code < codeFrom) || (codeTo != 0 && code > codeTo);
  });
  const bool day = IsDlgButtonChecked(kDay) == BST_CHECKED;
  CAtomicFile file(m_path);
  if (!file.IsOpen()) return -1;
  // Five-minute times run from 09:30 of the first day to 15:00 of the last (yymmddHHMM).
  const auto first = static_cast<std::uint32_t>(day ? from : from % 1000000 * 10000 + 930);
  const auto last = static_cast<std::uint32_t>(day ? to : to % 1000000 * 10000 + 1500);
  CDacWriter writer(day);
  m_progress.SetRange32(0, static_cast<int>(stocks.size()));
  m_progress.ShowWindow(SW_SHOW);
  int blocks = 0;
  for (std::size_t i = 0; i < stocks.size(); ++i) {
    m_progress.SetPos(static_cast<int>(i));
    // The records found size the block, whatever the calendar between the dates.
    const std::vector<CLocalBarRecord> records =
        CopyLocalBars(*stocks[i], day ? LocalBars::kDay : LocalBars::kFiveMinute, first, last);
    if (records.empty()) continue;
    writer.AddBlock(stocks[i]->GetId(), records.data(), records.size());
    ++blocks;
  }
  m_progress.ShowWindow(SW_HIDE);
  if (!file.Write(writer.Bytes()) || !file.Commit()) return -1;
  MessageBox("数据导出完成!", "", MB_ICONINFORMATION);
  return blocks;
}

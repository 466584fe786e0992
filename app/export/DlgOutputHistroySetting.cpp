/*
 * Exports bars of the given stocks, over a date range and for a chosen period, to text files in a
 * folder. Both export buttons take one path: UpdateData reads the dates, TakeFolder checks the
 * folder, and ForEachStock builds a job and runs the writer it was given. OnExport leaves the
 * dialog open, while OnFixed stores the settings in the profile and closes it. m_kind and
 * m_multiplier follow the period combo and are read when an export starts.
 */
#include "app/export/DlgOutputHistroySetting.h"

#include <ctime>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "formula/export/HistoryExport.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Clock.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/FileDialog.h"

namespace {

// Packs the local date as yyyymmdd: for 5 January 2010 tm_year is 110 and tm_mon 0, so 20100000 +
// 100 + 5 gives 20100105.
std::uint32_t DateOf(std::time_t t) {
  const std::tm tm = LocalTm(t);
  return static_cast<std::uint32_t>((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday);
}

}  // namespace

CDlgOutputHistroySetting::CDlgOutputHistroySetting(std::vector<CGoods*> stocks, std::string titles, std::string names,
                                                   CWnd* parent)
    : CDialog(IDD, parent),
      m_stocks(std::move(stocks)),
      m_titles(std::move(titles)),
      m_names(std::move(names)) {
  using L = CDialogLayout;
  Layout()
      .Caption("历史数据导出")
      .Size(260, 168)
      .Static(65535, "开始日期：", L::At(10, 12, 44, 10))
      .Edit(kStart, L::At(56, 10, 70, 14), ES_NUMBER)
      .Static(65535, "结束日期：", L::At(134, 12, 44, 10))
      .Edit(kEnd, L::At(180, 10, 70, 14), ES_NUMBER)
      .Static(65535, "日期格式为8位数字,例如：2010年1月5日应填写“20100105”", L::At(10, 30, 240, 10))
      .Static(65535, "选择周期：", L::At(10, 48, 44, 10))
      .Combo(kPeriod, L::At(56, 46, 70, 100), WS_VSCROLL | CBS_DROPDOWNLIST, &m_period)
      .Button(kChooseFolder, "选择输出目录", L::At(10, 66, 60, 14))
      .Static(kFolder, "", L::At(76, 68, 174, 10))
      .Static(65535, "导出数据只包括本地已经下载的历史数据", L::At(10, 88, 240, 10))
      .Control(L::At(10, 104, 240, 10),
               [this](CDialog& d, const CRect& r) {
                 return m_progress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, r, &d, kProgress);
               })
      .Button(kExport, "开始导出", L::At(10, 126, 70, 16))
      .Button(kFixed, "固定指标生成", L::At(95, 126, 70, 16))
      .Button(kQuit, "退  出", L::At(180, 126, 70, 16));
  OnCommandId(kChooseFolder, [this] { OnChooseFolder(); });
  OnCommandId(kExport, [this] { OnExport(); });
  OnCommandId(kFixed, [this] { OnFixed(); });
  OnCommandId(kQuit, [this] { EndDialog(IDCANCEL); });
  OnControlNotify(CBN_SELCHANGE, kPeriod, [this] { OnPeriodChanged(); });
}

BOOL CDlgOutputHistroySetting::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_progress.SetPos(0);
  // The stored dates are read but the dialog always starts on the last 30 days.
  GetProfileInt("Output", "ValueStart", 0);
  GetProfileInt("Output", "ValueEnd", 0);
  m_folder = GetProfileString("Output", "Path", "");
  for (const HistoryExportPeriod& p : HistoryExportPeriods()) m_period.AddString(p.text);
  m_period.SetCurSel(0);
  // SetCurSel sends no CBN_SELCHANGE, so OnPeriodChanged does not run here. These values must
  // therefore match the first entry of HistoryExportPeriods.
  m_kind = 4;
  m_multiplier = 1;
  m_start = DateOf(CurrentTime() - 30 * 86400);
  const std::uint32_t started = GetMarketClock().startupDate.load();
  // A startup date of 0 falls back to today by the local clock.
  m_end = started != 0 ? started : DateOf(CurrentTime());
  if (m_folder.empty()) m_folder = GetPersonalFolder();
  SetDlgItemText(kFolder, m_folder);
  // Copies the two dates into the edit boxes, so it has to follow their assignment.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgOutputHistroySetting::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kStart, m_start);
  DDX_Text(dx, kEnd, m_end);
}

void CDlgOutputHistroySetting::OnPeriodChanged() {
  const int i = m_period.GetCurSel();
  const auto& periods = HistoryExportPeriods();
  // The combo was filled in the order of HistoryExportPeriods, so one index serves both. With no
  // selection it is -1 and the last period stays in force.
  if (i < 0 || i >= static_cast<int>(periods.size())) return;
  m_kind = periods[static_cast<std::size_t>(i)].kind;
  m_multiplier = periods[static_cast<std::size_t>(i)].multiplier;
}

void CDlgOutputHistroySetting::OnChooseFolder() {
  std::string folder = BrowseForFolder(this, "选择数据导出目录:", m_folder);
  // An empty result keeps the present folder.
  if (folder.empty()) return;
  if (folder.back() != '/') folder += '/';
  m_folder = folder;
  SetDlgItemText(kFolder, m_folder);
}

bool CDlgOutputHistroySetting::TakeFolder() {
  if (!CheckHistoryExportFolder(m_folder)) {
    MessageBox("未找到指定的文件夹！");
    return false;
  }
  SetDlgItemText(kFolder, m_folder);
  return true;
}

template <class Write>
int CDlgOutputHistroySetting::ForEachStock(Write write) {
  // The job points to this set, so it must live until the loop is done. The count returned comes
  // from the single Commit at the end; the writers' own results are not used.
  CAtomicFileSet files;
  HistoryExportJob job;
  job.files = &files;
  job.folder = m_folder;
  job.kind = m_kind;
  job.multiplier = m_multiplier;
  HistoryExportRange(m_kind, m_start, m_end, job.from, job.to);
  m_progress.SetRange32(0, static_cast<int>(m_stocks.size()));
  m_progress.SetStep(1);
  m_progress.SetPos(0);
  for (CGoods* goods : m_stocks) {
    // A null stock is skipped but still advances the bar, whose range counts it.
    if (goods != nullptr) write(*goods, job);
    m_progress.StepIt();
  }
  return static_cast<int>(files.Commit());
}

int CDlgOutputHistroySetting::OnExport() {
  // The edit boxes are read first, because the date check below works on m_start and m_end.
  if (!UpdateData(TRUE) || !TakeFolder()) return -1;
  if (!IsHistoryExportDateValid(m_start, m_end)) {
    MessageBox("时间日期设置不对！");
    return -1;
  }
  // Split once for the whole run; the writer can hold it by reference because ForEachStock calls
  // it before returning.
  const std::vector<std::string> columns = SplitHistoryColumns(m_names);
  const int written = ForEachStock([&](CGoods& goods, const HistoryExportJob& job) {
    return WriteListColumnsFile(goods, job, m_titles, columns);
  });
  MessageBox("导出完成！");
  return written;
}

int CDlgOutputHistroySetting::OnFixed() {
  if (!UpdateData(TRUE) || !TakeFolder()) return -1;
  // Stored before the export, so the settings are kept whatever number of files results.
  // OnInitDialog takes its folder from the path written here.
  WriteProfileInt("Output", "ValueStart", static_cast<int>(m_start));
  WriteProfileInt("Output", "ValueEnd", static_cast<int>(m_end));
  WriteProfileString("Output", "Path", m_folder);
  const int written =
      ForEachStock([](CGoods& goods, const HistoryExportJob& job) { return WriteFixedIndicatorsFile(goods, job); });
  EndDialog(IDOK);
  return written;
}

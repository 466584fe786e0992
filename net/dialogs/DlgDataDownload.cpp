/*
 * Lets the user choose a board, a code and date range and kinds of data, and turns the choice into
 * requests on the shared download queue. SetBoard loads the board and refreshes the code fields;
 * OnOK copies the fields into members, and QueueRequests then builds the requests from these.
 * RunDataDownload wraps the modal dialog and starts the queue after OK. The chosen board and the
 * end date are kept in the profile and used as defaults the next time.
 */
#include "net/dialogs/DlgDataDownload.h"

#include <charconv>
#include <memory>

#include "core/boards/BoardStore.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "net/dialogs/DialogSkin.h"
#include "net/dialogs/DlgDownload.h"
#include "net/dialogs/BoardPickers.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/DownloadQueue.h"
#include "net/download/UpdatePackageRequest.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

namespace {

constexpr char kSystemClass[] = "系统板块类";

// The whole text must be a number that fits 32 bits: "000001" gives 1, while an empty text, "60a"
// or an overflow gives 0.
std::uint32_t CodeNumber(const std::string& text) {
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace

CDlgDataDownload::CDlgDataDownload(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("数据下载")
      .Size(220, 150)
      .Button(kRange, "下载范围", L::At(8, 8, 50, 14))
      .Edit(kBoardName, L::At(64, 9, 148, 12), ES_READONLY)
      .Static(65535, "代码范围:", L::At(8, 30, 50, 10))
      .Edit(kCodeFrom, L::At(64, 28, 68, 12))
      .Edit(kCodeTo, L::At(144, 28, 68, 12))
      .Static(65535, "日期范围:", L::At(8, 48, 50, 10))
      .Edit(kDateFrom, L::At(64, 46, 68, 12))
      .Edit(kDateTo, L::At(144, 46, 68, 12))
      .Button(kTrend, "当日走势", L::At(8, 68, 60, 10), BS_AUTOCHECKBOX)
      .Button(kDay, "日线数据", L::At(78, 68, 60, 10), BS_AUTOCHECKBOX)
      .Button(kMinute30, "30分钟数据", L::At(148, 68, 64, 10), BS_AUTOCHECKBOX)
      .Button(kMinute5, "5分钟数据", L::At(8, 84, 60, 10), BS_AUTOCHECKBOX)
      .Button(kMinute1, "1分钟数据", L::At(78, 84, 60, 10), BS_AUTOCHECKBOX)
      .Button(kF10, "F10资料", L::At(148, 84, 64, 10), BS_AUTOCHECKBOX)
      .Button(kArcanix, "Arcanix", L::At(8, 100, 60, 10), BS_AUTOCHECKBOX);
  AddSkinButton(Layout(), IDOK, "确认", L::At(52, 126, 50, 14), BS_DEFPUSHBUTTON, m_ok);
  AddSkinButton(Layout(), IDCANCEL, "取消", L::At(118, 126, 50, 14), 0, m_cancel);
  OnCommandId(kRange, [this] { OnSelectRange(); });
  for (UINT id : {kTrend, kDay, kMinute5, kMinute1, kMinute30, kF10}) OnCommandId(id, [this] { UpdateDateEnabling(); });
  // RunDataDownload saves the end date under this key, so the end of the last batch becomes the
  // start of the next.
  m_dateFrom = GetProfileInt("System", "XZDate", 0);
  m_dateTo = static_cast<int>(GetMarketClock().marketDate.load());
}

BOOL CDlgDataDownload::OnInitDialog() {
  // Must run before SetBoard: it moves the members into the controls, and m_codeFrom and m_codeTo,
  // still empty here, would wipe the codes SetBoard writes.
  CDialog::OnInitDialog();
  CenterWindow();
  SkinOkCancel(m_ok, m_cancel);
  SetBoard(GetProfileString("PHXZ", "Class", kSystemClass), GetProfileString("PHXZ", "Group", "全部股票"));
  UpdateDateEnabling();
  return TRUE;
}

void CDlgDataDownload::SetBoard(const std::string& className, const std::string& boardName) {
  m_board.className = className;
  m_board.boardName = boardName;
  m_board.categoryMask = className == kSystemClass ? GetSystemBoardMask(boardName) : 0;
  m_board.Load();
  if (m_hWnd != nullptr) SetDlgItemText(kBoardName, boardName);
  UpdateCodeRange();
}

void CDlgDataDownload::UpdateCodeRange() {
  // Takes as many bytes as this one character has in the source encoding; the comparison with the
  // other prefix works because both are equally long.
  const std::string head = m_board.boardName.substr(0, std::string("沪").size());
  // The first and last members supply the range, so an empty board must be ruled out before
  // front() and back() are called.
  const bool ranged = m_board.className == kSystemClass && (head == "沪" || head == "深") && !m_board.members.empty();
  if (m_hWnd == nullptr) return;
  GetDlgItem(kCodeFrom)->EnableWindow(ranged);
  GetDlgItem(kCodeTo)->EnableWindow(ranged);
  SetDlgItemText(kCodeFrom, ranged ? m_board.members.front()->GetCodeText() : "");
  SetDlgItemText(kCodeTo, ranged ? m_board.members.back()->GetCodeText() : "");
}

void CDlgDataDownload::UpdateDateEnabling() {
  bool any = false;
  for (UINT id : {kDay, kMinute5, kMinute1, kMinute30, kF10}) any = any || IsDlgButtonChecked(id) != 0;
  GetDlgItem(kDateFrom)->EnableWindow(any);
  GetDlgItem(kDateTo)->EnableWindow(any);
}

void CDlgDataDownload::OnSelectRange() {
  std::string className = m_board.className, boardName = m_board.boardName;
  if (PickOneBoard(this, className, boardName)) {
    SetBoard(className, boardName);
  } else {
    // Rewrites the code fields even without a new board, so codes typed by hand are replaced.
    UpdateCodeRange();
  }
}

void CDlgDataDownload::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kCodeFrom, m_codeFrom);
  DDX_Text(dx, kCodeTo, m_codeTo);
  DDX_Text(dx, kDateFrom, m_dateFrom);
  DDX_Text(dx, kDateTo, m_dateTo);
}

int CDlgDataDownload::QueueRequests() {
  int count = 0;
  auto fill = [this](CDataDownloadRequest& r) {
    r.m_boardMask = m_board.categoryMask;
    for (const CGoods* g : m_board.members) r.m_ids.push_back(g->GetId());
    // For a board without a code range the fields are empty, and both codes become 0.
    r.m_codeFrom = CodeNumber(m_codeFrom);
    r.m_codeTo = CodeNumber(m_codeTo);
    r.m_dateFrom = static_cast<std::uint32_t>(m_dateFrom);
    r.m_dateTo = static_cast<std::uint32_t>(m_dateTo);
  };
  // Each button with the kind number its request takes; the list order is also the queue order,
  // daily bars first.
  const std::pair<UINT, std::uint8_t> bars[] = {{kDay, 0}, {kMinute30, 3}, {kMinute5, 2}, {kMinute1, 1}};
  for (const auto& [id, kind] : bars) {
    if (IsDlgButtonChecked(id) == 0) continue;
    auto request = std::make_unique<CBarDownloadRequest>(kind);
    fill(*request);
    Downloads().Append(std::move(request));
    ++count;
  }
  if (IsDlgButtonChecked(kF10) != 0) {
    auto request = std::make_unique<CF10DownloadRequest>();
    fill(*request);
    Downloads().Append(std::move(request));
    ++count;
  }
  if (IsDlgButtonChecked(kArcanix) != 0) {
    Downloads().Append(std::make_unique<CUpdatePackageRequest>(kPackageArcanix));
    ++count;
  }
  return count;
}

void CDlgDataDownload::OnOK() {
  // A field that cannot be read keeps the dialog open. QueueRequests depends on the members filled
  // here.
  if (!UpdateData(TRUE)) return;
  const int count = QueueRequests();
  WriteProfileString("PHXZ", "Class", m_board.className);
  WriteProfileString("PHXZ", "Group", m_board.boardName);
  // Nothing queued ends as IDCANCEL, so RunDataDownload neither starts a batch nor saves the date.
  EndDialog(count > 0 ? IDOK : IDCANCEL);
}

bool RunDataDownload(CWnd* parent, CDlgDownload& downloads) {
  if (Downloads().IsRunning()) {
    downloads.ShowWindow(SW_SHOW);
    return false;
  }
  CDlgDataDownload dialog(parent);
  if (dialog.DoModal() != IDOK) return false;
  // Set before ShowAndStart so that it is in place when the batch begins.
  Downloads().SetCompletion(kCommandDownloadDone, 0);
  WriteProfileInt("System", "XZDate", dialog.m_dateTo);
  downloads.ShowAndStart();
  return true;
}

#include "net/dialogs/DlgYXZZ.h"

#include <fmt/format.h>

#include <limits>

namespace {

// The shortest time of the running test, over every speed test of the program.
std::uint32_t bestTime = std::numeric_limits<std::uint32_t>::max();

}  // namespace

std::string ProbeSpeedText(int elapsedMs, bool answered) {
  if (elapsedMs < 0) return "正在测试...";
  if (!answered) return "测试失败";
  if (elapsedMs <= 50) return fmt::format("很快({}ms)", elapsedMs);
  if (elapsedMs <= 100) return fmt::format("一般({}ms)", elapsedMs);
  return fmt::format("较慢({}ms)", elapsedMs);
}

std::string ProbeLoadText(int load) {
  if (load < 0) return "状态未知";
  if (load <= 2000) return fmt::format("空闲({}%)", load / 100);
  if (load <= 4000) return fmt::format("一般({}%)", load / 100);
  return fmt::format("较忙({}%)", load / 100);
}

BOOL PostToWindowId(WindowId window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(reinterpret_cast<HWND>(window), message, wParam, lParam);
}

CDlgYXZZ::CDlgYXZZ(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("优选主站")
      .Size(292, 165)
      .Control(L::At(7, 7, 278, 130),
               [this](CDialog& d, const CRect& r) {
                 return m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                                      r, &d, kList);
               })
      .Button(kRetest, "重新测试", L::At(170, 144, 55, 14))
      .Button(kBack, "返回", L::At(230, 144, 55, 14), BS_DEFPUSHBUTTON);
  SetDefID(kBack);
  OnCommandId(kRetest, [this] { OnRetest(); });
  OnCommandId(kBack, [this] { OnOK(); });
  OnMessage(UM_PROBE_DONE, [this](WPARAM, LPARAM) -> LRESULT {
    RefreshList();
    return 0;
  });
  OnControlNotify(NM_DBLCLK, kList, [this] {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    if (pos == nullptr) return;
    const auto data = static_cast<int>(m_list.GetItemData(m_list.GetNextSelectedItem(pos)));
    if (data >= 0 && data < static_cast<int>(m_probes.size())) {
      m_chosen = data;
      EndDialog(IDOK);
    }
  });
}

CDlgYXZZ::~CDlgYXZZ() {
  DetachAndStop();
  m_probes.clear();
}

WindowId CDlgYXZZ::Owner() const { return reinterpret_cast<WindowId>(m_hWnd); }

BOOL CDlgYXZZ::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, "序号", LVCFMT_LEFT, 50);
  m_list.InsertColumn(1, "主站名称", LVCFMT_LEFT, 160);
  m_list.InsertColumn(2, "网络速度", LVCFMT_LEFT, 90);
  m_list.InsertColumn(3, "拥挤程度", LVCFMT_LEFT, 90);
  bestTime = std::numeric_limits<std::uint32_t>::max();
  StartProbes();
  RefreshList();
  return TRUE;
}

void CDlgYXZZ::StartProbes() {
  for (auto& probe : m_probes) {
    probe->ownerWindow = Owner();
    probe->Start(THREAD_PRIORITY_BELOW_NORMAL);
  }
}

void CDlgYXZZ::DetachAndStop() {
  // Detached first, so that no message reaches a dialog that is going.
  for (auto& probe : m_probes) probe->ownerWindow = 0;
  for (auto& probe : m_probes) probe->Stop();
}

void CDlgYXZZ::RefreshList() {
  for (std::size_t i = 0; i < m_probes.size(); ++i) {
    const CProbeThread& probe = *m_probes[i];
    const int row = static_cast<int>(i);
    const std::string number = fmt::format("{}", i + 1);
    if (row < m_list.GetItemCount())
      m_list.SetItemText(row, 0, number);
    else
      m_list.InsertItem(row, number);
    const CHostEntry& host = probe.Host();
    m_list.SetItemText(row, 1, host.name.empty() ? fmt::format("{}({})", host.address, host.port) : host.name);
    const int elapsed = probe.elapsedMs.load();
    const bool answered = probe.answered.load() != 0;
    m_list.SetItemText(row, 2, ProbeSpeedText(elapsed, answered));
    m_list.SetItemText(row, 3, elapsed < 0 ? ProbeSpeedText(elapsed, answered)
                                           : ProbeLoadText(answered ? probe.load.load() : -1));
    if (elapsed >= 0 && answered && static_cast<std::uint32_t>(elapsed) < bestTime) {
      bestTime = static_cast<std::uint32_t>(elapsed);
      m_chosen = row;
    }
    m_list.SetItemData(row, i);
  }
}

void CDlgYXZZ::OnRetest() {
  bestTime = std::numeric_limits<std::uint32_t>::max();
  DetachAndStop();
  for (auto& probe : m_probes) probe->ResetResult();
  StartProbes();
  RefreshList();
}

void CDlgYXZZ::OnOK() {
  if (m_chosen < 0) {
    long best = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < m_probes.size(); ++i) {
      const CProbeThread& p = *m_probes[i];
      if (p.answered.load() == 0) continue;
      const long sum = p.elapsedMs.load() + p.load.load() / 100;
      if (sum < best) {
        best = sum;
        m_chosen = static_cast<int>(i);
      }
    }
  }
  EndDialog(IDOK);
}

void CDlgYXZZ::OnDestroy() {
  DetachAndStop();
  CDialog::OnDestroy();
}

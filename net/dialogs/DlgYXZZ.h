#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/balancer/ProbeThread.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/ListCtrl.h"

// The speed test "优选主站": times every listed host with one probe each, shows speed and load as
// the probes report, and proposes the fastest host that answered.
class CDlgYXZZ : public CDialog {
 public:
  static constexpr UINT IDD = 3062;
  enum : UINT { kList = 1092, kRetest = 1023, kBack = 1093 };

  explicit CDlgYXZZ(CWnd* parent = nullptr);
  ~CDlgYXZZ() override;

  // Probe i times host i of the caller's list; the dialog owns the probes.
  void AddProbe(std::unique_ptr<CProbeThread> probe) { m_probes.push_back(std::move(probe)); }
  CProbeThread& Probe(std::size_t i) { return *m_probes[i]; }
  std::size_t ProbeCount() const { return m_probes.size(); }
  // The chosen host, -1 for none.
  int ChosenIndex() const { return m_chosen; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDestroy() override;
  void RefreshList();
  void OnRetest();
  CListCtrl& List() { return m_list; }

 private:
  void StartProbes();
  void DetachAndStop();
  WindowId Owner() const;

  CListCtrl m_list;
  std::vector<std::unique_ptr<CProbeThread>> m_probes;
  int m_chosen = -1;
};

// The texts of a probe's result: speed "很快(%dms)" / "一般(%dms)" / "较慢(%dms)", "正在测试..."
// while it runs and "测试失败" without an answer; load "空闲(%d%%)" / "一般(%d%%)" / "较忙(%d%%)",
// "状态未知" for an unknown load.
std::string ProbeSpeedText(int elapsedMs, bool answered);
std::string ProbeLoadText(int load);

// Posts to the window whose handle's value the connection layer carries (for the shell's
// IConnectionHost::PostToWindow).
BOOL PostToWindowId(WindowId window, UINT message, WPARAM wParam, LPARAM lParam);

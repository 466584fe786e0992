#include "net/dialogs/HostChoice.h"

#include "net/balancer/ProbeThread.h"
#include "net/dialogs/DlgYXZZ.h"
#include "net/protocol/ProxySettings.h"
#include "platform/sys/Profile.h"
#include "platform/ui/MyCombobox.h"

namespace {

constexpr char kBalancerSection[] = "L2LB";
constexpr char kSocketSection[] = "Socket";

}  // namespace

CBalancerSetting ReadBalancerSetting() {
  CBalancerSetting s;
  s.address = GetProfileString(kBalancerSection, "Address", "");
  s.port = GetProfileInt(kBalancerSection, "Port", kDefaultHostPort);
  s.protocol = GetProfileInt(kBalancerSection, "Protocol", 1);
  return s;
}

void WriteBalancerSetting(const CBalancerSetting& setting) {
  WriteProfileString(kBalancerSection, "Address", setting.address);
  WriteProfileInt(kBalancerSection, "Port", setting.port);
  WriteProfileInt(kBalancerSection, "Protocol", setting.protocol);
}

std::vector<CHostEntry> OfferedHosts(const std::vector<CHostEntry>& hosts, const CBalancerSetting& configured) {
  std::vector<CHostEntry> offered = hosts;
  if (!configured.address.empty() && FindServer(hosts, configured) < 0) {
    CHostEntry entry;
    entry.address = configured.address;
    entry.port = static_cast<std::uint16_t>(configured.port);
    entry.protocol = configured.protocol;
    offered.push_back(entry);
  }
  return offered;
}

int FindServer(const std::vector<CHostEntry>& hosts, const CBalancerSetting& setting) {
  for (std::size_t i = 0; i < hosts.size(); ++i) {
    const CHostEntry& h = hosts[i];
    if (h.address == setting.address && h.port == setting.port && h.protocol == setting.protocol)
      return static_cast<int>(i);
  }
  return -1;
}

void FillServerList(CComboBox& list, const std::vector<CHostEntry>& hosts, int& selected) {
  list.ResetContent();
  for (const CHostEntry& h : hosts) list.AddString(HostLineText(h));
  const int count = static_cast<int>(hosts.size());
  if (selected < 0) selected = 0;
  if (selected >= count) selected = count - 1;
  list.SetCurSel(selected);
}

int RunSpeedTest(CWnd* parent, const std::vector<CHostEntry>& hosts) {
  CDlgYXZZ dlg(parent);
  for (const CHostEntry& h : hosts) dlg.AddProbe(std::make_unique<CProbeThread>(h));
  if (dlg.DoModal() != IDOK) return -1;
  const int chosen = dlg.ChosenIndex();
  return chosen >= 0 && chosen < static_cast<int>(hosts.size()) ? chosen : -1;
}

CProxyProfile ReadProxyProfile() {
  CProxyProfile p;
  p.useProxy = GetProfileInt(kSocketSection, "UseProxy", 0);
  p.address = GetProfileString(kSocketSection, "ProxyAddress", "");
  p.port = static_cast<short>(GetProfileInt(kSocketSection, "ProxyPort", 1080));
  p.name = GetProfileString(kSocketSection, "ProxyName", "");
  p.password = ReadStoredProxyPassword(GetProfileString(kSocketSection, "ProxyPassword", ""));
  p.type = GetProfileInt(kSocketSection, "L2ProxyType", 0);
  return p;
}

void WriteProxyProfile(const CProxyProfile& p) {
  WriteProfileInt(kSocketSection, "UseProxy", p.useProxy);
  WriteProfileString(kSocketSection, "ProxyAddress", p.address);
  WriteProfileInt(kSocketSection, "ProxyPort", p.port);
  WriteProfileString(kSocketSection, "ProxyName", p.name);
  WriteProfileString(kSocketSection, "ProxyPassword", StoreProxyPassword(p.password));
  WriteProfileInt(kSocketSection, "L2ProxyType", p.type);
}

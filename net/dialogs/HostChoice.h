#pragma once

#include <string>
#include <vector>

#include "net/hosts/HostEntry.h"

class CComboBox;
class CWnd;

// The load-balancer host of profile section "L2LB".
struct CBalancerSetting {
  std::string address;
  int port = kDefaultHostPort;
  int protocol = 1;
};
// "Address" defaults to the installation's default load-balancer address (none is configured).
CBalancerSetting ReadBalancerSetting();
void WriteBalancerSetting(const CBalancerSetting& setting);

// The entries a host box offers: the hosts, and after them the configured balancer when none of
// them is it, so that the box always holds the server the program connects through.
std::vector<CHostEntry> OfferedHosts(const std::vector<CHostEntry>& hosts, const CBalancerSetting& configured);

// The first entry with the address (exact comparison), port and protocol, or -1.
int FindServer(const std::vector<CHostEntry>& hosts, const CBalancerSetting& setting);

// Fills the drop-down with the hosts' lines and selects the index, clamped to the list (an empty
// list selects nothing and leaves -1).
void FillServerList(CComboBox& list, const std::vector<CHostEntry>& hosts, int& selected);

// The speed test over the hosts, one probe each, with parent as its parent: the index it chose,
// or -1 when it chose none or was closed.
int RunSpeedTest(CWnd* parent, const std::vector<CHostEntry>& hosts);

// The six proxy values of profile section "Socket" as the dialogs show them (the password in
// clear; it is stored protected).
struct CProxyProfile {
  int useProxy = 0;
  std::string address;
  short port = 1080;
  std::string name;
  std::string password;
  int type = 0;
};
CProxyProfile ReadProxyProfile();
void WriteProxyProfile(const CProxyProfile& profile);

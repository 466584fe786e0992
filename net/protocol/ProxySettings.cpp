#include "net/protocol/ProxySettings.h"

int CProxySettings::Kind() const {
  switch (type) {
    case kProxyTypeSocks4: return kProxySocks4;
    case kProxyTypeSocks4a: return kProxySocks4a;
    case kProxyTypeHttp: return name.empty() ? kProxyHttp : kProxyHttpUser;
    case kProxyTypeSocks5: return name.empty() ? kProxySocks5 : kProxySocks5User;
    default: return kProxySocks5;
  }
}

CProxySettings& ProxySettings() {
  static CProxySettings settings;
  return settings;
}

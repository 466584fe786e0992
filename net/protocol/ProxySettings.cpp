#include "net/protocol/ProxySettings.h"

#include <mutex>
#include <span>
#include <vector>

#include "core/streams/Base64.h"
#include "platform/sys/Profile.h"
#include "platform/sys/SecretStore.h"

namespace {

constexpr char kSection[] = "Socket";

std::mutex& SettingsLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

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

CProxySettings CopyProxySettings() {
  std::lock_guard guard(SettingsLock());
  return ProxySettings();
}

void ReadProxySettings() {
  CProxySettings s;
  s.useProxy = GetProfileInt(kSection, "UseProxy", 0) != 0;
  s.address = GetProfileString(kSection, "ProxyAddress", "");
  s.port = static_cast<std::uint16_t>(GetProfileInt(kSection, "ProxyPort", 1080));
  s.name = GetProfileString(kSection, "ProxyName", "");
  s.password = ReadStoredProxyPassword(GetProfileString(kSection, "ProxyPassword", ""));
  s.type = GetProfileInt(kSection, "L2ProxyType", kProxyTypeHttp);
  std::lock_guard guard(SettingsLock());
  ProxySettings() = std::move(s);
}

std::string StoreProxyPassword(const std::string& password) {
  if (password.empty()) return {};
  const std::optional<std::string> blob = ProtectData(password);
  if (!blob) return {};
  std::vector<std::uint8_t> text;
  CBase64::EncodeToBytes(std::span(reinterpret_cast<const std::uint8_t*>(blob->data()), blob->size()), text);
  return std::string(text.begin(), text.end());
}

std::string ReadStoredProxyPassword(const std::string& stored) {
  if (stored.empty()) return {};
  std::vector<std::uint8_t> blob;
  if (CBase64::DecodeString(stored, blob) == 0 && blob.empty()) return stored;
  if (const std::optional<std::string> plain =
          UnprotectData(std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size())))
    return *plain;
  return stored;
}

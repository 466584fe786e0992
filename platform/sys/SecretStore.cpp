/*
 * Encrypts and authenticates short strings with AES-256-GCM. ProtectData and UnprotectData both
 * get their key from UserKey, which reads it from the configuration folder or creates it once,
 * then keeps it in memory for the life of the process. A blob carries its own version, nonce and
 * tag, so only the key file is needed to open it again. Failures come back as nullopt.
 */
#include "platform/sys/SecretStore.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mbedtls/gcm.h>

#include <array>
#include <mutex>

#include "platform/base/Path.h"
#include "platform/sys/Folders.h"

namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr unsigned char kVersion = 1;
// Goes into the tag but is not stored in the blob. Changing it, or a size above, makes blobs
// already stored fail to unprotect.
constexpr std::string_view kAssociated = "ztBourseX secret";

using Key = std::array<unsigned char, kKeySize>;

bool RandomBytes(unsigned char* out, std::size_t n) {
  // getrandom may hand over fewer bytes than asked, so the loop goes on until the buffer is full.
  while (n > 0) {
    ssize_t got = getrandom(out, n, 0);
    if (got < 0) return false;
    out += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool ReadKey(const std::string& path, Key* key) {
  std::string bytes;
  // Only a file of exactly 32 bytes is a key. One of another size is not replaced either: link in
  // CreateKey refuses an existing name, and the read after it fails again.
  if (!ReadWholeFile(path, &bytes) || bytes.size() != kKeySize) return false;
  std::copy(bytes.begin(), bytes.end(), key->begin());
  return true;
}

// Writes a new key to a private temporary file and links it into place, so that two processes
// starting at once end up with the same key.
bool CreateKey(const std::string& path, Key* key) {
  if (!RandomBytes(key->data(), key->size())) return false;
  std::string temp = path + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return false;
  // The bytes are synced before the file gets its final name, so the name does not appear ahead of
  // the contents.
  bool ok = write(fd, key->data(), key->size()) == static_cast<ssize_t>(key->size()) && fsync(fd) == 0;
  close(fd);
  // Unlike rename, link fails when the name exists, so the first process wins and the others read
  // its key below.
  ok = ok && link(temp.c_str(), path.c_str()) == 0;
  unlink(temp.c_str());
  return ok || ReadKey(path, key);
}

std::optional<Key> UserKey() {
  static std::mutex mutex;
  static std::optional<Key> cached;
  std::lock_guard lock(mutex);
  // Only success is cached; after a failure the next call tries again. The lock spans the file
  // work, so threads share one key.
  if (cached) return cached;
  std::string folder = GetConfigFolder();
  if (!CreateFolder(folder)) return std::nullopt;
  std::string path = JoinPath(folder, "secret.key");
  Key key{};
  if (ReadKey(path, &key) || CreateKey(path, &key)) cached = key;
  return cached;
}

// Owns the mbedtls context from init to free. It is not copyable, as two copies would free the
// same internals. Test ok() before using get().
class Gcm {
 public:
  explicit Gcm(const Key& key) {
    mbedtls_gcm_init(&m_ctx);
    m_ok = mbedtls_gcm_setkey(&m_ctx, MBEDTLS_CIPHER_ID_AES, key.data(), kKeySize * 8) == 0;
  }
  ~Gcm() { mbedtls_gcm_free(&m_ctx); }
  Gcm(const Gcm&) = delete;
  Gcm& operator=(const Gcm&) = delete;
  bool ok() const { return m_ok; }
  mbedtls_gcm_context* get() { return &m_ctx; }

 private:
  mbedtls_gcm_context m_ctx;
  bool m_ok = false;
};

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::optional<std::string> ProtectData(std::string_view plain) {
  auto key = UserKey();
  if (!key) return std::nullopt;
  Gcm gcm(*key);
  if (!gcm.ok()) return std::nullopt;
  // version | nonce | cipher text | tag
  std::string blob(1 + kNonceSize + plain.size() + kTagSize, '\0');
  blob[0] = static_cast<char>(kVersion);
  unsigned char* nonce = Bytes(blob) + 1;
  unsigned char* cipher = nonce + kNonceSize;
  // Each call needs a fresh nonce: GCM loses its protection when one is repeated under the same
  // key. Equal secrets therefore give different blobs.
  if (!RandomBytes(nonce, kNonceSize)) return std::nullopt;
  if (mbedtls_gcm_crypt_and_tag(gcm.get(), MBEDTLS_GCM_ENCRYPT, plain.size(), nonce, kNonceSize, Bytes(kAssociated),
                                kAssociated.size(), Bytes(plain), cipher, kTagSize, cipher + plain.size()) != 0)
    return std::nullopt;
  return blob;
}

std::optional<std::string> UnprotectData(std::string_view blob) {
  // The shortest valid blob is 29 bytes, that of an empty secret. This check also keeps the
  // subtraction for size below from wrapping.
  if (blob.size() < 1 + kNonceSize + kTagSize || static_cast<unsigned char>(blob[0]) != kVersion) return std::nullopt;
  auto key = UserKey();
  if (!key) return std::nullopt;
  Gcm gcm(*key);
  if (!gcm.ok()) return std::nullopt;
  const unsigned char* nonce = Bytes(blob) + 1;
  const unsigned char* cipher = nonce + kNonceSize;
  std::size_t size = blob.size() - 1 - kNonceSize - kTagSize;
  std::string plain(size, '\0');
  // The tag is checked over cipher text and associated text; on a mismatch the call fails and no
  // plain text is returned.
  if (mbedtls_gcm_auth_decrypt(gcm.get(), size, nonce, kNonceSize, Bytes(kAssociated), kAssociated.size(),
                               cipher + size, kTagSize, cipher, Bytes(plain)) != 0)
    return std::nullopt;
  return plain;
}

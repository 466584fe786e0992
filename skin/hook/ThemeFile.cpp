#include "skin/hook/ThemeFile.h"

#include <QPainter>

#include <filesystem>
#include <map>

#include "platform/sys/Profile.h"
#include "platform/ui/Gdi.h"

namespace {

constexpr std::size_t kMaxValue = 1000;

// Decoded bitmaps by file path and the time and size it was written with; an entry lives as long
// as a skinner holds it.
std::map<std::string, std::weak_ptr<const QImage>>& Decoded() {
  static std::map<std::string, std::weak_ptr<const QImage>> decoded;
  return decoded;
}

// What the installed theme's files hold, read once while the hook keeps them: values by file,
// section and key, decoded bitmaps (null for a name that is no picture) by file and key.
struct KeptTheme {
  bool keep = false;
  std::map<std::string, std::string> values;
  std::map<std::string, std::shared_ptr<const QImage>> bitmaps;
};

KeptTheme& Kept() {
  static KeptTheme kept;
  return kept;
}

std::string KeptKey(const std::string& themePath, const std::string& section, const std::string& key) {
  return themePath + '\n' + section + '\n' + key;
}

std::string ThemeValue(const std::string& section, const std::string& key, const std::string& themePath) {
  KeptTheme& kept = Kept();
  if (!kept.keep) return GetPrivateProfileString(section, key, "", themePath);
  const std::string name = KeptKey(themePath, section, key);
  auto it = kept.values.find(name);
  if (it == kept.values.end()) it = kept.values.emplace(name, GetPrivateProfileString(section, key, "", themePath)).first;
  return it->second;
}

std::shared_ptr<const QImage> DecodeThemeBitmap(const std::string& themePath, const std::string& key) {
  std::string name = ThemeValue("Personality", key, themePath);
  const std::size_t cut = name.find_last_of("\\/");
  if (cut != std::string::npos) name.erase(0, cut + 1);
  if (name.empty()) return nullptr;
  const std::string path = (std::filesystem::path(themePath).parent_path() / name).string();
  // A file written again (another skin's pack extracted to the same place) is a new bitmap.
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(path, ec).time_since_epoch().count();
  const auto size = std::filesystem::file_size(path, ec);
  const std::string version = path + '\n' + std::to_string(written) + '\n' + std::to_string(ec ? 0 : size);
  auto& decoded = Decoded();
  if (auto it = decoded.find(version); it != decoded.end())
    if (std::shared_ptr<const QImage> alive = it->second.lock()) return alive;
  QImage image(QString::fromStdString(path));
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;
  auto shared = std::make_shared<const QImage>(image.convertToFormat(QImage::Format_ARGB32));
  std::erase_if(decoded, [](const auto& entry) { return entry.second.expired(); });
  decoded[version] = shared;
  return shared;
}

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The usual decimal conversion of a token that is a number (optional sign, digits, anything after
// them ignored); a token that does not start as one is garbled.
bool DecimalOf(const std::string& token, int* number) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i >= token.size() || token[i] < '0' || token[i] > '9') return false;
  long long value = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) value = (value * 10 + (token[i] - '0')) & 0xFFFFFFFF;
  *number = static_cast<int>(negative ? -value : value);
  return true;
}

}  // namespace

COLORREF ParseThemeColor(const std::string& raw, COLORREF fallback) {
  const std::string value = raw.substr(0, kMaxValue);
  if (value.empty()) return fallback;
  std::string tokens[3];
  int count = 0;
  std::size_t i = 0;
  while (count < 3 && i < value.size()) {
    while (i < value.size() && IsBlank(static_cast<unsigned char>(value[i]))) ++i;
    if (i >= value.size()) break;
    std::string& token = tokens[count++];
    while (i < value.size() && !IsBlank(static_cast<unsigned char>(value[i]))) {
      // A byte above 128 starts a two-byte character, kept whole.
      const std::size_t width = static_cast<unsigned char>(value[i]) > 128 && i + 1 < value.size() ? 2 : 1;
      token.append(value, i, width);
      i += width;
    }
  }
  // Garbled values (letters, fewer than three numbers) keep the default.
  int rgb[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k)
    if (!DecimalOf(tokens[k], &rgb[k])) return fallback;
  return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
}

COLORREF ReadThemeColor(const std::string& section, const std::string& key, const std::string& themePath,
                        COLORREF fallback) {
  return ParseThemeColor(ThemeValue(section, key, themePath), fallback);
}

std::shared_ptr<const QImage> LoadThemeBitmap(const std::string& themePath, const std::string& key) {
  KeptTheme& kept = Kept();
  if (!kept.keep) return DecodeThemeBitmap(themePath, key);
  const std::string name = KeptKey(themePath, "Personality", key);
  auto it = kept.bitmaps.find(name);
  if (it == kept.bitmaps.end()) it = kept.bitmaps.emplace(name, DecodeThemeBitmap(themePath, key)).first;
  return it->second;
}

void KeepThemeFiles(bool keep) {
  KeptTheme& kept = Kept();
  kept.keep = keep;
  if (keep) return;
  kept.values.clear();
  kept.bitmaps.clear();
}

int LiveThemeBitmapCount() {
  int live = 0;
  for (const auto& [path, image] : Decoded()) live += image.expired() ? 0 : 1;
  return live;
}

void BitmapToRegion(const QImage& bitmap, COLORREF transparent, CRgn* region) {
  region->CreateFromImageKey(bitmap, transparent);
}

QImage TransparentCopy(const QImage& bitmap, const QRect& source, COLORREF transparent) {
  QImage part = bitmap.copy(source).convertToFormat(QImage::Format_ARGB32);
  const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent)) & 0xFFFFFF;
  for (int row = 0; row < part.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
    for (int col = 0; col < part.width(); ++col)
      if ((line[col] & 0xFFFFFF) == key) line[col] = 0;
  }
  return part;
}

void DrawTransparentBitmap(QPainter& painter, int x, int y, int width, int height, const QImage& bitmap, int sourceX,
                           int sourceY, COLORREF transparent) {
  if (width <= 0 || height <= 0) return;
  painter.drawImage(x, y, TransparentCopy(bitmap, QRect(sourceX, sourceY, width, height), transparent));
}

#include "skin/fonts/SharedFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

#include <algorithm>

#include "platform/ui/Dc.h"

namespace {

constexpr const char* kYaHei = "微软雅黑";
constexpr const char* kSongTi = "宋体";
constexpr const char* kTahoma = "Tahoma";

LOGFONT SystemLogFont() {
  LOGFONT lf;
  static_cast<CFont*>(CGdiObject::GetStockObject(SYSTEM_FONT))->GetLogFont(&lf);
  lf.lfWidth = 0;
  return lf;
}

// The 22 descriptions in table order. Fonts 1-12 and 13-18 each change one running description
// (a field set for one font stays for the next ones of its run); 19-22 are set in full.
std::array<LOGFONT, CSharedFonts::kCount> Descriptions(bool large) {
  const LONG w = large ? 16 : 14;
  const LONG v = large ? 14 : 12;
  const LONG b = large ? 18 : 16;
  const LONG s = large ? 12 : 11;
  std::array<LOGFONT, CSharedFonts::kCount> out;
  LOGFONT lf = SystemLogFont();
  auto set = [&](int n, LONG height, LONG weight, BYTE charset, const char* face) {
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = charset;
    lf.lfFaceName = face;
    out[static_cast<std::size_t>(n - 1)] = lf;
  };
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  set(1, -(w + 1), FW_NORMAL, GB2312_CHARSET, kYaHei);
  set(2, -(v + 1), FW_NORMAL, GB2312_CHARSET, kYaHei);
  set(3, -w, FW_DONTCARE, GB2312_CHARSET, kSongTi);
  set(4, -w, FW_BOLD, GB2312_CHARSET, kSongTi);
  set(5, -v, FW_DONTCARE, GB2312_CHARSET, kSongTi);
  set(6, -v, FW_BOLD, GB2312_CHARSET, kSongTi);
  set(7, -w, FW_NORMAL, ANSI_CHARSET, kTahoma);
  set(8, -w, FW_BOLD, ANSI_CHARSET, kTahoma);
  lf.lfUnderline = 0;
  set(9, -v, FW_NORMAL, ANSI_CHARSET, kTahoma);
  set(10, -v, FW_BOLD, ANSI_CHARSET, kTahoma);
  lf.lfUnderline = 1;
  set(11, -(v - 1), FW_NORMAL, ANSI_CHARSET, kTahoma);
  set(12, -(v - 1), FW_BOLD, ANSI_CHARSET, kTahoma);

  lf = SystemLogFont();
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = 0x32;
  set(13, -b, FW_MEDIUM, lf.lfCharSet, kSongTi);
  set(14, -b, FW_BOLD, ANSI_CHARSET, kSongTi);
  set(15, -b, FW_MEDIUM, ANSI_CHARSET, kTahoma);
  set(16, -b, FW_BOLD, ANSI_CHARSET, kTahoma);
  lf.lfUnderline = 1;
  set(17, -(b - 2), FW_MEDIUM, ANSI_CHARSET, kTahoma);
  set(18, -(b - 2), FW_BOLD, ANSI_CHARSET, kTahoma);

  lf = LOGFONT{};
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  set(19, -19, FW_SEMIBOLD, GB2312_CHARSET, kYaHei);
  set(20, -s, FW_DONTCARE, GB2312_CHARSET, kSongTi);
  set(21, -s, FW_NORMAL, GB2312_CHARSET, kTahoma);
  set(22, -18, FW_DONTCARE, GB2312_CHARSET, "华文新魏");
  return out;
}

// The cell of a Chinese font and a digit font: the wider and taller of a quarter of two Chinese
// characters (rounded up) and a "0".
CCharCell MeasureCell(CDC& dc, CFont* chinese, CFont* digits) {
  CCharCell cell;
  dc.SelectObject(chinese);
  const CSize two = dc.GetTextExtent("汉字");
  cell.width = (two.cx + 3) / 4;
  cell.height = two.cy;
  dc.SelectObject(digits);
  const CSize zero = dc.GetTextExtent("0");
  cell.width = std::max<int>(cell.width, zero.cx);
  cell.height = std::max<int>(cell.height, zero.cy);
  return cell;
}

}  // namespace

LOGFONT CSharedFonts::Describe(int n, bool large) {
  return Descriptions(large)[static_cast<std::size_t>(std::clamp(n, 1, kCount) - 1)];
}

bool CSharedFonts::Build(int fontType) {
  const int sizeClass = fontType == 1 ? 20 : 14;
  if (sizeClass == m_nSizeClass) return false;
  m_nSizeClass = sizeClass;
  const auto descriptions = Descriptions(sizeClass == 20);
  for (std::size_t i = 0; i < m_fonts.size(); ++i) {
    m_fonts[i].DeleteObject();
    m_fonts[i].CreateFontIndirect(&descriptions[i]);
  }
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.GetCurrentFont();
  m_main = MeasureCell(dc, &m_fonts[2], &m_fonts[6]);
  m_large = MeasureCell(dc, &m_fonts[12], &m_fonts[14]);
  m_small = MeasureCell(dc, &m_fonts[4], &m_fonts[8]);
  if (old != nullptr) dc.SelectObject(old);
  return true;
}

void CSharedFonts::EnsureBuilt() {
  if (m_nSizeClass == 0) Build(0);
}

CFont* CSharedFonts::Font(int n) {
  EnsureBuilt();
  return &m_fonts[static_cast<std::size_t>(std::clamp(n, 1, kCount) - 1)];
}

const CCharCell& CSharedFonts::MainCell() {
  EnsureBuilt();
  return m_main;
}

const CCharCell& CSharedFonts::LargeCell() {
  EnsureBuilt();
  return m_large;
}

const CCharCell& CSharedFonts::SmallCell() {
  EnsureBuilt();
  return m_small;
}

CSharedFonts& SharedFonts() {
  static CSharedFonts fonts;
  return fonts;
}

bool BuildSharedFonts(const CRect& client, int fontType) {
  if (client.IsRectEmpty()) return false;
  return SharedFonts().Build(fontType);
}

LOGFONT GetMenuLogFont() {
  const QFont font = QApplication::font("QMenu");
  const QFontInfo info(font);
  LOGFONT lf;
  lf.lfHeight = -std::max(1, info.pixelSize());
  lf.lfWeight = info.bold() ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = info.italic() ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfFaceName = info.family().toStdString();
  return lf;
}

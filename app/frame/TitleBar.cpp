#include "app/frame/TitleBar.h"

#include <string>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "skin/core/SkinManager.h"

namespace {

struct TitleImageKey {
  const char* key;
  int command;
};

constexpr TitleImageKey kTitleImages[] = {
    {"TitleBtn1", 58000},      {"TitleBtn2", 58001},       {"TitleBtn3", 58002},      {"TitleBtn4", 58003},
    {"TitleBtn5", 58004},      {"TitleBtn6", 58005},       {"TitleBtn7", 58006},      {"TitleCloseBtn", SC_CLOSE},
    {"TitleMinBtn", SC_MINIMIZE}, {"TitleSetBtn", 58007},  {"bk_ground", -1},         {"TitleChartNext", 58008},
    {"TitleChartPrev", 58009}, {"logo", -2},               {"TitleRestoreBtn", SC_RESTORE}, {"TitleMaxBtn", SC_MAXIMIZE},
};

constexpr int kCell = 24;

// The glyph of one look of a caption button, in a cell at x.
void DrawGlyph(CDC& dc, int command, int x, COLORREF pen) {
  CPen line(PS_SOLID, 2, pen);
  CPen* old = dc.SelectObject(&line);
  const int l = x + 7, r = x + 17, t = 7, b = 17;
  auto segment = [&dc](int x0, int y0, int x1, int y1) {
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
  };
  switch (command) {
    case SC_CLOSE:
      segment(l, t, r, b);
      segment(r, t, l, b);
      break;
    case SC_MINIMIZE:
      segment(l, b, r, b);
      break;
    case SC_MAXIMIZE:
      dc.SelectStockObject(NULL_BRUSH);
      dc.Rectangle(l, t, r, b);
      break;
    case SC_RESTORE:
      dc.SelectStockObject(NULL_BRUSH);
      dc.Rectangle(l, t + 3, r - 3, b);
      segment(l + 3, t, r, t);
      segment(r, t, r, b - 3);
      break;
    case 58008:  // forward
      segment(l + 2, t, r - 2, (t + b) / 2);
      segment(r - 2, (t + b) / 2, l + 2, b);
      break;
    case 58009:  // back
      segment(r - 2, t, l + 2, (t + b) / 2);
      segment(l + 2, (t + b) / 2, r - 2, b);
      break;
    default:  // settings: three bars
      for (int y : {t + 1, (t + b) / 2, b - 1}) segment(l, y, r, y);
      break;
  }
  dc.SelectObject(old);
}

}  // namespace

const std::vector<NewMenuBarButton>& MenuBarButtons() {
  static const std::vector<NewMenuBarButton> buttons = {
      {"首页", 58000, 0, 111},   {"自选", 58001, 0, 7000}, {"行情", 58002, 0, 5000}, {"资讯", 58003, 0, 6000},
      {"选股", 58004, 0, 8000},  {"诊股", 58005, 0, 9000}, {"微博", 58006, 0, 10000}, {"", SC_CLOSE, 1, 0},
      {"", SC_RESTORE, 1, 0},    {"", SC_MAXIMIZE, 1, 0},  {"", SC_MINIMIZE, 1, 0},  {"", 58007, 1, 0},
      {"", 58008, 1, 0},         {"", 58009, 1, 0},
  };
  return buttons;
}

std::unique_ptr<CImage> DrawTitleButtonImage(int command) {
  auto image = std::make_unique<CImage>();
  image->Create(4 * kCell, kCell, 32);
  CDC* dc = image->GetDC();
  const COLORREF faces[4] = {RGB(28, 30, 40), RGB(70, 72, 88), RGB(120, 24, 24), RGB(28, 30, 40)};
  const COLORREF pens[4] = {RGB(215, 215, 220), RGB(255, 255, 255), RGB(255, 255, 255), RGB(90, 90, 96)};
  for (int look = 0; look < 4; ++look) {
    dc->FillSolidRect(look * kCell, 0, kCell, kCell, command == SC_CLOSE && look == 1 ? RGB(200, 40, 40) : faces[look]);
    DrawGlyph(*dc, command, look * kCell, pens[look]);
  }
  image->ReleaseDC();
  return image;
}

void CTitleBarImages::Load() {
  m_table.clear();
  m_drawn.clear();
  CSkinManager* skin = GetSkinManager();
  // A key the skin lacks answers with the path of the skin's error image, like an empty key.
  const std::string missing = skin->GetImagePath("titlebar", "", "image");
  for (const TitleImageKey& entry : kTitleImages) {
    NewMenuBarImage image;
    image.command = entry.command;
    image.path = skin->GetImagePath("titlebar", entry.key, "image");
    if (image.path != missing) {
      image.image = skin->GetImage("titlebar", entry.key, "image");
    } else if (entry.command >= static_cast<int>(ID_TITLE_SETTINGS)) {
      m_drawn.push_back(DrawTitleButtonImage(entry.command));
      image.image = m_drawn.back().get();
    }
    m_table.push_back(image);
  }
}

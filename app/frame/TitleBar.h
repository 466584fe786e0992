#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/NewMenuBar.h"

inline constexpr UINT ID_TITLE_SETTINGS = 58007;
inline constexpr UINT ID_TITLE_FORWARD = 58008;
inline constexpr UINT ID_TITLE_BACK = 58009;

// The title bar's page tabs and caption buttons, in the order the bar gets them.
const std::vector<NewMenuBarButton>& MenuBarButtons();

// The title bar's images from skin group "titlebar" (16 entries: buttons, background -1, logo -2).
// An image the skin lacks is drawn here, in the skin's four looks (normal, hover, pressed,
// disabled) side by side.
class CTitleBarImages {
 public:
  void Load();
  const std::vector<NewMenuBarImage>& Table() const { return m_table; }

 private:
  std::vector<NewMenuBarImage> m_table;
  std::vector<std::unique_ptr<CImage>> m_drawn;
};

// The drawn picture of a caption button (four looks of 24 x 24).
std::unique_ptr<CImage> DrawTitleButtonImage(int command);

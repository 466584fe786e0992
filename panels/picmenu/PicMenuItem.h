#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/ui/Menu.h"

class CDC;
class CImage;
class CPicMenu;

// Sent by an item whose host draws its text: wParam the drawing surface, lParam the item.
inline constexpr UINT MsgPicMenuItemText = 0x84F;

// A title of a picture menu: a skin picture of four state rows with a caption, owning the
// drop-down menu that opens under it.
class CPicMenuItem {
 public:
  // States.
  static constexpr int kPressed = 1;
  static constexpr int kNormal = 2;
  static constexpr int kHot = 4;
  // Placements.
  static constexpr int kRightAligned = 0;
  static constexpr int kLeftAligned = 1;
  static constexpr int kLeftAfterGap = 2;

  CPicMenuItem(std::string group, std::string key);
  virtual ~CPicMenuItem() = default;
  CPicMenuItem(const CPicMenuItem&) = delete;
  CPicMenuItem& operator=(const CPicMenuItem&) = delete;

  // Draws the row of the state (the third when current or pressed), then the caption.
  virtual void Draw(CDC* dc, BOOL current);
  // Entries send a command; titles open their menu.
  virtual bool IsEntry() const { return false; }
  // The row Draw copies: 2 current or pressed, 1 hot, 0 otherwise.
  int RowToDraw(BOOL current) const;
  // True when the map lists value under key.
  bool HasChoice(int key, int value) const;
  void AddChoice(int key, int value) { m_choices[key].push_back(value); }

  std::string m_strGroup;
  std::string m_strKey;
  CRect m_rect;
  CImage* m_pImage = nullptr;
  int m_nImageWidth = 0;
  int m_nRowHeight = 0;
  std::string m_strCaption;
  int m_nState = kNormal;
  int m_nPlacement = kRightAligned;
  CPicMenu* m_pOwner = nullptr;
  // 0: the item draws its caption; otherwise the host draws the text (the value says what).
  int m_nTextMode = 0;
  CMenu m_menu;

 private:
  std::map<int, std::vector<int>> m_choices;
};

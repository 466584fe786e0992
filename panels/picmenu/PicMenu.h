#pragma once

#include <memory>
#include <vector>

#include "panels/picmenu/PicMenuItem.h"
#include "platform/base/Geometry.h"

class CDC;
class CImage;
class CWnd;
class QEvent;
class QObject;

// Posted to the host when another title became hot while a menu was open: the host answers with
// OnHotItemMsg.
inline constexpr UINT MsgPicMenuHot = 0x84D;
// Sent to the host after the items were drawn: wParam the drawing surface, lParam the free text
// rectangle (CRect*).
inline constexpr UINT MsgPicMenuDrawn = 0x84E;

// A strip of picture titles and entries drawn inside a host window. Titles open their drop-down
// menus like a menu bar (moving onto the next title while one is open switches menus); entries
// post their command to the main window. The host forwards its mouse events and paints it.
class CPicMenu {
 public:
  static constexpr int kFirstTitleCode = 100;
  static constexpr int kFirstEntryCode = 200;
  static constexpr int kMenuEntryHeight = 20;

  explicit CPicMenu(CWnd* host);
  virtual ~CPicMenu();
  CPicMenu(const CPicMenu&) = delete;
  CPicMenu& operator=(const CPicMenu&) = delete;

  // Takes ownership.
  void AddItem(CPicMenuItem* item);
  BOOL LoadSkin();
  void SetRect(int left, int top, int right, int bottom);
  void Draw(CDC* dc);
  // The first item listing value under key becomes the current one (none: unchanged).
  BOOL FindItem(int key, int value);
  void OnMouseMove(CPoint point);
  void OnLButtonDown(CPoint point);
  void OnClick(CPoint point);
  // Opens the menu of the hot title.
  void OnHotItemMsg();
  // 1 when a menu was shown.
  BOOL TrackTitleMenu(int code);

  // The code of the item under the point (host coordinates), -1 for none.
  int HitTest(CPoint point) const;
  int CodeOf(std::size_t index) const;
  CPicMenuItem* ItemOfCode(int code) const;
  // Where a title's menu opens (screen coordinates) and the alignment flags.
  CPoint TitleMenuPosition(const CPicMenuItem& item, UINT* flags) const;
  // A message of the open menu in menu mode: true when it is used up. point in screen coordinates.
  bool FilterMenuMessage(UINT message, CPoint screen, QObject* menu);

  CWnd* GetHost() const { return m_pHost; }
  const std::vector<std::unique_ptr<CPicMenuItem>>& Items() const { return m_items; }
  const CRect& GetBarRect() const { return m_rcBar; }
  const CRect& GetTextRect() const { return m_rcText; }
  int GetHotCode() const { return m_nHot; }
  int GetPressedCode() const { return m_nPressed; }
  int GetCurrentIndex() const { return m_nCurrent; }
  void SetCurrentIndex(int index) { m_nCurrent = index; }
  CImage* TitleLeft() const { return m_pTitleLeft; }
  CImage* TitleMid() const { return m_pTitleMid; }
  CImage* TitleRight() const { return m_pTitleRight; }
  // The picture menu whose menu is open, or null.
  static CPicMenu* Active();

 private:
  void RepaintItems();
  void CancelMenu(QObject* menu);

  CWnd* m_pHost;
  CRect m_rcBar;
  CRect m_rcText;
  std::vector<std::unique_ptr<CPicMenuItem>> m_items;
  CPoint m_ptLast{-1, -1};
  int m_nCurrent = -1;
  int m_nPressed = -1;
  int m_nHot = -1;
  CImage* m_pTitleLeft = nullptr;
  CImage* m_pTitleRight = nullptr;
  CImage* m_pTitleMid = nullptr;
};

#pragma once

#include <cstdint>
#include <string>

#include "panels/base/BlockWnd.h"

// The title bar's settings dialog: edits the two titles, the linked page and the command id;
// true on OK. The default answers false.
class IXTitleDialog {
 public:
  virtual ~IXTitleDialog() = default;
  virtual bool Edit(CWnd* /*parent*/, std::string& /*title1*/, std::string& /*title2*/, int& /*page*/,
                    int& /*command*/) {
    return false;
  }
};
void SetXTitleDialog(IXTitleDialog* dialog);

// A skinned title band of a page: one or two titles and a button that opens a linked page or
// sends a command to the main window.
class CBlockXTitle : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 29;
  static constexpr std::uint16_t kVersion = 3;
  static constexpr UINT kCmdFixHeight = 58100;
  static constexpr UINT kCmdSettings = 58101;
  static constexpr UINT kCmdShowButton = 58102;
  static constexpr UINT kCmdWhite = 58111;
  static constexpr UINT kOpenStockPage = 0x8642;

  explicit CBlockXTitle(IPanelPageNode* node);
  using CBlockWnd::OnLButtonDown;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseMove;

  void OnDraw(CDC* dc) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  BOOL LoadSkin(BOOL reload) override;

  CImage* m_pLeft = nullptr;
  CImage* m_pRight = nullptr;
  CImage* m_pMiddle = nullptr;
  CImage* m_pButton = nullptr;
  CImage* m_pLinkButton = nullptr;
  std::uint8_t m_bFixedHeight = 0;
  std::uint8_t m_bShowButton = 0;
  CRect m_rcButton;
  std::string m_strTitle1;
  std::string m_strTitle2;
  std::int32_t m_nLinkedPage = 0;
  std::int32_t m_nCommandId = 0;
  std::uint8_t m_bPressed = 0;
  std::uint8_t m_bHover = 0;
  std::uint8_t m_bWhite = 0;

 private:
  void Repaint();
};

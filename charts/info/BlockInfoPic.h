#pragma once

#include <array>
#include <cstdint>

#include "charts/pic/BlockPic.h"
#include "platform/ui/HoverButton.h"

// The information chart (panel type 36): the compact chart under a stock title strip, with an
// optional block of nine quote fields and the buttons "体检" (the check-up page), "分时" and "日K"
// (today's minutes or day bars) and "+自选" / "-自选" (the watch list).
class CBlockInfoPic : public CBlockPic {
 public:
  static constexpr std::uint16_t kType = 36;
  static constexpr UINT kCmdCheckUp = 59100;
  static constexpr UINT kCmdIntraday = 59101;
  static constexpr UINT kCmdDayKLine = 59102;
  static constexpr UINT kCmdWatchList = 59103;
  static constexpr UINT kCmdShowDetails = 51000;
  static constexpr UINT kCmdShowSeparator = 51001;
  static constexpr UINT kCmdShowWatchButton = 51002;
  static constexpr int kTitleHeight = 35;
  // The buttons in the order they are made: "体检", "+自选", "分时", "日K".
  enum Button { kCheckUp = 0, kWatch = 1, kIntraday = 2, kDay = 3 };

  explicit CBlockInfoPic(IPanelPageNode* node = nullptr);
  ~CBlockInfoPic() override;

  int OnCreate(LPCREATESTRUCT cs) override;
  BOOL LoadSkin(BOOL reload) override;
  void ResetContent() override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  using CBlockPic::OnLButtonDblClk;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int data) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  using CBlockPic::OnNotify;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The nine field cells of the block, in place of the quote header's; their places.
  void BuildQuoteCells() override;
  void LayoutQuoteCells() override;
  // The stock title strip.
  void DrawVariantTitle(CDC* dc) override;

  void OnCheckUp();
  void OnIntraday();
  void OnDayKLine();
  void OnWatchList();
  void OnWatchListRemove();

  CHoverButton& GetButton(Button b) { return m_buttons[static_cast<std::size_t>(b)]; }

  CRect m_rcInfo;
  CRect m_rcTitle;
  std::int32_t m_nRowHeight = 22;
  std::uint8_t m_bShowDetails = 0;
  std::uint8_t m_bShowSeparator = 0;
  std::uint8_t m_bShowWatchButton = 0;

 private:
  // The compact chart without title, tab strip or second axis, on the kind's first period.
  void TakeCompactLook(std::uint16_t kind);
  void SetButtonTexts(bool inList);
  int ButtonWidth(Button b);
  void PlaceButtons();
  void DrawFieldBlock(CDC* dc);
  void DrawBottomSeparator(CDC* dc);

  std::array<CHoverButton, 4> m_buttons;
};

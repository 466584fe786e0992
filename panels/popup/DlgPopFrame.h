#pragma once

#include <cstdint>
#include <memory>

#include "panels/base/BlockWnd.h"

class CImage;

// The information pop-up: a skinned frame panel showing one of four information panels for the
// current stock. Mode 0 is a colour-keyed top-level window the main frame docks at the lower
// right of its client area, widened and narrowed by a toggle on its left edge; mode 1 is a child
// panel of the panel that hosts it. Hosted panels are made on first use, kept in ascending type
// order and live as long as the frame.
class CDlgPopFrame : public CBlockWnd {
 public:
  static constexpr int kModePopup = 0;
  static constexpr int kModeEmbedded = 1;
  static constexpr int kModeNone = 255;
  static constexpr int kNarrowWidth = 217;
  // The hosted panel types.
  static constexpr int kTypeFundamentals = 127;
  static constexpr int kTypeRating = 128;
  static constexpr int kTypeInfoGrid = 38;
  static constexpr int kTypeComment = 53;

  // Makes a hosted panel by its type: the shell installs its panel factory. A type it has no
  // panel of (or no maker at all) leaves the plain panel carrying that type.
  using PanelMaker = std::unique_ptr<CBlockWnd> (*)(std::uint16_t type);
  static void SetPanelMaker(PanelMaker maker);

  CDlgPopFrame();
  ~CDlgPopFrame() override;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseMove;
  using CBlockWnd::OnNotify;

  // Mode 1: a child of parent; mode 0: a hidden 1001 × 1001 pop-up owned by parent. Other modes
  // make nothing and answer 0.
  BOOL CreateFrame(CWnd* parent, int mode);
  // Shows the hosted panel of the type, making it first when needed; other types change nothing.
  void ShowPanel(int type);
  static bool IsHostedType(int type);
  CBlockWnd* FindPanel(int type) const;
  CBlockWnd* GetShownPanel() const { return m_pCurrentSubPanel; }
  int GetMode() const { return m_nMode; }
  const CRect& GetPanelRect() const { return m_rcPanel; }
  const CRect& GetToggleRect() const { return m_rcToggle; }
  // The key colour the window was made with.
  COLORREF GetColorKey() const { return m_colorKey; }
  // Flips wide and narrow and asks the main window to place the frame again.
  void Toggle();

  // Panel operations.
  BOOL OnMenuCommand(UINT id, int arg) override;
  BOOL LoadSkin(BOOL reload) override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnAnalysisData(CDataRequest item) override;
  void OnInfoPush(const std::string& text, int a, int b) override;
  void SaveState(CBuffer& buffer, int key) override;
  int LoadState(CBuffer& buffer, int key) override;
  void OnDraw(CDC* dc) override;
  void DrawBorder(CDC*) override {}

  // Window messages.
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  int m_nRightMargin = 141;
  int m_nBottomMargin = 58;
  int m_nWidth = kNarrowWidth;
  int m_nHeight = 151;
  BOOL m_bWide = FALSE;

 private:
  // Makes a hosted panel (window too when the frame has one) and files it by type.
  CBlockWnd* MakePanel(int type);
  void DrawToggle(CDC* dc, bool hot);
  CImage* ToggleImage() const { return m_bWide ? m_pDeflate : m_pExpand; }

  CRect m_rcPanel;
  int m_nMode = kModeNone;
  CImage* m_pDeflate = nullptr;
  CImage* m_pExpand = nullptr;
  CRect m_rcToggle;
  BOOL m_bTracking = FALSE;
  bool m_bToggleHot = false;
  CImage* m_pTitleMid = nullptr;
  CImage* m_pTitleLeft = nullptr;
  CImage* m_pTitleRight = nullptr;
  COLORREF m_colorKey = 0;
};

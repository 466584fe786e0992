#pragma once

#include "panels/sectors/BlockSectorList.h"

// The sector boards that hold the page's stock, as a sector list with the user's columns; the
// server names them with each board's strongest and weakest stock (request 27305).
class CBlockGridColumns : public CBlockSectorList {
 public:
  static constexpr std::uint16_t kType = 124;
  static constexpr std::uint16_t kRequestType = 27305;

  explicit CBlockGridColumns(IPanelPageNode* node);

  void ResetContent() override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  BOOL OnKeyDown(UINT vk) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL WriteRequest(CBuffer& body) override;
  // Inserts the listed boards again by the sort; first and current row 0.
  virtual void Resort();

  std::int32_t m_nShownStock = 0;

 protected:
  void ReadRowExtras(CBuffer& body, const CSectorValues& scaled) override;
  void AfterReply() override {}
};

// The compact view of the related boards headed "板块关联" under the stock's industry: each
// board with its change and its strongest stock with that stock's change; a click on a name
// opens its page.
class CBlockLink : public CBlockGridColumns {
 public:
  static constexpr std::uint16_t kType = 125;
  static constexpr WPARAM kStockPage = 444;

  explicit CBlockLink(IPanelPageNode* node);

  int OnCreate(LPCREATESTRUCT cs) override;
  void RecalcLayout() override;
  void Resort() override;
  void OnDraw(CDC* dc) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnKeyDown(UINT vk) override;
  // Whether a board's or a stock's name lies under the point; the target becomes the panel's
  // stock and board either way.
  bool HitName(int x, int y);
  // The entries drawn: from the first row, the visible rows that the list holds.
  int DrawnRows() const;

  CRect m_rcIndustry, m_rcTitle;
  std::int32_t m_bClicking = 0;
  int m_nLinkRowHeight = 0;
  CRect m_rcLinkRows;

 private:
  CRect LinkRow(int k) const;
};

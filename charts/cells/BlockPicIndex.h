#pragma once

#include "charts/cells/BlockPicCell.h"

// The index carousel's cell: a chart cell under a header band with the index's quote summary.
class CBlockPicIndex : public CBlockPicCell {
 public:
  static constexpr int kBandWithoutImage = 50;

  using CBlockPicCell::CBlockPicCell;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  BOOL LoadSkin(BOOL reload) override;
  void DrawHeader(CDC* dc);

  CRect m_rcHeader;
  // The client rectangle the header was laid out for.
  CRect m_rcLastClient;
  CImage* m_imgHeader = nullptr;
  CImage* m_imgUp = nullptr;
  CImage* m_imgDown = nullptr;
};

#pragma once

#include "level2/ticks/BlockTickBase.h"

class CImage;
struct CSnapshotTickRecord;

// 分笔成交: the day's quote snapshots, time, price, volume and the trades of each interval (index
// futures: the opened and closed contracts and the interval's nature). A click selects the
// interval's trades as the view's highlight range.
class CBlockBargain : public CBlockTickBase {
 public:
  explicit CBlockBargain(IPanelPageNode* node);
  using CBlockTickBase::OnLButtonUp;
  using CBlockTickBase::OnNotify;

  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void CalcVisibleRows() override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL LoadSkin(BOOL reload) override;
  int LoadState(CBuffer& buffer, int key) override;

  // Sets the view's range to the trades after `previous` up to `record` and tells the page.
  void SetHighlightRange(const CSnapshotTickRecord& record, const CSnapshotTickRecord& previous, WPARAM how);
  // The index of the snapshot under a point of the body, or -1.
  int SnapshotAt(int x, int y) const;

 protected:
  std::int32_t ReferencePrice(const CGoods& goods) const override;
  void RecomputeMaxima() override;
  void OnNewRecords() override { FollowLatest(); }

 private:
  void FollowLatest();
  void DrawRow(CDC* dc, const CRect& cell, const CSnapshotTickRecord& record, const CSnapshotTickRecord& previous,
               bool top);
  void DrawCaptions(CDC* dc);
  std::int64_t Count(const CSnapshotTickRecord& record) const;

  std::uint32_t m_nHighestPrice = 0;
  std::int64_t m_nHighestVolume = 0;
  std::uint32_t m_nHighestCount = 0;
  std::int32_t m_nCountWidth = 0;
  CImage* m_pTitleImage = nullptr;
  std::int32_t m_nCaptionRowHeight = 0;
};

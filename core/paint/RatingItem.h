#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"

class CDC;

// One score bar of the stock rating panel with its two-part caption.
class CRatingItem {
 public:
  CRatingItem() = default;
  virtual ~CRatingItem() = default;

  // 0..1000; negative scores count as 0.
  void SetScore(std::int32_t score);
  std::int32_t GetScore() const { return score_; }
  // The item, bar and caption areas; categories 0..5 set the captions, others keep them.
  void Layout(int left, int top, int right, int bottom, bool highlight, int category);
  void Draw(CDC* dc);

  const CRect& GetItemRect() const { return item_; }
  const CRect& GetBarRect() const { return bar_; }
  const CRect& GetCaptionRect() const { return caption_; }
  const std::string& GetUpperCaption() const { return upper_; }
  const std::string& GetLowerCaption() const { return lower_; }

 private:
  std::int32_t score_ = 0;
  CRect item_, bar_, caption_;
  bool highlight_ = false;
  std::string upper_, lower_;
};

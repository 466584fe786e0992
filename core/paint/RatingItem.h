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
  std::int32_t GetScore() const { return m_score; }
  // The item, bar and caption areas; categories 0..5 set the captions, others keep them.
  void Layout(int left, int top, int right, int bottom, bool highlight, int category);
  void Draw(CDC* dc);

  const CRect& GetItemRect() const { return m_item; }
  const CRect& GetBarRect() const { return m_bar; }
  const CRect& GetCaptionRect() const { return m_caption; }
  const std::string& GetUpperCaption() const { return m_upper; }
  const std::string& GetLowerCaption() const { return m_lower; }

 private:
  std::int32_t m_score = 0;
  CRect m_item, m_bar, m_caption;
  bool m_highlight = false;
  std::string m_upper, m_lower;
};

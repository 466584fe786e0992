#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formula/IndInstance.h"

class CBuffer;

// Series a match item compares.
enum MatchItemKind : std::uint8_t {
  kMatchClose = 0,
  kMatchVolume = 1,
  kMatchChange = 2,
  kMatchCandleColour = 3,
  kMatchVolumeChange = 4,
  kMatchIndicator = 10,
  kMatchUnset = 255,
};

std::string GetMatchItemKindName(int kind);
std::string GetMatchItemKindText(int kind);

// One compared series of a match method with its weight; the arrays are the matcher's buffers.
class CMatchItem {
 public:
  CMatchItem() = default;
  CMatchItem(const CMatchItem& o) { *this = o; }
  // Copies the settings, never the buffers.
  CMatchItem& operator=(const CMatchItem& o);

  std::string GetName() const;
  std::string GetText();

  std::uint8_t m_bEnabled = 0;
  std::uint32_t m_nWeight = 100;
  std::uint8_t m_nKind = kMatchUnset;
  CIndInstance m_indicator;
  double m_dShare = 0;
  std::vector<double> m_arrPattern;  // over the pattern's segment
  std::vector<double> m_arrTarget;   // over the target bars
  std::vector<double> m_arrScaled;   // the pattern's samples at the current scale
};

// Which series of a bar are compared and with what weight.
class CMatchMethod {
 public:
  // Items 0..4: the built-in kinds, only the close enabled.
  void SetDefault();
  int CountEnabled() const;
  // Each enabled item's weight as a percentage of all enabled weights; disabled items 0.
  void NormalizeWeights();
  int Write(CBuffer& buffer) const;
  // Replaces the items; a short buffer throws out of it.
  int Read(CBuffer& buffer);

  std::string m_strName;
  std::vector<CMatchItem> m_arrItems;
};

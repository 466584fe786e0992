#pragma once

#include <cstdint>

class CWnd;

// The six settings of a sector star chart as its settings dialog edits them: the statistics across
// and upward, and the reference lines at a value of each axis.
struct CStarChartSettings {
  std::uint16_t fieldX = 13;
  std::uint16_t fieldY = 11;
  std::uint8_t refX = 1;
  double valueX = 5.0;
  std::uint8_t refY = 1;
  double valueY = 2.0;
};

// The star-map settings dialog ("设置星空图"); true on OK, with the settings edited.
class IStarChartSettingsEditor {
 public:
  virtual ~IStarChartSettingsEditor() = default;
  virtual bool Edit(CWnd* parent, CStarChartSettings& settings) = 0;
};

// The dialogs install the editor; null takes it away again, and the charts' settings command is
// then unavailable.
void SetStarChartSettingsEditor(IStarChartSettingsEditor* editor);
IStarChartSettingsEditor* StarChartSettingsEditor();

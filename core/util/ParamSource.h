#pragma once

#include <string>

// What a parameter box reads of an indicator or a condition: its parameters' ranges and values,
// the indicator's name and the period.
class IParamSource {
 public:
  virtual ~IParamSource() = default;
  // The range of parameter i (0-based); false when the parameter does not exist.
  virtual bool GetParamRange(int i, double& minimum, double& maximum) const = 0;
  virtual double GetParamValue(int i) = 0;
  virtual std::string GetIndicatorName() const = 0;
  virtual int GetPeriodCode() const = 0;
};

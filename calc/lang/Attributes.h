#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"

#include "calc/engine/Program.h"

namespace calc {

// Applies one line attribute (COLORRED, COLOR00FF00, LINETHICK2, NODRAW, VOLSTICK, LAYER1, ...)
// to an output line. False for a name that is no attribute.
bool ApplyAttribute(std::string_view name, OutputLine& line);

// The colour of a named colour (COLORRED ...) used as a value; false for other names.
bool FindNamedColor(std::string_view name, COLORREF& color);
std::vector<std::string> ColorNames();

// The attribute names that reproduce a line's own style (for rebuilding the formula text).
std::string AttributeText(const OutputLine& line);

}  // namespace calc

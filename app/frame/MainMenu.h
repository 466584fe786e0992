#pragma once

#include "platform/base/Types.h"

// The page windows' resources: their menu, the main menu across the title bar, and their
// accelerators. Set 140 is the designer's (System/SysUser non-zero), with the 版面设计 menu; set
// 129 the user's, whose 画面 menu ends with 当前画面保存.
inline constexpr UINT kPageResourcesUser = 129;
inline constexpr UINT kPageResourcesDesigner = 140;

// The set of the page template: 140 when System/SysUser is set, else 129.
UINT PageTemplateResource();

// Registers both sets' menus, accelerators (Ctrl+A 33001, Ctrl+B 33004, Ctrl+E 39903, Ctrl+R
// 44053) and set 129's document string. The period menu's own minutes and days are read when a
// menu is made from them.
void RegisterPageResources();

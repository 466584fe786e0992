#pragma once

// Registers the panel frame's sector sub-panels: the industry ranking (114), the related boards
// (124), their link view (125) and the sector overview (126).
void RegisterSectorSubPanels();

#pragma once

class CDC;

// The shared 16 × 16 icons, drawn by the program: 13 an empty and 14 a ticked check box, 16 a
// plain and 17 a chosen date marker.
inline constexpr int kIconCheckOff = 13;
inline constexpr int kIconCheckOn = 14;
inline constexpr int kIconDate = 16;
inline constexpr int kIconDateChosen = 17;

// Draws the icon with its top-left at (x, y); other indexes draw nothing.
void DrawIcon16(CDC* dc, int index, int x, int y);

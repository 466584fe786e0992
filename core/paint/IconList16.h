#pragma once

#include <vector>

class CDC;
class CImage;

// The shared 16 × 16 icons, drawn by the program: 0 a bell, 1 a red, 2 a green and 3 a dark lamp,
// 4 a dollar sign, 5 a book, 6 a crossed-out bell, 13 an empty and 14 a ticked check box, 16 a
// plain and 17 a chosen date marker.
inline constexpr int kIconBell = 0;
inline constexpr int kIconRedLamp = 1;
inline constexpr int kIconGreenLamp = 2;
inline constexpr int kIconDarkLamp = 3;
inline constexpr int kIconDollar = 4;
inline constexpr int kIconBook = 5;
inline constexpr int kIconBellOff = 6;
inline constexpr int kIconCheckOff = 13;
inline constexpr int kIconCheckOn = 14;
inline constexpr int kIconDate = 16;
inline constexpr int kIconDateChosen = 17;

// Draws the icon with its top-left at (x, y); other indexes draw nothing.
void DrawIcon16(CDC* dc, int index, int x, int y);
// The icon on a transparent ground, for a list's images.
CImage Icon16Image(int index);
// Icons 0 to count − 1, a list's images by their indexes.
std::vector<CImage> Icon16Images(int count);

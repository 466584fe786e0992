#include "app/frame/floating/DrawToolGlyphs.h"

#include <initializer_list>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"

namespace {

// Draws in a 16 x 16 grid from the box's top-left corner.
class CGlyphPen {
 public:
  CGlyphPen(CDC& dc, const CRect& box, COLORREF color) : m_dc(dc), m_x(box.left), m_y(box.top), m_pen(PS_SOLID, 1, color), m_color(color) {
    m_old = dc.SelectObject(&m_pen);
    m_oldBrush = dc.SelectStockObject(NULL_BRUSH);
  }
  ~CGlyphPen() {
    m_dc.SelectObject(m_old);
    m_dc.SelectObject(static_cast<CBrush*>(m_oldBrush));
  }
  void Line(int x1, int y1, int x2, int y2) {
    m_dc.MoveTo(m_x + x1, m_y + y1);
    m_dc.LineTo(m_x + x2, m_y + y2);
    m_dc.SetPixel(m_x + x2, m_y + y2, m_color);
  }
  void Lines(std::initializer_list<CPoint> points) {
    const CPoint* last = nullptr;
    for (const CPoint& p : points) {
      if (last != nullptr) Line(last->x, last->y, p.x, p.y);
      last = &p;
    }
  }
  void Dot(int x, int y) { m_dc.FillSolidRect(m_x + x - 1, m_y + y - 1, 3, 3, m_color); }
  void Box(int l, int t, int r, int b) { m_dc.Rectangle(m_x + l, m_y + t, m_x + r, m_y + b); }
  void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    m_dc.Arc(m_x + l, m_y + t, m_x + r, m_y + b, m_x + x1, m_y + y1, m_x + x2, m_y + y2);
  }
  void Fill(std::initializer_list<CPoint> points) {
    CBrush brush(m_color);
    CBrush* old = m_dc.SelectObject(&brush);
    CPoint moved[8];
    int n = 0;
    for (const CPoint& p : points) moved[n++] = CPoint(m_x + p.x, m_y + p.y);
    m_dc.Polygon(moved, n);
    m_dc.SelectObject(old);
  }

 private:
  CDC& m_dc;
  int m_x, m_y;
  CPen m_pen;
  COLORREF m_color;
  CPen* m_old = nullptr;
  CGdiObject* m_oldBrush = nullptr;
};

}  // namespace

void DrawToolGlyph(CDC& dc, UINT id, const CRect& box, COLORREF color) {
  CGlyphPen g(dc, box, color);
  switch (id) {
    case 34951:  // select and move: the arrow
      g.Fill({{4, 1}, {4, 13}, {7, 10}, {10, 15}, {12, 14}, {9, 9}, {13, 9}});
      break;
    case 34952:  // speed resistance lines: three lines from one low
      g.Line(1, 14, 14, 2);
      g.Line(1, 14, 14, 6);
      g.Line(1, 14, 14, 10);
      g.Dot(1, 14);
      break;
    case 34953:  // Gann fan: five rays from the corner
      for (int y : {1, 4, 8, 11, 14}) g.Line(1, 14, 14, y);
      g.Line(1, 14, 5, 1);
      break;
    case 34954:  // segment
      g.Line(2, 13, 13, 2);
      g.Dot(2, 13);
      g.Dot(13, 2);
      break;
    case 34955:  // trend line running on
      g.Line(0, 15, 15, 0);
      g.Dot(4, 11);
      g.Dot(10, 5);
      break;
    case 34956:  // parallel lines
      g.Line(1, 10, 10, 1);
      g.Line(5, 14, 14, 5);
      break;
    case 34957:  // golden section: levels between a low and a high
      for (int y : {2, 6, 9, 14}) g.Line(1, y, 14, y);
      g.Line(1, 14, 14, 2);
      break;
    case 34958:  // wave line
      g.Lines({{0, 12}, {4, 4}, {8, 10}, {12, 2}, {15, 7}});
      break;
    case 34959:  // percentage lines
      for (int y : {2, 5, 8, 11, 14}) g.Line(2, y, 13, y);
      break;
    case 34960:  // linear regression
      g.Line(1, 13, 14, 3);
      for (CPoint p : {CPoint(3, 9), CPoint(6, 12), CPoint(9, 5), CPoint(12, 8)}) g.Dot(p.x, p.y);
      break;
    case 34961:  // regression band
      g.Line(1, 10, 14, 1);
      g.Line(1, 14, 14, 5);
      g.Line(1, 6, 11, 0);
      break;
    case 34962:  // regression ray
      g.Line(1, 13, 14, 4);
      g.Lines({{10, 3}, {14, 4}, {12, 8}});
      break;
    case 34963:  // cycle lines
      for (int x : {1, 5, 9, 13}) g.Line(x, 2, x, 14);
      break;
    case 34964:  // Fibonacci time lines
      for (int x : {1, 2, 4, 7, 12}) g.Line(x, 2, x, 14);
      break;
    case 34965:  // text: the letter A
      g.Lines({{2, 14}, {7, 1}, {8, 1}, {13, 14}});
      g.Line(4, 9, 11, 9);
      break;
    case 34966:  // rectangle
      g.Box(1, 3, 15, 13);
      break;
    case 34967:  // arc
      g.Arc(1, 2, 15, 26, 15, 14, 1, 14);
      break;
    case 34968:  // Fibonacci arcs
      g.Arc(1, 2, 15, 26, 15, 14, 1, 14);
      g.Arc(4, 7, 12, 21, 12, 14, 4, 14);
      g.Line(0, 14, 15, 14);
      break;
    case 34969:  // up arrow
      g.Fill({{8, 1}, {14, 8}, {10, 8}, {10, 15}, {6, 15}, {6, 8}, {2, 8}});
      break;
    case 34970:  // down arrow
      g.Fill({{8, 15}, {14, 8}, {10, 8}, {10, 1}, {6, 1}, {6, 8}, {2, 8}});
      break;
    case 34971:  // delete drawn lines: a cross over a line
      g.Line(1, 13, 9, 5);
      g.Line(8, 8, 14, 14);
      g.Line(14, 8, 8, 14);
      g.Line(9, 8, 15, 14);
      break;
    default:
      break;
  }
}

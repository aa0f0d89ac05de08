// Asks the platform's GDI how it rasterises regions, stretching copies and fills, and prints the
// answers as text. Reads one command per line on standard input:
//   muldiv A B C
//   roundrect L T R B EW EH                 -> the rectangles of CreateRoundRectRgn
//   polygon N X1 Y1 ... XN YN               -> the rectangles of CreatePolygonRgn (winding)
//   stretch TW TH SW SH XD YD WD HD XS YS WS HS -> StretchBlt (colour on colour) into a TW x TH
//                                              bitmap from an SW x SH one; each target pixel as
//                                              "x,y" of its source pixel, "." when untouched
//   fill TW TH L T R B                      -> FillRect; the filled pixels as 1, others as 0
//   stretchmode M                           -> later stretches use stretch mode M (default 3,
//                                              colour on colour)
// A line of output per command; used to build the golden tables of the graphics tests.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int stretchMode = COLORONCOLOR;

void PrintRegion(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  GetRegionData(region, size, data);
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i)
    std::printf("%ld %ld %ld %ld;", rects[i].left, rects[i].top, rects[i].right, rects[i].bottom);
  std::printf("\n");
}

struct Dib {
  HDC Dc = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ Previous = nullptr;
  DWORD* Pixels = nullptr;
  int Width = 0, Height = 0;
  Dib(int w, int h) : Width(w), Height(h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Dc = CreateCompatibleDC(nullptr);
    Bitmap = CreateDIBSection(Dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Pixels = static_cast<DWORD*>(bits);
    Previous = SelectObject(Dc, Bitmap);
  }
  ~Dib() {
    SelectObject(Dc, Previous);
    DeleteObject(Bitmap);
    DeleteDC(Dc);
  }
};

void Stretch(std::istringstream& in) {
  int tw, th, sw, sh, xd, yd, wd, hd, xs, ys, ws, hs;
  in >> tw >> th >> sw >> sh >> xd >> yd >> wd >> hd >> xs >> ys >> ws >> hs;
  Dib target(tw, th), source(sw, sh);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) source.Pixels[y * sw + x] = (static_cast<DWORD>(y + 1) << 12) | (x + 1);
  for (int i = 0; i < tw * th; ++i) target.Pixels[i] = 0;
  SetStretchBltMode(target.Dc, stretchMode);
  StretchBlt(target.Dc, xd, yd, wd, hd, source.Dc, xs, ys, ws, hs, SRCCOPY);
  GdiFlush();
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) {
      const DWORD v = target.Pixels[y * tw + x] & 0xFFFFFF;
      if (v == 0)
        std::printf(".");
      else if ((v & 0xFFF) == 0 || (v >> 12) == 0)
        std::printf("?%lx", v);
      else
        std::printf("%lu,%lu", (v & 0xFFF) - 1, (v >> 12) - 1);
      std::printf(x + 1 < tw ? " " : "");
    }
    std::printf("|");
  }
  std::printf("\n");
}

void Fill(std::istringstream& in) {
  int tw, th;
  RECT rect;
  in >> tw >> th >> rect.left >> rect.top >> rect.right >> rect.bottom;
  Dib target(tw, th);
  for (int i = 0; i < tw * th; ++i) target.Pixels[i] = 0;
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(target.Dc, &rect, brush);
  DeleteObject(brush);
  GdiFlush();
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) std::printf("%d", target.Pixels[y * tw + x] ? 1 : 0);
    std::printf("|");
  }
  std::printf("\n");
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command == "muldiv") {
      int a, b, c;
      in >> a >> b >> c;
      std::printf("%d\n", MulDiv(a, b, c));
    } else if (command == "roundrect") {
      int l, t, r, b, w, h;
      in >> l >> t >> r >> b >> w >> h;
      HRGN region = CreateRoundRectRgn(l, t, r, b, w, h);
      PrintRegion(region);
      DeleteObject(region);
    } else if (command == "polygon") {
      int n;
      in >> n;
      std::vector<POINT> points(n);
      for (POINT& p : points) in >> p.x >> p.y;
      HRGN region = CreatePolygonRgn(points.data(), n, WINDING);
      if (region) {
        PrintRegion(region);
        DeleteObject(region);
      } else {
        std::printf("null\n");
      }
    } else if (command == "stretch") {
      Stretch(in);
    } else if (command == "stretchmode") {
      in >> stretchMode;
      std::printf("%d\n", stretchMode);
    } else if (command == "fill") {
      Fill(in);
    } else if (!command.empty()) {
      std::printf("unknown\n");
    }
    std::fflush(stdout);
  }
}

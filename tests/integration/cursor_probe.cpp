// Says whether the X server now shows a mouse pointer: prints "shown" when the current cursor
// image has a pixel that is not fully transparent, "hidden" otherwise (Wine hides the pointer by
// giving its windows an empty cursor). Exit code 2 when there is no X display.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* const display = XOpenDisplay(nullptr);
  if (!display) {
    std::puts("no X display");
    return 2;
  }
  XFixesCursorImage* const image = XFixesGetCursorImage(display);
  bool shown = false;
  if (image) {
    const unsigned long pixels = static_cast<unsigned long>(image->width) * image->height;
    for (unsigned long i = 0; i < pixels && !shown; ++i) shown = (image->pixels[i] >> 24) != 0;
    XFree(image);
  }
  XCloseDisplay(display);
  std::puts(shown ? "shown" : "hidden");
  return 0;
}

// The view control: construction, properties, painting and window messages. Starting,
// stepping and ending transitions is in animation.cpp.

#include "transition/view/transition_view.h"

#include "graphics/canvas.h"
#include "platform/application.h"
#include "platform/control_backend.h"
#include "transition/view/animate_thread.h"
#include "transition/view/fit_rect.h"

namespace transition {

using graphics::Bitmap;
using graphics::Rect;

TCustomTransitionView::TCustomTransitionView(platform::TWinControl& AOwner) : TCustomControl(AOwner) {
  // The reactions hang on the holders themselves, so a change made through the non-const Picture()
  // or BgPicture() is met as well as one made by a setter.
  FPicture.OnChange = [this] { PictureChanged(); };
  FBgPicture.OnChange = [this] { BgPictureChanged(); };
  SetBounds(Left(), Top(), 100, 100);
}

// A running animation thread is ended and waited for first. The control counts as being
// destroyed from the start, so that no OnComplete reaches a host that is tearing it down.
TCustomTransitionView::~TCustomTransitionView() {
  FDestroying = true;
  FLifetime.reset();
  StopThread();
  ReleaseAnimThread();
}

void TCustomTransitionView::SetPicture(const codecs::Picture* value) {
  if (value)
    FPicture.Assign(*value);
  else
    FPicture.Clear();
}

void TCustomTransitionView::SetBgPicture(const codecs::Picture* value) {
  if (value)
    FBgPicture.Assign(*value);
  else
    FBgPicture.Clear();
}

void TCustomTransitionView::SetBgMode(TBackgroundMode value) {
  if (value == FBgMode) return;
  FBgMode = value;
  if (FBgPicture.HasGraphic() && !FPainting) Invalidate();
}

void TCustomTransitionView::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  if (FAutoSize) ApplyAutoSize();
}

void TCustomTransitionView::SetCenter(bool value) {
  if (value == FCenter) return;
  FCenter = value;
  if (FPicture.HasGraphic()) {
    UpdatePicRect();
    if (!FScreen.Empty() && !FPainting) Invalidate();
  }
}

void TCustomTransitionView::SetStretch(bool value) {
  if (value == FStretch) return;
  FStretch = value;
  if (!FScreen.Empty() && !FPainting) Invalidate();
}

void TCustomTransitionView::SetStretchFine(bool value) {
  if (value == FStretchFine) return;
  FStretchFine = value;
  if (!FScreen.Empty() && !FPainting) Invalidate();
}

void TCustomTransitionView::SetStyle(TShowStyle value) {
  if (value >= StyleCount || value == FStyle) return;
  FStyle = value;
  // Only a running transition has frames in work that must change format with the style; while
  // idle just the number is stored.
  if (FBusy) ApplyPixelFormatRule();
}

std::string TCustomTransitionView::StyleName() const { return std::string(transition::StyleName(FStyle)); }

void TCustomTransitionView::SetStyleName(const std::string& value) {
  if (const auto style = StyleByName(value)) SetStyle(*style);
}

void TCustomTransitionView::SetStep(int value) {
  // Clamped while still an int: cast first, -5 would become 65531 and end up as 100 instead of 1.
  FStep = static_cast<std::uint16_t>(value < 1 ? 1 : value > 100 ? 100 : value);
}

// The pixel styles read and write 24-bit rows; every other style works on device pixels.
void TCustomTransitionView::ApplyPixelFormatRule() {
  const graphics::PixelFormat format = FrameFormatForStyle(FStyle);
  if (format == graphics::PixelFormat::Rgb24 && FNewImage) FNewImage->SetFormat(format);
  FScreen.SetFormat(format);
}

void TCustomTransitionView::UpdatePicRect() {
  if (FScreen.Empty()) return;
  FPicRect = {0, 0, FScreen.Width(), FScreen.Height()};
  // The offset turns negative for a frame larger than the client: 1000 pixels in a client of 800
  // start at -100, so the middle part shows.
  if (FCenter)
    FPicRect = FPicRect.Offset((ClientWidth() - FScreen.Width()) / 2, (ClientHeight() - FScreen.Height()) / 2);
}

Rect TCustomTransitionView::ShownPictureRect() const {
  // Paint makes the same choice of area when it draws Screen itself; the two must agree, or the
  // areas marked for repainting miss what is drawn.
  if (!FStretch) return FPicRect;
  return FStretchFine ? FitRect(FPicRect, ClientRect()) : ClientRect();
}

void TCustomTransitionView::InvalidateAroundPicture() {
  const Rect client = ClientRect();
  // A centred frame larger than the client reaches outside it; cut to the client, it leaves no
  // bands with negative size.
  const Rect shown = ShownPictureRect().Intersected(client);
  if (shown.IsEmpty()) {
    InvalidateRect(client, false);
    return;
  }
  // The side bands span only the shown height, so the four never overlap. A client of 100 by 100
  // with the picture at 20,10 to 80,90 gives two bands of 100 by 10 and two of 20 by 80.
  const Rect bands[] = {
      {client.Left, client.Top, client.Right, shown.Top},        // above
      {client.Left, shown.Bottom, client.Right, client.Bottom},  // below
      {client.Left, shown.Top, shown.Left, shown.Bottom},        // left
      {shown.Right, shown.Top, client.Right, shown.Bottom},      // right
  };
  for (const Rect& band : bands) {
    if (!band.IsEmpty()) InvalidateRect(band, false);
  }
}

void TCustomTransitionView::InvalidatePicRect(Rect R) {
  if (FStretch) {
    const Rect D = ShownPictureRect();
    const int pw = FPicRect.Width();
    const int ph = FPicRect.Height();
    const int dw = D.Width();
    const int dh = D.Height();
    // Scales from Screen's size to the shown size, then shifts to where that area stands: with a
    // 200 pixel wide Screen shown 400 wide from 50, the span 20 to 60 becomes 90 to 170.
    R = {graphics::MulDiv(R.Left, dw, pw) + D.Left, graphics::MulDiv(R.Top, dh, ph) + D.Top,
         graphics::MulDiv(R.Right, dw, pw) + D.Left, graphics::MulDiv(R.Bottom, dh, ph) + D.Top};
  } else {
    // UpdatePicRect puts an uncentred frame at the origin, where Screen and client coordinates
    // agree; only a centred one needs the shift. The limits below then trim what lies beyond the
    // frame: with the frame at 30 to 130, a span of 90 to 120 moves to 120 to 150 and is cut at
    // 130.
    if (FCenter) R = R.Offset(FPicRect.Left, FPicRect.Top);
    if (R.Left < FPicRect.Left) R.Left = FPicRect.Left;
    if (R.Top < FPicRect.Top) R.Top = FPicRect.Top;
    if (R.Right > FPicRect.Right) R.Right = FPicRect.Right;
    if (R.Bottom > FPicRect.Bottom) R.Bottom = FPicRect.Bottom;
  }
  if (!FDestroying) InvalidateRect(R, false);
}

void TCustomTransitionView::ApplyAutoSize() {
  if (FPicture.HasGraphic() && Align() == platform::TAlign::alNone)
    SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
}

void TCustomTransitionView::PictureChanged() {
  if (FDestroying) return;
  // The size is settled before OnChange, so the host's handler meets the control at its new
  // bounds. FScreen is not touched here: assigning a picture does not by itself put it on show.
  if (FPicture.HasGraphic() && FAutoSize) ApplyAutoSize();
  if (OnChange) OnChange(*this);
}

void TCustomTransitionView::BgPictureChanged() {
  if (FBgMode != TBackgroundMode::bmNone && !FPainting) Invalidate();
}

// The whole client area is composed in PaintBuffer and copied to the window in one piece;
// the window's paint clip limits the copy to the area marked for repainting. Pictures are
// scaled with a smooth filter.
void TCustomTransitionView::Paint() {
  const Rect R = ClientRect();
  // The buffer is kept from paint to paint and made anew only when the client size changes.
  if (FPaintBuffer.Width() != R.Width() || FPaintBuffer.Height() != R.Height())
    FPaintBuffer = Bitmap(R.Width(), R.Height());
  graphics::Canvas buffer(FPaintBuffer);
  // The buffer still holds the last paint, so it is filled completely first; otherwise old pixels
  // would stay wherever neither background nor picture covers them.
  buffer.Fill(R, ColorValue());
  if (const Bitmap* background = FBgPicture.Graphic()) {
    switch (FBgMode) {
      case TBackgroundMode::bmTiled: TileDraw(buffer, R, background); break;
      case TBackgroundMode::bmStretched: buffer.SmoothStretchDraw(R, *background); break;
      case TBackgroundMode::bmCentered:
        buffer.Draw((R.Width() - background->Width()) / 2, (R.Height() - background->Height()) / 2, *background);
        break;
      case TBackgroundMode::bmNone: break;
    }
  }
  // The order of the tests matters: the handler is asked only when there is a frame to replace and
  // no transition runs, so a transition's frames come from FScreen. Without a handler, or when it
  // returns false, FScreen is drawn below in the same area.
  const bool drawnHeld = !FScreen.Empty() && !FBusy && OnDrawHeld && OnDrawHeld(FPaintBuffer, ShownPictureRect());
  if (!FScreen.Empty() && !drawnHeld) {
    if (FStretch)
      buffer.SmoothStretchDraw(FStretchFine ? FitRect(FPicRect, R) : R, FScreen);
    else
      buffer.Draw(FPicRect.Left, FPicRect.Top, FScreen);
  }
  // Comes after either way of drawing the picture, so the host's overlay lies on top of a held
  // picture as well as of Screen.
  if (OnPaintOver) OnPaintOver(FPaintBuffer);
  Canvas().Draw(0, 0, FPaintBuffer);
}

// A paint only on the GUI thread and never inside another; otherwise the area stays marked
// and a later paint covers it.
void TCustomTransitionView::WMPaint() {
  if (FPainting || !Controls().OnGuiThread()) return;
  FPainting = true;
  // Clears the flag on every way out, also when a host's handler throws during the paint; left
  // set, it would turn away all later paints.
  struct ClearPainting {
    bool& Painting;
    ~ClearPainting() { Painting = false; }
  } clear{FPainting};
  TCustomControl::WMPaint();
}

void TCustomTransitionView::WMSize() {
  TCustomControl::WMSize();
  if (!FPicture.HasGraphic()) return;
  // A centred frame's place depends on the client size, so it is worked out again before the
  // repaint is asked for.
  UpdatePicRect();
  if (!FScreen.Empty() && !FPainting) Invalidate();
}

void TCustomTransitionView::CMMouseEnter() {
  TCustomControl::CMMouseEnter();
  if (OnMouseEnter) OnMouseEnter(*this);
}

void TCustomTransitionView::CMMouseLeave() {
  TCustomControl::CMMouseLeave();
  if (OnMouseLeave) OnMouseLeave(*this);
}

}  // namespace transition

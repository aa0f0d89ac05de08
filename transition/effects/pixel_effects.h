#pragma once
// The effects that compute the frame pixel by pixel: the cross-fade and the pivots.

#include <cstdint>

#include "graphics/bitmap.h"

namespace transition {

constexpr int FadeStyle = 118;

// Blends the new picture into the frame in place: each channel becomes
// ((100 - progress) * frame + progress * source) / 100, rounded down. A progress above 100
// counts as 100.
void FadePixels(graphics::Bitmap& frame, const graphics::Bitmap& source, std::uint8_t progress);

// The old image drawn onto the frame, then the new picture blended in as FadePixels does, in
// one pass over the rows. Only for three bitmaps of the same size, the frame distinct from the
// other two, and a progress above 0; returns false, drawing nothing, otherwise.
bool FadeFromOldImage(graphics::Bitmap& frame, const graphics::Bitmap& oldImage, const graphics::Bitmap& source,
                      std::uint8_t progress);

// Draws the new picture turned counterclockwise by angle (radians) about (cx, cy): each frame
// pixel takes the source pixel found by turning its offset from the pivot by the angle; pixels
// whose source falls outside the picture keep what the frame held.
void PivotPixels(graphics::Bitmap& frame, const graphics::Bitmap& source, int cx, int cy, double angle);

// The old image drawn onto the frame, then the style's effect (the fade or a pivot), in one
// pass over the rows: the frame of drawing the old image and then calling the effect. Only for
// an old image of the frame's size, bitmaps distinct from the frame, and a progress above 0;
// returns false, drawing nothing, otherwise and for other styles.
bool PixelEffectFromOldImage(int style, graphics::Bitmap& screen, const graphics::Bitmap& oldImage,
                             const graphics::Bitmap& newImage, int progress);

// The pivot styles' angle: a quarter turn at progress 0, none at 100.
double PivotAngle(int progress);

}  // namespace transition

#pragma once
// The picture holder: an optional graphic, loaded from a file or copied from another holder,
// with a notice after every change of its content.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "graphics/bitmap.h"
#include "graphics/decode_scale.h"

namespace codecs {

// What Picture::LoadFromFile does before it takes the result, for callers that decode away from
// the holder (on another thread, say): reads the file and decodes it with the decoder its
// extension names, with the same errors. With a target, a picture larger than it is shown comes
// out at the size it is shown at (decode_scale.h); a JPEG picture much larger is decoded
// smaller on the way.
graphics::Bitmap LoadPictureFile(const std::string& path,
                                 const std::optional<graphics::StretchTarget>& shownAt = std::nullopt);
// The same for a file already read: the path only names the decoder.
graphics::Bitmap DecodePictureFile(const std::string& path, std::span<const std::uint8_t> file,
                                   const std::optional<graphics::StretchTarget>& shownAt = std::nullopt);

class Picture {
 public:
  Picture() = default;
  // A holder belongs to one owner, whose change notice it calls: copy content with Assign.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The decoded picture, or null while the holder is empty.
  const graphics::Bitmap* Graphic() const { return FGraphic ? &*FGraphic : nullptr; }
  bool HasGraphic() const { return FGraphic.has_value(); }
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }
  bool Empty() const { return Width() == 0 || Height() == 0; }

  // Each of these changes the content and then calls OnChange.
  void SetGraphic(graphics::Bitmap bitmap);
  // Copies the other holder's graphic (or its emptiness); assigning a holder to itself changes
  // nothing.
  void Assign(const Picture& other);
  void Clear();
  // Loads the file with the decoder its extension names, without regard to case, of the formats
  // the screensaver shows (picture_formats.h): ".jpg" and ".jpeg" JPEG (turned upright by its
  // EXIF orientation), ".bmp" Windows bitmap. Throws
  // EInvalidGraphic for any other extension ("Unknown picture file extension (.xyz)") and for
  // a file the decoder refuses, EFOpenError when the file cannot be opened. On failure the
  // holder keeps its content and no notice is given.
  void LoadFromFile(const std::string& path);

  // Called after every change of the content; unassigned, it is skipped.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::optional<graphics::Bitmap> FGraphic;
};

}  // namespace codecs

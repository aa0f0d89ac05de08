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

namespace graphics {

// What Picture::LoadFromFile does before it takes the result, for callers that decode away from
// the holder (on another thread, say): reads the file and decodes it with the decoder its
// extension names, with the same errors. With a target, a picture larger than it is shown comes
// out at the size it is shown at (decode_scale.h); a JPEG picture much larger is decoded
// smaller on the way.
Bitmap loadPictureFile(const std::string& path, const std::optional<StretchTarget>& shownAt = std::nullopt);
// The same for a file already read: the path only names the decoder.
Bitmap decodePictureFile(const std::string& path, std::span<const std::uint8_t> file,
                         const std::optional<StretchTarget>& shownAt = std::nullopt);

class Picture {
 public:
  Picture() = default;
  // A holder belongs to one owner, whose change notice it calls: copy content with assign.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The decoded picture, or null while the holder is empty.
  const Bitmap* graphic() const { return graphic_ ? &*graphic_ : nullptr; }
  bool hasGraphic() const { return graphic_.has_value(); }
  int width() const { return graphic_ ? graphic_->width() : 0; }
  int height() const { return graphic_ ? graphic_->height() : 0; }
  bool empty() const { return width() == 0 || height() == 0; }

  // Each of these changes the content and then calls OnChange.
  void setGraphic(Bitmap bitmap);
  // Copies the other holder's graphic (or its emptiness); assigning a holder to itself changes
  // nothing.
  void assign(const Picture& other);
  void clear();
  // Loads the file with the decoder its extension names, without regard to case: ".jpg" and
  // ".jpeg" JPEG (turned upright by its EXIF orientation), ".bmp" Windows bitmap. Throws
  // EInvalidGraphic for any other extension ("Unknown picture file extension (.xyz)") and for
  // a file the decoder refuses, EFOpenError when the file cannot be opened. On failure the
  // holder keeps its content and no notice is given.
  void LoadFromFile(const std::string& path);

  // Called after every change of the content; unassigned, it is skipped.
  std::function<void()> OnChange;

 private:
  void changed();

  std::optional<Bitmap> graphic_;
};

}  // namespace graphics

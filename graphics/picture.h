#pragma once
// The picture holder: an optional graphic, loaded from a file or copied from another holder,
// with a notice after every change of its content.

#include <functional>
#include <optional>
#include <string>

#include "graphics/bitmap.h"

namespace graphics {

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
  // ".jpeg" JPEG, ".bmp" Windows bitmap. Throws EInvalidGraphic for any other extension
  // ("Unknown picture file extension (.xyz)") and for a file the decoder refuses, EFOpenError
  // when the file cannot be opened. On failure the holder keeps its content and no notice
  // is given.
  void LoadFromFile(const std::string& path);

  // Called after every change of the content; unassigned, it is skipped.
  std::function<void()> OnChange;

 private:
  void changed();

  std::optional<Bitmap> graphic_;
};

}  // namespace graphics

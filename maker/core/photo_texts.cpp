/*
 * Reads a photo's own date and description and picks between that description and a typed caption.
 */
#include "maker/core/photo_texts.h"

#include "codecs/heif_decoder.h"
#include "codecs/photo_metadata.h"
#include "codecs/picture_file.h"
#include "common/errors.h"
#include "maker/core/picture_files.h"
#include "maker/core/text_paths.h"

namespace maker {

PhotoTexts ReadPhotoTexts(const std::string& path) {
  const codecs::PictureFormatRow* row = FormatOfPictureFile(path);
  if (!row) return {};
  try {
    const std::vector<std::uint8_t> file = codecs::ReadPictureFile(SystemPath(path));
    // HEIF photos go through the HEIF decoder's own reader; the other formats share one.
    codecs::PhotoMetadata metadata = row->Format == codecs::PictureFormat::Heif
                                         ? codecs::HeifMetadata(file)
                                         : codecs::ReadPhotoMetadata(row->Format, file);
    return {std::move(metadata.DateTaken), std::move(metadata.Description)};
  } catch (const saver::Exception&) {
    // A saver::Exception leaves both texts empty instead of reaching the caller; other exceptions
    // pass through.
    return {};
  }
}

std::string CaptionShown(const PictureRecord& record, const PhotoTexts& photo) {
  return record.Caption.empty() ? photo.Description : record.Caption;
}

}  // namespace maker

#pragma once
// What a photo says about itself: when it was taken and what it shows, read from its EXIF block
// and its XMP packet as cameras, phones and photo programs write them. Nothing here refuses a
// photo: a damaged or missing block reads as nothing said.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codecs/picture_formats.h"

namespace codecs {

struct PhotoMetadata {
  // "YYYY:MM:DD HH:MM:SS" as EXIF writes it; empty when the photo does not say (or says
  // something that is no date).
  std::string DateTaken;
  // The photo's own description in UTF-8: one line, trimmed; empty when it has none, or only a
  // text a camera writes into every photo.
  std::string Description;
};

// From the TIFF structure of an EXIF block (what follows "Exif\0\0"): the date from
// DateTimeOriginal, else DateTime; the description from ImageDescription, else the Windows
// title, else the Windows comment.
PhotoMetadata ExifMetadata(std::span<const std::uint8_t> tiff);
// The dc:description of an XMP packet (its default language where it has several); empty when none.
std::string XmpDescription(std::string_view packet);
// The metadata of a whole picture file: the EXIF and XMP blocks of a JPEG file (APP1) or a WebP
// file (its EXIF and XMP chunks). The EXIF description comes first, the XMP one where EXIF has
// none. Other formats say nothing here.
PhotoMetadata ReadPhotoMetadata(PictureFormat format, std::span<const std::uint8_t> file);

// The text as a description: control characters and line breaks as spaces, runs of spaces as
// one, trimmed; bytes that are no UTF-8 are taken as Latin-1. Empty for a camera maker's
// placeholder ("OLYMPUS DIGITAL CAMERA", "SONY DSC"...) and for text without letters or digits.
std::string CleanDescription(std::string_view text);

}  // namespace codecs

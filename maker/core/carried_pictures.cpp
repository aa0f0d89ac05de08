#include "maker/core/carried_pictures.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "common/errors.h"
#include "codecs/bmp_format.h"
#include "common/text_case.h"
#include "graphics/canvas.h"
#include "codecs/exif_orientation.h"
#include "codecs/heif_decoder.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/picture_file.h"
#include "codecs/jpeg_encoder.h"
#include "codecs/jpeg_turning.h"
#include "codecs/photo_decoder.h"
#include "codecs/photo_metadata.h"
#include "maker/core/maker_error.h"
#include "maker/core/picture_files.h"
#include "maker/core/text_encoding.h"
#include "maker/core/text_paths.h"

namespace maker {
namespace {

namespace fs = std::filesystem;

// The largest size of the picture's shape within the fit, at least one pixel each way.
graphics::Bitmap ScaledToFit(const graphics::Bitmap& picture, FitSize fit) {
  const double scale = std::min(static_cast<double>(fit.Width) / picture.Width(),
                                static_cast<double>(fit.Height) / picture.Height());
  const int width = std::clamp(static_cast<int>(picture.Width() * scale + 0.5), 1, fit.Width);
  const int height = std::clamp(static_cast<int>(picture.Height() * scale + 0.5), 1, fit.Height);
  graphics::Bitmap scaled(width, height);
  graphics::Canvas(scaled).SmoothStretchDraw({0, 0, width, height}, picture);
  return scaled;
}

// The name a picture is carried under: JPEG pictures as ".jpg" (an existing ".jpg" or ".JPG"
// stays as it is), BMP pictures carried as they are keep ".bmp".
std::string CarriedName(const std::string& path, codecs::PictureFormat format, bool reencoded) {
  const fs::path file = PathFromText(path).filename();
  const std::string extension = TextFromPath(file.extension());
  const std::string lower = saver::Lowercase(extension);
  if (!reencoded && (lower == ".jpg" || (format == codecs::PictureFormat::Bmp)))
    return ToWindowsFileName(TextFromPath(file));
  return ToWindowsFileName(TextFromPath(file.stem())) + ".jpg";
}

// The bytes of a picture that needs no scaling, where they can be carried without encoding it
// anew: a BMP file as it is, a JPEG file as it is or, stored on its side, turned losslessly.
std::optional<std::vector<std::uint8_t>> CarriedAsItIs(codecs::PictureFormat format, std::vector<std::uint8_t>& file,
                                                       codecs::Orientation orientation) {
  if (format == codecs::PictureFormat::Bmp) return std::move(file);
  if (format != codecs::PictureFormat::Jpeg) return std::nullopt;
  if (orientation == codecs::Orientation::Upright) return std::move(file);
  return codecs::TurnJpegLosslessly(file, orientation);
}

}  // namespace

std::vector<CarriedPicture> PreparePictures(const std::vector<std::string>& paths, const PictureOptions& options,
                                            const std::vector<std::string>& reservedNames,
                                            const ProgressReport& progress, const PreparedPicture& prepared) {
  std::vector<CarriedPicture> pictures;
  std::vector<std::string> failures;
  for (const std::string& path : paths) {
    const codecs::PictureFormat format = FormatOfPictureFile(path)->Format;
    try {
      std::vector<std::uint8_t> file = codecs::ReadPictureFile(SystemPath(path));
      // Every picture is carried upright, so that no program has to turn it (HEIC pictures
      // come out of their decoder upright).
      const codecs::Orientation orientation =
          format == codecs::PictureFormat::Jpeg ? codecs::JpegOrientation(file) : codecs::Orientation::Upright;
      graphics::Bitmap picture =
          codecs::TurnedUpright(codecs::DecodePhoto(format, file, options.Background), orientation);
      CarriedPicture carried;
      carried.SourcePath = path;
      codecs::PhotoMetadata metadata = format == codecs::PictureFormat::Heif ? codecs::HeifMetadata(file)
                                                                             : codecs::ReadPhotoMetadata(format, file);
      carried.DateTaken = std::move(metadata.DateTaken);
      carried.Description = std::move(metadata.Description);
      const bool tooLarge =
          options.Fit && (picture.Width() > options.Fit->Width || picture.Height() > options.Fit->Height);
      std::optional<std::vector<std::uint8_t>> asItIs;
      if (tooLarge)
        picture = ScaledToFit(picture, *options.Fit);
      else
        asItIs = CarriedAsItIs(format, file, orientation);
      carried.Reencoded = !asItIs;
      carried.Turned = asItIs && orientation != codecs::Orientation::Upright;
      carried.Bytes = asItIs ? std::move(*asItIs) : codecs::EncodeJpeg(picture, options.Quality);
      carried.Width = picture.Width();
      carried.Height = picture.Height();
      carried.Name = CarriedName(path, format, carried.Reencoded);
      carried.Size = static_cast<std::int64_t>(carried.Bytes.size());
      if (prepared) prepared(carried, pictures.size());
      pictures.push_back(std::move(carried));
    } catch (const saver::Exception& error) {
      failures.push_back(path + ": " + error.what());
    }
    if (progress) progress(pictures.size() + failures.size(), paths.size());
  }
  if (!failures.empty()) {
    std::string message = failures.size() == 1 ? "a picture does not decode, so nothing was written:"
                                               : std::to_string(failures.size()) +
                                                     " pictures do not decode, so nothing was written:";
    for (const std::string& failure : failures) message += "\n  " + failure;
    throw EMakerError(message);
  }
  std::vector<std::string> names;
  for (const CarriedPicture& picture : pictures) names.push_back(picture.Name);
  names = MakeNamesUnique(names, reservedNames);
  for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i].Name = names[i];
  return pictures;
}

}  // namespace maker

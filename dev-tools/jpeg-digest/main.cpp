// jpeg-digest: for each JPEG file, a 64-bit digest of the pixels it decodes to, whole, at each
// reduction (1/2, 1/4, 1/8) and as the show decodes it for a 1920 x 1080 screen, or the error it
// is refused with. Built natively and for Windows: two builds that print the same lines decode
// the same pixels and fail alike.
//
// Usage: jpeg-digest FILE...

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/errors.h"
#include "graphics/bitmap.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/picture_file.h"
#include "dev-tools/bitmap_digest.h"

namespace {

constexpr int kReductions[] = {1, 2, 4, 8};
constexpr graphics::StretchTarget kScreen{1920, 1080, true};

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The area a picture of the stored size is stretched into so that the decoder divides it by
// exactly this reduction.
graphics::StretchTarget TargetFor(int width, int height, int reduction) {
  return {(width + reduction - 1) / reduction, (height + reduction - 1) / reduction, false};
}

void PrintDigest(const std::string& name, const std::string& decoding, const graphics::Bitmap& picture) {
  std::printf("%s %s %dx%d %016llx\n", name.c_str(), decoding.c_str(), picture.Width(), picture.Height(),
              static_cast<unsigned long long>(tools::BitmapDigest(picture)));
}

// A picture far larger than the screen is decoded for it even where a whole decode is refused.
void PrintScreenDigest(const std::string& name, const std::vector<std::uint8_t>& file) {
  const std::string decoding = "screen";
  try {
    PrintDigest(name, decoding, codecs::DecodeJpeg(file, kScreen));
  } catch (const saver::Exception& error) {
    std::printf("%s %s error: %s\n", name.c_str(), decoding.c_str(), error.what());
  }
}

void PrintDigests(const std::string& path) {
  const std::string name = BaseName(path);
  std::vector<std::uint8_t> file;
  try {
    file = codecs::ReadPictureFile(path);
  } catch (const saver::Exception& error) {
    std::printf("%s error: %s\n", name.c_str(), error.what());
    return;
  }
  int width = 0;
  int height = 0;
  for (const int reduction : kReductions) {
    try {
      const graphics::Bitmap picture =
          reduction == 1 ? codecs::DecodeJpeg(file) : codecs::DecodeJpeg(file, TargetFor(width, height, reduction));
      if (reduction == 1) {
        width = picture.Width();
        height = picture.Height();
      }
      PrintDigest(name, "1/" + std::to_string(reduction), picture);
    } catch (const saver::Exception& error) {
      std::printf("%s 1/%d error: %s\n", name.c_str(), reduction, error.what());
      if (reduction == 1) break;  // no stored size to reduce from
    }
  }
  PrintScreenDigest(name, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: jpeg-digest FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) PrintDigests(argv[i]);
  return 0;
}

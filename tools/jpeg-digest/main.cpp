// jpeg-digest: for each JPEG file, a 64-bit digest of the pixels it decodes to, whole and at
// each reduction (1/2, 1/4, 1/8), or the error it is refused with. Built natively and for
// Windows: two builds that print the same lines decode the same pixels and fail alike.
//
// Usage: jpeg-digest FILE...

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/errors.h"
#include "graphics/bitmap.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/picture_file.h"

namespace {

constexpr int kReductions[] = {1, 2, 4, 8};

// FNV-1a over the visible bytes of every row (row padding is left out).
std::uint64_t Digest(const graphics::Bitmap& picture) {
  std::uint64_t digest = 1469598103934665603ull;
  const int rowBytes = picture.width() * picture.bytesPerPixel();
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint8_t* row = picture.row(y);
    for (int x = 0; x < rowBytes; ++x) digest = (digest ^ row[x]) * 1099511628211ull;
  }
  return digest;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The area a picture of the stored size is stretched into so that the decoder divides it by
// exactly this reduction.
graphics::StretchTarget TargetFor(int width, int height, int reduction) {
  return {(width + reduction - 1) / reduction, (height + reduction - 1) / reduction, false};
}

void PrintDigests(const std::string& path) {
  const std::string name = BaseName(path);
  std::vector<std::uint8_t> file;
  try {
    file = graphics::readPictureFile(path);
  } catch (const saver::Exception& error) {
    std::printf("%s error: %s\n", name.c_str(), error.what());
    return;
  }
  int width = 0;
  int height = 0;
  for (const int reduction : kReductions) {
    try {
      const graphics::Bitmap picture =
          reduction == 1 ? graphics::decodeJpeg(file) : graphics::decodeJpeg(file, TargetFor(width, height, reduction));
      if (reduction == 1) {
        width = picture.width();
        height = picture.height();
      }
      std::printf("%s 1/%d %dx%d %016llx\n", name.c_str(), reduction, picture.width(), picture.height(),
                  static_cast<unsigned long long>(Digest(picture)));
    } catch (const saver::Exception& error) {
      std::printf("%s 1/%d error: %s\n", name.c_str(), reduction, error.what());
      if (reduction == 1) return;  // no stored size to reduce from
    }
  }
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

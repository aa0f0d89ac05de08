// PNG writing with libpng.
//
// libpng reports errors through a callback that must not return. Ours jumps back with longjmp
// to the setjmp in the C-style function that drives the library; no C++ object with a
// destructor lives in the frames the jump skips, and the exception is thrown after the jump.

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/errors.h"
#include "codecs/picture_file.h"
#include "codecs/png_writer.h"

namespace codecs {
namespace {

struct ErrorReport {
  char Message[256];
};

void OnError(png_structp png, png_const_charp message) {
  auto* report = static_cast<ErrorReport*>(png_get_error_ptr(png));
  std::snprintf(report->Message, sizeof report->Message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The pixels to write: rows top-down, blue-green-red, 3 or 4 bytes a pixel.
struct PixelSource {
  const graphics::Bitmap* bitmap;
  bool HasFillerByte;
};

bool WriteImage(png_structp png, png_infop info, std::FILE* file, const PixelSource* source) {
  if (setjmp(png_jmpbuf(png))) return false;
  const graphics::Bitmap& bitmap = *source->bitmap;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  if (source->HasFillerByte) png_set_filler(png, 0, PNG_FILLER_AFTER);  // dropped on writing
  for (int y = 0; y < bitmap.Height(); ++y) png_write_row(png, bitmap.Row(y));
  png_write_end(png, nullptr);
  return true;
}

// libpng's two structures, released on every way out.
class PngWriteState {
 public:
  explicit PngWriteState(ErrorReport* report)
      : FPng(png_create_write_struct(PNG_LIBPNG_VER_STRING, report, OnError, OnWarning)),
        FInfo(FPng ? png_create_info_struct(FPng) : nullptr) {
    if (!FPng || !FInfo) {
      png_destroy_write_struct(&FPng, &FInfo);  // accepts null members
      throw saver::EOutOfMemory();
    }
  }
  ~PngWriteState() { png_destroy_write_struct(&FPng, &FInfo); }
  PngWriteState(const PngWriteState&) = delete;
  PngWriteState& operator=(const PngWriteState&) = delete;

  png_structp Png() const { return FPng; }
  png_infop Info() const { return FInfo; }

 private:
  png_structp FPng;
  png_infop FInfo;
};

}  // namespace

bool CanWritePng() { return true; }

void SavePngFile(const graphics::Bitmap& bitmap, const std::string& path) {
  if (bitmap.Empty()) throw saver::EInvalidGraphic("Cannot save an empty picture as a PNG file");
  OutputFile file(path);
  ErrorReport report{};
  PngWriteState state(&report);
  const PixelSource source{&bitmap, bitmap.Format() == graphics::PixelFormat::Device32};
  if (!WriteImage(state.Png(), state.Info(), file.Stream(), &source)) {
    const int error = std::ferror(file.Stream()) ? errno : 0;
    throw saver::EInOutError("Cannot write file \"" + path + "\". " + report.Message, error);
  }
  file.Commit();
}

}  // namespace codecs

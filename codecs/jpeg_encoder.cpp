// JPEG encoding with libjpeg-turbo. A fatal error of the library jumps back to the setjmp in
// the C-style function that drives it (graphics/jpeg_error_manager.h); the exception is
// thrown after the jump.

#include "codecs/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

#include "common/errors.h"
#include "codecs/jpeg_error_manager.h"

namespace codecs {
namespace {

using jpeg::ErrorManager;
using jpeg::JumpBackWithMessage;

struct Compression {
  jpeg_compress_struct info;
  ErrorManager errors;
  unsigned char* output = nullptr;  // allocated by the library's memory destination
  unsigned long outputSize = 0;
};

bool Compress(Compression* state, const graphics::Bitmap* bitmap, int quality) {
  if (setjmp(state->errors.jump)) return false;
  jpeg_create_compress(&state->info);
  jpeg_mem_dest(&state->info, &state->output, &state->outputSize);
  state->info.image_width = static_cast<JDIMENSION>(bitmap->Width());
  state->info.image_height = static_cast<JDIMENSION>(bitmap->Height());
  const bool device = bitmap->Format() == graphics::PixelFormat::Device32;
  state->info.input_components = device ? 4 : 3;
  state->info.in_color_space = device ? JCS_EXT_BGRX : JCS_EXT_BGR;
  jpeg_set_defaults(&state->info);
  jpeg_set_quality(&state->info, quality, TRUE);
  state->info.optimize_coding = TRUE;
  jpeg_start_compress(&state->info, TRUE);
  while (state->info.next_scanline < state->info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(bitmap->Row(static_cast<int>(state->info.next_scanline)));
    jpeg_write_scanlines(&state->info, &row, 1);
  }
  jpeg_finish_compress(&state->info);
  return true;
}

class CompressionOwner {
 public:
  CompressionOwner() : FState{} {
    FState.info.err = jpeg_std_error(&FState.errors.library);
    FState.errors.library.error_exit = JumpBackWithMessage;
  }
  ~CompressionOwner() {
    jpeg_destroy_compress(&FState.info);
    std::free(FState.output);
  }
  CompressionOwner(const CompressionOwner&) = delete;
  CompressionOwner& operator=(const CompressionOwner&) = delete;

  Compression& State() { return FState; }

 private:
  Compression FState;
};

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const graphics::Bitmap& bitmap, int quality) {
  if (bitmap.Empty()) throw saver::EInvalidGraphic("Cannot write an empty picture as JPEG");
  CompressionOwner owner;
  if (!Compress(&owner.State(), &bitmap, quality)) {
    throw saver::EInvalidGraphic(std::string("Cannot write JPEG picture: ") + owner.State().errors.message);
  }
  return {owner.State().output, owner.State().output + owner.State().outputSize};
}

}  // namespace codecs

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

// Output lives here rather than in Compress, so that the owner can still reach it after a jump.
struct Compression {
  jpeg_compress_struct Info;
  ErrorManager Errors;
  unsigned char* Output = nullptr;  // allocated by the library's memory destination
  unsigned long OutputSize = 0;
};

// False means the library jumped back, with its reason in Errors.Message. Needs a state prepared
// by CompressionOwner, which installs the callback that jumps.
bool Compress(Compression* state, const graphics::Bitmap* bitmap, int quality) {
  if (setjmp(state->Errors.Jump)) return false;
  jpeg_create_compress(&state->Info);
  jpeg_mem_dest(&state->Info, &state->Output, &state->OutputSize);
  state->Info.image_width = static_cast<JDIMENSION>(bitmap->Width());
  state->Info.image_height = static_cast<JDIMENSION>(bitmap->Height());
  const bool device = bitmap->Format() == graphics::PixelFormat::Device32;
  state->Info.input_components = device ? 4 : 3;
  state->Info.in_color_space = device ? JCS_EXT_BGRX : JCS_EXT_BGR;
  // Relies on in_color_space, which must be set before, and resets the quality and coding
  // settings, which must therefore come after.
  jpeg_set_defaults(&state->Info);
  jpeg_set_quality(&state->Info, quality, TRUE);
  state->Info.optimize_coding = TRUE;
  jpeg_start_compress(&state->Info, TRUE);
  while (state->Info.next_scanline < state->Info.image_height) {
    // The cast only satisfies the library's row type; the row is just read. The write below
    // advances next_scanline, which ends the loop.
    JSAMPROW row = const_cast<JSAMPROW>(bitmap->Row(static_cast<int>(state->Info.next_scanline)));
    jpeg_write_scanlines(&state->Info, &row, 1);
  }
  jpeg_finish_compress(&state->Info);
  return true;
}

class CompressionOwner {
 public:
  // The zeroed state lets the destructor run even when jpeg_create_compress did not finish, and
  // the error manager has to be in place before that call.
  CompressionOwner() : FState{} {
    FState.Info.err = jpeg_std_error(&FState.Errors.Library);
    FState.Errors.Library.error_exit = JumpBackWithMessage;
  }
  ~CompressionOwner() {
    jpeg_destroy_compress(&FState.Info);
    std::free(FState.Output);
  }
  // Info.err points into this very object, and a copy would free Output a second time.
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
    throw saver::EInvalidGraphic(std::string("Cannot write JPEG picture: ") + owner.State().Errors.Message);
  }
  // Copied out before the owner frees the buffer; OutputSize is final because jpeg_finish_compress
  // has run.
  return {owner.State().Output, owner.State().Output + owner.State().OutputSize};
}

}  // namespace codecs

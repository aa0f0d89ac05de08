// JPEG decoding with libjpeg-turbo. A fatal error of the library jumps back to the setjmp in
// the C-style function that called into it (jpeg_error_manager.h); the exception is thrown
// only after the jump, from ordinary C++ code.

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "common/errors.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/jpeg_error_manager.h"
#include "graphics/picture_limits.h"

namespace codecs {
namespace {

using jpeg::ErrorManager;
using jpeg::JumpBackWithMessage;

// Warnings about damaged data are passed over, as picture viewers do, except the one that
// says the data ended early: a truncated picture would show a grey remainder.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) JumpBackWithMessage(info);
}

// The library's state. Plain C data: it may be skipped by longjmp, and the owner below
// releases it on every way out.
struct Decompression {
  jpeg_decompress_struct Info;
  ErrorManager Errors;
};

class DecompressionOwner {
 public:
  DecompressionOwner() : FState{} {
    FState.Info.err = jpeg_std_error(&FState.Errors.Library);
    FState.Errors.Library.error_exit = JumpBackWithMessage;
    FState.Errors.Library.emit_message = OnMessage;
  }
  ~DecompressionOwner() { jpeg_destroy_decompress(&FState.Info); }  // safe on a half-made state
  DecompressionOwner(const DecompressionOwner&) = delete;
  DecompressionOwner& operator=(const DecompressionOwner&) = delete;

  Decompression& State() { return FState; }
  [[noreturn]] void Fail() const {
    throw saver::EInvalidGraphic(std::string("Invalid JPEG picture: ") + FState.Errors.Message);
  }

 private:
  Decompression FState;
};

bool IsCmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Reads the header and chooses the output: libjpeg-turbo converts grayscale, YCbCr and RGB
// straight into the device layout; CMYK comes out as CMYK and is converted row by row.
bool ReadHeader(Decompression* state, const std::uint8_t* data, std::size_t size) {
  if (setjmp(state->Errors.Jump)) return false;
  jpeg_create_decompress(&state->Info);
  jpeg_mem_src(&state->Info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&state->Info, TRUE);
  state->Info.out_color_space = IsCmyk(state->Info.jpeg_color_space) ? JCS_CMYK : JCS_EXT_BGRX;
  return true;
}

// The inverse transform produces the reduced size directly (scale 1/2, 1/4 or 1/8); the output
// size is the stored one divided, rounded up. Also tells whether the file has several scans.
bool ChooseScale(Decompression* state, int reduction, bool* multipleScans) {
  if (setjmp(state->Errors.Jump)) return false;
  state->Info.scale_num = 1;
  state->Info.scale_denom = static_cast<unsigned>(reduction);
  jpeg_calc_output_dimensions(&state->Info);
  *multipleScans = jpeg_has_multiple_scans(&state->Info);
  return true;
}

// Files written by the common desktop publishing tools (those with an Adobe marker) store CMYK
// inverted, 0 meaning full ink.
void CmykRowToDevice(const JSAMPLE* cmyk, std::uint8_t* target, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, target += 4) {
    const unsigned black = inverted ? cmyk[3] : 255u - cmyk[3];
    for (int channel = 0; channel < 3; ++channel) {
      const unsigned ink = inverted ? cmyk[channel] : 255u - cmyk[channel];
      target[2 - channel] = static_cast<std::uint8_t>((ink * black + 127) / 255);  // C→R, M→G, Y→B
    }
    target[3] = 0;
  }
}

// The library leaves the fourth byte of each pixel undefined; the bitmaps keep it 0 so that
// equal pictures are equal byte for byte.
void ClearUnusedBytes(std::uint8_t* row, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x) row[4 * x + 3] = 0;
}

// A file of several scans (progressive ones) is decoded from a buffer of all its coefficients at
// the stored size, 2 bytes a sample in whole 8 x 8 blocks, as the library sizes it; a single-scan
// file needs only a few rows of blocks at a time.
std::uint64_t WholePictureCoefficientBytes(const jpeg_decompress_struct& info, bool multipleScans) {
  if (!multipleScans) return 0;
  std::uint64_t bytes = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    const auto roundUp = [](std::uint64_t blocks, int multiple) { return (blocks + multiple - 1) / multiple * multiple; };
    bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
             roundUp(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
  }
  return bytes;
}

bool ReadPixels(Decompression* state, std::uint8_t* firstRow, std::size_t stride) {
  if (setjmp(state->Errors.Jump)) return false;
  jpeg_decompress_struct* info = &state->Info;
  jpeg_start_decompress(info);
  const bool cmyk = info->out_color_space == JCS_CMYK;
  JSAMPARRAY cmykRow = nullptr;
  if (cmyk) {
    cmykRow = info->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE, info->output_width * 4, 1);
  }
  while (info->output_scanline < info->output_height) {
    std::uint8_t* target = firstRow + static_cast<std::size_t>(info->output_scanline) * stride;
    JSAMPROW row = target;
    // A memory source never suspends, so no row means the decoder gave up.
    if (jpeg_read_scanlines(info, cmyk ? cmykRow : &row, 1) != 1) {
      std::snprintf(state->Errors.Message, sizeof state->Errors.Message, "the data ends early");
      return false;
    }
    if (cmyk) {
      CmykRowToDevice(cmykRow[0], target, info->output_width, info->saw_Adobe_marker);
    } else {
      ClearUnusedBytes(target, info->output_width);
    }
  }
  // The rest of the file (normally just the end marker) is not needed; the owner aborts.
  return true;
}

}  // namespace

graphics::Bitmap DecodeJpeg(std::span<const std::uint8_t> file, const std::optional<graphics::StretchTarget>& shownAt) {
  DecompressionOwner decompression;
  Decompression& state = decompression.State();
  if (!ReadHeader(&state, file.data(), file.size())) decompression.Fail();
  const jpeg_decompress_struct& info = state.Info;
  // A frame header stores each side in 16 bits.
  const int reduction = shownAt ? graphics::ReductionFor(static_cast<int>(info.image_width),
                                                         static_cast<int>(info.image_height), *shownAt)
                                : 1;
  bool multipleScans = false;
  if (!ChooseScale(&state, reduction, &multipleScans)) decompression.Fail();
  graphics::CheckDecodedPictureSize(info.image_width, info.image_height, info.output_width, info.output_height);
  graphics::CheckDecoderMemory(info.image_width, info.image_height, WholePictureCoefficientBytes(info, multipleScans));

  graphics::Bitmap bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                          graphics::PixelFormat::Device32);
  if (!ReadPixels(&state, bitmap.Row(0), bitmap.Stride())) decompression.Fail();
  return bitmap;
}

}  // namespace codecs

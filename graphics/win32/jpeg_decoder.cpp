// JPEG decoding with the Windows Imaging Component: the system's JPEG decoder reads the file
// from memory; colour pixels are widened into the bitmap band by band, and a format converter
// turns anything else (grayscale, CMYK) into 32-bit blue-green-red.

#include <windows.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/errors.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/picture_limits.h"
#include "graphics/pixel_rows.h"
#include "graphics/win32/com_ref.h"

namespace graphics {
namespace {

using win32::ComApartment;
using win32::ComRef;

// The rows of 3-byte pixels copied out of the decoder at a time: small enough to stay in the
// processor's cache on their way into the bitmap.
constexpr std::size_t kBandBytes = std::size_t{256} << 10;

// The interface through which a decoder scales, flips or converts while it decodes. The JPEG
// decoder of the Windows Imaging Component offers it for scaling to 1/2, 1/4 and 1/8; the
// Windows headers of this build lack it, so it is declared here as documented, methods in their
// interface order.
struct DECLSPEC_NOVTABLE DecodingTransform : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rectangle, UINT width, UINT height,
                                               WICPixelFormatGUID* format, WICBitmapTransformOptions transform,
                                               UINT stride, UINT bufferSize, BYTE* buffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};
constexpr IID kDecodingTransformId = {0x3B16811B, 0x6A43, 0x4EC9, {0xB7, 0x13, 0x3D, 0x5A, 0x0C, 0x13, 0xB9, 0x40}};

struct DecoderError {
  HRESULT code;
  const char* reason;
};

// What the decoder's usual failures mean for the user.
const DecoderError kDecoderErrors[] = {
    {static_cast<HRESULT>(WINCODEC_ERR_BADHEADER), "the header is damaged"},
    {static_cast<HRESULT>(WINCODEC_ERR_BADIMAGE), "the picture data is damaged"},
    {static_cast<HRESULT>(WINCODEC_ERR_BADSTREAMDATA), "the picture data is damaged"},
    {static_cast<HRESULT>(WINCODEC_ERR_STREAMREAD), "the data ends early"},
    {static_cast<HRESULT>(WINCODEC_ERR_UNKNOWNIMAGEFORMAT), "the file is not a JPEG picture"},
    {static_cast<HRESULT>(WINCODEC_ERR_COMPONENTNOTFOUND), "the file is not a JPEG picture"},
    {static_cast<HRESULT>(WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT), "its pixel format is not supported"},
    {HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "the data ends early"},
};

std::string hex(HRESULT code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
  return text;
}

void check(HRESULT result) {
  if (SUCCEEDED(result)) return;
  if (result == E_OUTOFMEMORY) throw saver::EOutOfMemory();
  std::string reason = "the data is damaged or not a JPEG picture";
  for (const auto& known : kDecoderErrors) {
    if (known.code == result) reason = known.reason;
  }
  throw saver::EInvalidGraphic("Invalid JPEG picture: " + reason + " (error " + hex(result) + ")");
}

// The frame at 1/reduction of its size, decoded that small by the JPEG decoder itself through
// its source transform, into source; false where the decoder offers no such scaling (then the
// frame is decoded whole). The scaled pixels come out in the frame's own pixel format, whatever it is, and are
// held in a bitmap that the format converter reads like the frame.
bool decodeReduced(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, UINT width, UINT height, int reduction,
                   ComRef<IWICBitmapSource>& source) {
  if (reduction <= 1) return false;
  ComRef<DecodingTransform> transform;
  if (FAILED(frame->QueryInterface(kDecodingTransformId, transform.putVoid()))) return false;
  UINT reducedWidth = (width + reduction - 1) / reduction;
  UINT reducedHeight = (height + reduction - 1) / reduction;
  if (FAILED(transform->GetClosestSize(&reducedWidth, &reducedHeight))) return false;
  if (reducedWidth == 0 || reducedHeight == 0 || (reducedWidth >= width && reducedHeight >= height)) return false;

  WICPixelFormatGUID format{};
  check(frame->GetPixelFormat(&format));
  if (FAILED(transform->GetClosestPixelFormat(&format))) return false;
  ComRef<IWICComponentInfo> component;
  ComRef<IWICPixelFormatInfo> formatInfo;
  UINT bitsPerPixel = 0;
  if (FAILED(factory->CreateComponentInfo(format, component.put())) ||
      FAILED(component->QueryInterface(IID_IWICPixelFormatInfo, formatInfo.putVoid())) ||
      FAILED(formatInfo->GetBitsPerPixel(&bitsPerPixel)) || bitsPerPixel == 0) {
    return false;
  }
  const UINT stride = (reducedWidth * bitsPerPixel + 31) / 32 * 4;
  std::vector<BYTE> pixels(static_cast<std::size_t>(stride) * reducedHeight);
  check(transform->CopyPixels(nullptr, reducedWidth, reducedHeight, &format, WICBitmapTransformRotate0, stride,
                              static_cast<UINT>(pixels.size()), pixels.data()));
  ComRef<IWICBitmap> reduced;
  check(factory->CreateBitmapFromMemory(reducedWidth, reducedHeight, format, stride, static_cast<UINT>(pixels.size()),
                                        pixels.data(), reduced.put()));
  check(reduced->QueryInterface(IID_IWICBitmapSource, source.putVoid()));
  return true;
}

// A colour picture, as JPEG decoders give it: 3 bytes a pixel, copied out a band of rows at a
// time and widened into the bitmap with the fourth byte 0. One pass over the bitmap, where the
// format converter would make one and clearing its undefined fourth bytes another.
void widenColourRows(IWICBitmapSource* source, Bitmap& bitmap) {
  const UINT width = static_cast<UINT>(bitmap.width());
  const UINT stride = (width * 3 + 3) / 4 * 4;
  const int bandRows = std::max(1, static_cast<int>(kBandBytes / stride));
  std::vector<BYTE> band(static_cast<std::size_t>(stride) * static_cast<std::size_t>(bandRows));
  for (int top = 0; top < bitmap.height(); top += bandRows) {
    const int rows = std::min(bandRows, bitmap.height() - top);
    const WICRect rectangle{0, top, static_cast<INT>(width), rows};
    check(source->CopyPixels(&rectangle, stride, stride * static_cast<UINT>(rows), band.data()));
    for (int y = 0; y < rows; ++y) {
      convertRow(band.data() + static_cast<std::size_t>(stride) * static_cast<std::size_t>(y), PixelFormat::Rgb24,
                 bitmap.row(top + y), PixelFormat::Device32, bitmap.width());
    }
  }
}

// Any other picture (gray, CMYK): the format converter turns it into 32-bit blue-green-red.
void convertRows(IWICImagingFactory* factory, IWICBitmapSource* source, Bitmap& bitmap) {
  ComRef<IWICFormatConverter> converter;
  check(factory->CreateFormatConverter(converter.put()));
  check(converter->Initialize(source, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                              WICBitmapPaletteTypeCustom));
  const UINT stride = static_cast<UINT>(bitmap.stride());
  check(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(bitmap.height()), bitmap.row(0)));
  // The converter leaves the fourth byte undefined; the bitmaps keep it 0 so that equal
  // pictures are equal byte for byte.
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* row = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x) row[4 * x + 3] = 0;
  }
}

}  // namespace

Bitmap decodeJpeg(std::span<const std::uint8_t> file, const std::optional<StretchTarget>& shownAt) {
  ComApartment apartment;
  ComRef<IWICImagingFactory> factory;
  const HRESULT created = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IWICImagingFactory, factory.putVoid());
  if (FAILED(created)) {
    throw saver::EOSError("Cannot start the Windows Imaging Component (error " + hex(created) + ")");
  }

  ComRef<IWICStream> stream;
  check(factory->CreateStream(stream.put()));
  // The stream only reads; the interface just lacks const.
  check(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), static_cast<DWORD>(file.size())));

  // The JPEG decoder by name, not whichever decoder recognises the data, so that a file of
  // another format under a .jpg name fails as it does in the native build.
  ComRef<IWICBitmapDecoder> decoder;
  check(factory->CreateDecoder(GUID_ContainerFormatJpeg, nullptr, decoder.put()));
  check(decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand));
  ComRef<IWICBitmapFrameDecode> frame;
  check(decoder->GetFrame(0, frame.put()));

  UINT width = 0;
  UINT height = 0;
  check(frame->GetSize(&width, &height));
  if (width == 0 || height == 0) throw saver::EInvalidGraphic("Invalid JPEG picture: the picture has no pixels");
  checkPictureSize(width, height);

  const int reduction = shownAt ? reductionFor(static_cast<int>(width), static_cast<int>(height), *shownAt) : 1;
  ComRef<IWICBitmapSource> reduced;
  if (decodeReduced(factory.get(), frame.get(), width, height, reduction, reduced)) {
    check(reduced->GetSize(&width, &height));
  }

  IWICBitmapSource* source = reduced.get() ? reduced.get() : static_cast<IWICBitmapSource*>(frame.get());
  Bitmap bitmap(static_cast<int>(width), static_cast<int>(height), PixelFormat::Device32);
  WICPixelFormatGUID format{};
  check(source->GetPixelFormat(&format));
  if (format == GUID_WICPixelFormat24bppBGR) {
    widenColourRows(source, bitmap);
  } else {
    convertRows(factory.get(), source, bitmap);
  }
  return bitmap;
}

}  // namespace graphics

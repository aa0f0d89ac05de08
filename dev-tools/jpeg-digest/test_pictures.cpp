// jpeg-test-pictures: writes the JPEG files that the native and the Windows decoding are compared
// on, one of each kind the decoder meets: baseline with 4:2:0 and 4:4:4 sampling, progressive,
// with restart markers, arithmetic coded, grayscale, CMYK, odd and tiny sizes, and damaged
// files that the decoder refuses or decodes past, each with its own message; and the largest
// picture a JPEG file can state, 65500 x 65500, which the show decodes at 1/8 for a screen. The pixels are a fixed pattern of gradients, edges and noise, so every part of the
// decoding (inverse transform, upsampling, colour conversion) has work to do.
//
// Usage: jpeg-test-pictures FOLDER

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

enum class Kind { Colour, Gray, Cmyk };

struct TestPicture {
  const char* Name;
  int Width;
  int Height;
  Kind kind;
  int SamplingFactor;  // of the first component: 2 for 4:2:0, 1 for 4:4:4
  bool Progressive;
  int RestartRows;
  bool Arithmetic;
};

const TestPicture kPictures[] = {
    {"baseline-420.jpg", 640, 480, Kind::Colour, 2, false, 0, false},
    {"baseline-444.jpg", 640, 480, Kind::Colour, 1, false, 0, false},
    {"progressive.jpg", 640, 480, Kind::Colour, 2, true, 0, false},
    {"restart-markers.jpg", 640, 480, Kind::Colour, 2, false, 1, false},
    {"arithmetic.jpg", 640, 480, Kind::Colour, 2, false, 0, true},
    {"gray.jpg", 640, 480, Kind::Gray, 1, false, 0, false},
    {"gray-progressive.jpg", 333, 217, Kind::Gray, 1, true, 0, false},
    {"cmyk.jpg", 640, 480, Kind::Cmyk, 1, false, 0, false},
    {"odd-420.jpg", 333, 217, Kind::Colour, 2, false, 0, false},
    {"odd-444-progressive.jpg", 1001, 77, Kind::Colour, 1, true, 0, false},
    {"tiny.jpg", 3, 1, Kind::Colour, 2, false, 0, false},
    {"large.jpg", 4000, 3000, Kind::Colour, 2, false, 0, false},
};

// A fixed pattern: a colour gradient with sharp-edged bands and low noise.
std::uint8_t Sample(int x, int y, int channel, std::uint32_t& noise) {
  noise ^= noise << 13;
  noise ^= noise >> 17;
  noise ^= noise << 5;
  int value = channel == 0 ? x * 255 / 640 : channel == 1 ? y * 255 / 480 : (x + y) * 3;
  if ((x / 37 + y / 23) % 5 == 0) value = 255 - value;
  value += static_cast<int>(noise % 17) - 8;
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

void Write(const TestPicture& picture, const std::filesystem::path& path) {
  std::FILE* out = std::fopen(path.string().c_str(), "wb");
  if (!out) {
    std::perror(path.string().c_str());
    std::exit(1);
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);  // a failure ends the program with the library's message
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = static_cast<JDIMENSION>(picture.Width);
  info.image_height = static_cast<JDIMENSION>(picture.Height);
  info.input_components = picture.kind == Kind::Gray ? 1 : picture.kind == Kind::Cmyk ? 4 : 3;
  info.in_color_space = picture.kind == Kind::Gray ? JCS_GRAYSCALE : picture.kind == Kind::Cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 88, TRUE);
  info.comp_info[0].h_samp_factor = picture.SamplingFactor;
  info.comp_info[0].v_samp_factor = picture.SamplingFactor;
  if (picture.Progressive) jpeg_simple_progression(&info);
  info.restart_in_rows = picture.RestartRows;
  info.arith_code = picture.Arithmetic ? TRUE : FALSE;
  jpeg_start_compress(&info, TRUE);

  std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(info.input_components));
  std::uint32_t noise = 2463534242u;
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < picture.Width; ++x) {
      for (int c = 0; c < info.input_components; ++c) row[static_cast<std::size_t>(x * info.input_components + c)] = Sample(x, y, c, noise);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(out);
}

// The first 60 % of a file: its headers and part of its picture data.
void WriteTruncatedCopy(const std::filesystem::path& whole, const std::filesystem::path& path) {
  std::filesystem::copy_file(whole, path, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(path, std::filesystem::file_size(whole) * 6 / 10);
}

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  std::FILE* in = std::fopen(path.string().c_str(), "rb");
  if (!in || std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) {
    std::perror(path.string().c_str());
    std::exit(1);
  }
  std::fclose(in);
  return bytes;
}

void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* out = std::fopen(path.string().c_str(), "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
    std::perror(path.string().c_str());
    std::exit(1);
  }
}

// Where the first marker of this kind starts (FF, then the code), or the file's end.
std::size_t MarkerAt(const std::vector<std::uint8_t>& bytes, std::uint8_t code) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
  }
  return bytes.size();
}

// Copies of a good file damaged in one way each.
void WriteDamagedCopies(const std::filesystem::path& folder, const std::filesystem::path& good) {
  const std::vector<std::uint8_t> whole = ReadAll(good);
  const struct {
    const char* Name;
    void (*Damage)(std::vector<std::uint8_t>&);
  } kDamages[] = {
      {"damaged-not-a-jpeg.jpg", [](std::vector<std::uint8_t>& b) { b.assign(300, 'G'); }},
      {"damaged-huffman-table.jpg",  // code counts beyond what 16 bits can hold
       [](std::vector<std::uint8_t>& b) {
         for (std::size_t i = MarkerAt(b, 0xC4) + 5; i < MarkerAt(b, 0xC4) + 21 && i < b.size(); ++i) b[i] = 0xF0;
       }},
      {"damaged-frame-width-0.jpg",
       [](std::vector<std::uint8_t>& b) {
         const std::size_t frame = MarkerAt(b, 0xC0);
         if (frame + 9 < b.size()) b[frame + 7] = b[frame + 8] = 0;
       }},
      {"damaged-too-wide.jpg",  // 20000 pixels wide, beyond the size limits
       [](std::vector<std::uint8_t>& b) {
         const std::size_t frame = MarkerAt(b, 0xC0);
         if (frame + 9 < b.size()) {
           b[frame + 7] = 20000 >> 8;
           b[frame + 8] = 20000 & 0xFF;
         }
       }},
      {"damaged-picture-data.jpg",  // a run of bytes in the middle of the picture data overwritten
       [](std::vector<std::uint8_t>& b) {
         for (std::size_t i = b.size() / 2; i < b.size() / 2 + 200; ++i) b[i] = static_cast<std::uint8_t>(i * 7);
       }},
      {"damaged-marker-in-data.jpg",  // a restart marker where none belongs
       [](std::vector<std::uint8_t>& b) {
         b[b.size() / 2] = 0xFF;
         b[b.size() / 2 + 1] = 0xD3;
       }},
  };
  for (const auto& damaged : kDamages) {
    std::vector<std::uint8_t> bytes = whole;
    damaged.Damage(bytes);
    WriteAll(folder / damaged.Name, bytes);
  }
}

// A valid baseline grayscale file of any size, every pixel 128, written in a blink: its Huffman
// tables have one code each, a single 0 bit, for "no change of the average" and "no detail", so
// each 8 x 8 block is two 0 bits and the picture data is all zero bytes.
void WriteFlatGray(int width, int height, const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};  // quantisation table 0 ...
  bytes.insert(bytes.end(), 64, 1);                                             // ... all steps 1
  const std::vector<std::uint8_t> frame = {0xFF, 0xC0, 0x00, 0x0B, 8,
                                           static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                                           static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
                                           1, 1, 0x11, 0};
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  for (const std::uint8_t tableClass : {0x00, 0x10}) {  // DC table 0, AC table 0: one code, for 0
    const std::vector<std::uint8_t> table = {0xFF, 0xC4, 0x00, 0x14, tableClass, 1, 0, 0, 0, 0, 0,
                                             0,    0,    0,    0,    0,          0, 0, 0, 0, 0, 0x00};
    bytes.insert(bytes.end(), table.begin(), table.end());
  }
  const std::vector<std::uint8_t> scan = {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0};
  bytes.insert(bytes.end(), scan.begin(), scan.end());
  const std::uint64_t blocks = static_cast<std::uint64_t>((width + 7) / 8) * static_cast<std::uint64_t>((height + 7) / 8);
  bytes.insert(bytes.end(), (blocks * 2 + 7) / 8, 0);
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  WriteAll(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: jpeg-test-pictures FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const TestPicture& picture : kPictures) Write(picture, folder / picture.Name);
  WriteTruncatedCopy(folder / "baseline-420.jpg", folder / "truncated.jpg");
  WriteTruncatedCopy(folder / "progressive.jpg", folder / "truncated-progressive.jpg");
  WriteDamagedCopies(folder, folder / "baseline-420.jpg");
  WriteFlatGray(65500, 65500, folder / "largest-65500x65500.jpg");
  WriteFlatGray(16320, 12240, folder / "phone-16320x12240.jpg");
  return 0;
}

#include "codecs/photo_metadata.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "codecs/tiff_reader.h"

namespace codecs {
namespace {

constexpr std::uint16_t kImageDescriptionTag = 0x010E;
constexpr std::uint16_t kDateTimeTag = 0x0132;
constexpr std::uint16_t kExifDirectoryTag = 0x8769;
constexpr std::uint16_t kDateTimeOriginalTag = 0x9003;
constexpr std::uint16_t kWindowsTitleTag = 0x9C9B;
constexpr std::uint16_t kWindowsCommentTag = 0x9C9C;

// A description longer than this is cut (at a character): a caption is a line, not a letter.
constexpr std::size_t kLongestDescription = 300;
// A directory with more entries than this is damaged: cameras write a few dozen.
constexpr std::size_t kMostEntries = 1000;

// Texts cameras write into every photo, which say nothing of it (compared in upper case).
constexpr std::string_view kPlaceholders[] = {
    "OLYMPUS DIGITAL CAMERA", "SONY DSC",          "DIGITAL CAMERA",      "KONICA MINOLTA DIGITAL CAMERA",
    "MINOLTA DIGITAL CAMERA", "SAMSUNG DIGITAL CAMERA", "KODAK DIGITAL STILL CAMERA", "DIGITAL STILL CAMERA",
    "DCIM",                   "DEFAULT",           "UNTITLED",            "IMAGE",
    "PICTURE",                "PHOTO",             "EXIF_JPEG_PICTURE",   "EXIF JPEG",
    "JPEG",                   "CAMERA",            "HDR",                 "LEICA",
    "DESCRIPTION",            "NO DESCRIPTION",    "SCREENSHOT",          "DIGITAL IMAGE",
};

// The entries of one image directory, by tag: the bytes of each value.
class ImageDirectory {
 public:
  ImageDirectory(const TiffReader& read, std::uint32_t at) : FRead(read), FAt(at) {
    const auto entries = read.U16(at);
    FCount = entries ? std::min<std::size_t>(*entries, kMostEntries) : 0;
  }

  // The value's bytes for a tag of a one-byte type (BYTE, ASCII, UNDEFINED); empty when the
  // directory lacks the tag or its value lies outside the block.
  std::span<const std::uint8_t> ByteValue(std::uint16_t tag) const {
    const auto entry = EntryOf(tag);
    if (!entry) return {};
    const auto type = FRead.U16(*entry + 2);
    const auto count = FRead.U32(*entry + 4);
    if (!type || !count || (*type != 1 && *type != 2 && *type != 7)) return {};
    if (*count <= 4) return FRead.Bytes(*entry + 8, *count);
    const auto offset = FRead.U32(*entry + 8);
    return offset ? FRead.Bytes(*offset, *count) : std::span<const std::uint8_t>{};
  }
  // A LONG (or SHORT) value held in the entry.
  std::optional<std::uint32_t> NumberValue(std::uint16_t tag) const {
    const auto entry = EntryOf(tag);
    if (!entry) return std::nullopt;
    const auto type = FRead.U16(*entry + 2);
    if (type == 4 || type == 13) return FRead.U32(*entry + 8);
    if (type == 3) return FRead.U16(*entry + 8);
    return std::nullopt;
  }

 private:
  std::optional<std::size_t> EntryOf(std::uint16_t tag) const {
    for (std::size_t i = 0; i < FCount; ++i) {
      const std::size_t entry = std::size_t{FAt} + 2 + 12 * i;
      const auto found = FRead.U16(entry);
      if (!found) return std::nullopt;
      if (*found == tag) return entry;
    }
    return std::nullopt;
  }

  const TiffReader& FRead;
  std::uint32_t FAt;
  std::size_t FCount = 0;
};

void AppendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the valid UTF-8 sequence at the text's start (overlong forms, surrogates and
// codes past U+10FFFF are no UTF-8); 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  std::uint32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
      (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
    return 0;
  }
  return length;
}

// The text in UTF-8, its bytes that are no UTF-8 taken as Latin-1.
std::string AsUtf8(std::string_view text) {
  std::string utf8;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text.substr(at));
    if (length == 0) {
      AppendUtf8(utf8, static_cast<std::uint8_t>(text[at]));
      ++at;
    } else {
      utf8.append(text.substr(at, length));
      at += length;
    }
  }
  return utf8;
}

// An ASCII value up to its first NUL.
std::string_view AsciiValue(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return text.substr(0, text.find('\0'));
}

// The Windows title and comment tags hold UTF-16 in little-endian order whatever the block's
// byte order, ending at a NUL; an unpaired surrogate becomes U+FFFD.
std::string FromUtf16LittleEndian(std::span<const std::uint8_t> bytes) {
  std::string text;
  const std::size_t units = bytes.size() / 2;
  const auto unit = [&](std::size_t i) -> std::uint32_t { return bytes[2 * i] | (bytes[2 * i + 1] << 8); };
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t code = unit(i);
    if (code == 0) break;
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    AppendUtf8(text, code);
  }
  return text;
}

// "YYYY:MM:DD HH:MM:SS" (the date's parts also taken with "-" between them), when it is a
// date; cameras without a clock write zeros or spaces.
std::string DateValue(std::string_view text) {
  if (text.size() < 19) return {};
  std::string date(text.substr(0, 19));
  if (date[4] == '-' && date[7] == '-') date[4] = date[7] = ':';
  const auto digits = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(date[i]))) return -1;
      value = value * 10 + (date[i] - '0');
    }
    return value;
  };
  if (date[4] != ':' || date[7] != ':' || date[10] != ' ' || date[13] != ':' || date[16] != ':') return {};
  const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 60) {
    return {};
  }
  return date;
}

std::string Uppercase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// A name a camera gives its files ("IMG_1234", "DSC01234", "P1010001"): a few letters, maybe a
// "_", then digits only.
bool LooksLikeFileNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
  if (at == 0 || at > 4) return false;
  if (at < text.size() && text[at] == '_') ++at;
  const std::size_t digitsFrom = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
  return at == text.size() && at - digitsFrom >= 3;
}

bool IsPlaceholder(std::string_view clean) {
  const std::string upper = Uppercase(clean);
  if (std::find(std::begin(kPlaceholders), std::end(kPlaceholders), upper) != std::end(kPlaceholders)) return true;
  if (LooksLikeFileNumber(upper)) return true;
  // Letters or digits of any script (every byte of a non-ASCII character counts as one).
  return std::none_of(clean.begin(), clean.end(),
                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) != 0; });
}

// The text of XML with its character and entity references resolved; a reference that does not
// hold together stays as written.
std::string XmlText(std::string_view xml) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
  std::string text;
  for (std::size_t at = 0; at < xml.size(); ++at) {
    if (xml[at] != '&') {
      text += xml[at];
      continue;
    }
    const std::string_view rest = xml.substr(at + 1);
    bool resolved = false;
    for (const auto& [name, c] : kEntities) {
      if (rest.substr(0, name.size()) == name) {
        text += c;
        at += name.size();
        resolved = true;
        break;
      }
    }
    if (!resolved && !rest.empty() && rest[0] == '#') {
      const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
      std::size_t i = hex ? 2 : 1;
      std::uint32_t code = 0;
      const std::size_t start = i;
      for (; i < rest.size() && i < start + 8 && std::isxdigit(static_cast<unsigned char>(rest[i])); ++i) {
        const char d = rest[i];
        if (!hex && !std::isdigit(static_cast<unsigned char>(d))) break;
        code = code * (hex ? 16 : 10) +
               static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(d)) ? d - '0'
                                                                                      : std::toupper(d) - 'A' + 10);
      }
      if (i > start && i < rest.size() && rest[i] == ';' && code > 0 && code <= 0x10FFFF &&
          !(code >= 0xD800 && code <= 0xDFFF)) {
        AppendUtf8(text, code);
        at += i + 1;
        resolved = true;
      }
    }
    if (!resolved) text += '&';
  }
  return text;
}

// The value of an attribute name="..." (or '...') of the element text, when it has one.
std::optional<std::string_view> AttributeValue(std::string_view element, std::string_view name) {
  for (std::size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
    const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(element[at - 1]));
    std::size_t i = at + name.size();
    while (i < element.size() && std::isspace(static_cast<unsigned char>(element[i]))) ++i;
    if (!startsWord || i >= element.size() || element[i] != '=') continue;
    ++i;
    while (i < element.size() && std::isspace(static_cast<unsigned char>(element[i]))) ++i;
    if (i >= element.size() || (element[i] != '"' && element[i] != '\'')) continue;
    const std::size_t end = element.find(element[i], i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return element.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// The JPEG file's APP1 blocks, handed over one by one until the scan starts.
template <class Visit>
void ForEachJpegApp1(std::span<const std::uint8_t> file, Visit visit) {
  if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return;
  std::size_t at = 2;
  while (at + 4 <= file.size()) {
    if (file[at] != 0xFF) return;
    const std::uint8_t marker = file[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const std::size_t length = (std::size_t{file[at + 2]} << 8) | file[at + 3];
    if (length < 2 || file.size() - (at + 2) < length) return;
    if (marker == 0xE1) visit(file.subspan(at + 4, length - 2));
    at += 2 + length;
  }
}

// The WebP file's chunks, handed over with their four-letter names.
template <class Visit>
void ForEachWebpChunk(std::span<const std::uint8_t> file, Visit visit) {
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WEBP", 4) != 0)
    return;
  std::size_t at = 12;
  while (file.size() - at >= 8) {
    const std::string_view name(reinterpret_cast<const char*>(file.data() + at), 4);
    const std::size_t size =
        file[at + 4] | (file[at + 5] << 8) | (file[at + 6] << 16) | (std::size_t{file[at + 7]} << 24);
    if (file.size() - at - 8 < size) return;
    visit(name, file.subspan(at + 8, size));
    at += 8 + size + (size & 1);  // chunks are padded to an even size
    if (at > file.size()) return;
  }
}

constexpr std::string_view kExifHeader{"Exif\0\0", 6};
constexpr std::string_view kXmpHeader{"http://ns.adobe.com/xap/1.0/\0", 29};

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What a file's blocks say, the first of each kind that says something winning.
struct Gathered {
  PhotoMetadata Exif;
  std::string Xmp;

  void TakeExif(std::span<const std::uint8_t> tiff) {
    const PhotoMetadata found = ExifMetadata(tiff);
    if (Exif.DateTaken.empty()) Exif.DateTaken = found.DateTaken;
    if (Exif.Description.empty()) Exif.Description = found.Description;
  }
  void TakeXmp(std::string_view packet) {
    if (Xmp.empty()) Xmp = XmpDescription(packet);
  }
  PhotoMetadata Result() const {
    PhotoMetadata result = Exif;
    if (result.Description.empty()) result.Description = Xmp;
    return result;
  }
};

}  // namespace

std::string CleanDescription(std::string_view raw) {
  const std::string utf8 = AsUtf8(raw);
  std::string clean;
  for (const char c : utf8) {
    const bool space = static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ';
    if (space) {
      if (!clean.empty() && clean.back() != ' ') clean += ' ';
    } else {
      clean += c;
    }
  }
  if (!clean.empty() && clean.back() == ' ') clean.pop_back();
  if (clean.size() > kLongestDescription) {
    std::size_t cut = kLongestDescription;
    while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
    clean.resize(cut);
    while (!clean.empty() && clean.back() == ' ') clean.pop_back();
  }
  return IsPlaceholder(clean) ? std::string() : clean;
}

PhotoMetadata ExifMetadata(std::span<const std::uint8_t> tiff) {
  PhotoMetadata metadata;
  if (tiff.size() < 8) return metadata;
  bool bigEndian;
  if (tiff[0] == 'I' && tiff[1] == 'I')
    bigEndian = false;
  else if (tiff[0] == 'M' && tiff[1] == 'M')
    bigEndian = true;
  else
    return metadata;
  const TiffReader read(tiff, bigEndian);
  const auto first = read.U32(4);
  if (read.U16(2) != 42 || !first) return metadata;
  const ImageDirectory image(read, *first);

  if (const auto exifAt = image.NumberValue(kExifDirectoryTag); exifAt && *exifAt != *first) {
    const ImageDirectory exif(read, *exifAt);
    metadata.DateTaken = DateValue(AsciiValue(exif.ByteValue(kDateTimeOriginalTag)));
  }
  if (metadata.DateTaken.empty()) metadata.DateTaken = DateValue(AsciiValue(image.ByteValue(kDateTimeTag)));

  metadata.Description = CleanDescription(AsciiValue(image.ByteValue(kImageDescriptionTag)));
  for (const std::uint16_t tag : {kWindowsTitleTag, kWindowsCommentTag}) {
    if (metadata.Description.empty())
      metadata.Description = CleanDescription(FromUtf16LittleEndian(image.ByteValue(tag)));
  }
  return metadata;
}

std::string XmpDescription(std::string_view packet) {
  constexpr std::string_view kOpen = "<dc:description", kClose = "</dc:description>";
  // The attribute form: dc:description="..." on the description element of the packet.
  for (std::size_t at = packet.find("<rdf:Description"); at != std::string_view::npos;
       at = packet.find("<rdf:Description", at + 1)) {
    const std::size_t end = packet.find('>', at);
    if (end == std::string_view::npos) break;
    if (const auto value = AttributeValue(packet.substr(at, end - at), "dc:description")) {
      if (std::string clean = CleanDescription(XmlText(*value)); !clean.empty()) return clean;
    }
  }
  const std::size_t open = packet.find(kOpen);
  if (open == std::string_view::npos) return {};
  const std::size_t contentAt = packet.find('>', open);
  const std::size_t close = packet.find(kClose, open);
  if (contentAt == std::string_view::npos || close == std::string_view::npos || close < contentAt) return {};
  const std::string_view content = packet.substr(contentAt + 1, close - contentAt - 1);
  // A language alternative: the default language's item, else the first item that says something.
  std::string chosen, first;
  for (std::size_t at = content.find("<rdf:li"); at != std::string_view::npos; at = content.find("<rdf:li", at + 1)) {
    const std::size_t tagEnd = content.find('>', at);
    const std::size_t itemEnd = content.find("</rdf:li>", at);
    if (tagEnd == std::string_view::npos || itemEnd == std::string_view::npos || itemEnd < tagEnd) break;
    const std::string text = CleanDescription(XmlText(content.substr(tagEnd + 1, itemEnd - tagEnd - 1)));
    if (text.empty()) continue;
    if (AttributeValue(content.substr(at, tagEnd - at), "xml:lang") == "x-default") chosen = text;
    if (first.empty()) first = text;
  }
  if (!chosen.empty()) return chosen;
  if (!first.empty()) return first;
  if (content.find('<') == std::string_view::npos) return CleanDescription(XmlText(content));
  return {};
}

PhotoMetadata ReadPhotoMetadata(PictureFormat format, std::span<const std::uint8_t> file) {
  Gathered gathered;
  if (format == PictureFormat::Jpeg) {
    ForEachJpegApp1(file, [&](std::span<const std::uint8_t> block) {
      if (StartsWith(block, kExifHeader)) gathered.TakeExif(block.subspan(kExifHeader.size()));
      if (StartsWith(block, kXmpHeader)) gathered.TakeXmp(AsText(block.subspan(kXmpHeader.size())));
    });
  } else if (format == PictureFormat::Webp) {
    ForEachWebpChunk(file, [&](std::string_view name, std::span<const std::uint8_t> chunk) {
      // Some writers keep the JPEG block's "Exif\0\0" in front of the TIFF structure.
      if (name == "EXIF") gathered.TakeExif(StartsWith(chunk, kExifHeader) ? chunk.subspan(kExifHeader.size()) : chunk);
      if (name == "XMP ") gathered.TakeXmp(AsText(chunk));
    });
  }
  return gathered.Result();
}

}  // namespace codecs

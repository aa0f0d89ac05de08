#include "container/executable_image.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "container/pack_error.h"

namespace container {
namespace {

// Offsets in the DOS header, the COFF file header and a section header.
constexpr std::int64_t kNewHeaderPointer = 0x3C;
constexpr std::int64_t kCoffHeaderSize = 20;
constexpr std::int64_t kSectionHeaderSize = 40;
constexpr std::int64_t kSymbolSize = 18;

// Little-endian reads at absolute offsets, bounded by the file's size.
class ImageBytes {
 public:
  explicit ImageBytes(BinaryFile& file) : FFile(file), FSize(file.Size()) {}
  std::int64_t size() const { return FSize; }
  bool Holds(std::int64_t offset, std::int64_t count) const {
    return offset >= 0 && count >= 0 && offset <= FSize && count <= FSize - offset;
  }
  std::uint32_t Read(std::int64_t offset, int width) {
    std::array<std::uint8_t, 4> bytes{};
    FFile.Seek(offset);
    FFile.ReadExactly(bytes.data(), static_cast<std::size_t>(width));
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[static_cast<std::size_t>(i)];
    return value;
  }

 private:
  BinaryFile& FFile;
  std::int64_t FSize;
};

[[noreturn]] void RaiseDamaged(const std::string& what) {
  throw EPackError("damaged executable: " + what + " reaches past the end of the file");
}

}  // namespace

std::int64_t ExecutableImageLength(BinaryFile& program) {
  ImageBytes bytes(program);
  const std::int64_t whole = bytes.size();
  if (!bytes.Holds(0, kNewHeaderPointer + 4) || bytes.Read(0, 2) != 0x5A4D) return whole;  // "MZ"
  const std::int64_t peHeader = bytes.Read(kNewHeaderPointer, 4);
  if (!bytes.Holds(peHeader, 4 + kCoffHeaderSize) || bytes.Read(peHeader, 4) != 0x00004550) {
    return whole;  // a DOS program: no sections to go by
  }
  const std::int64_t coffHeader = peHeader + 4;
  const std::int64_t sectionCount = bytes.Read(coffHeader + 2, 2);
  const std::int64_t symbolTable = bytes.Read(coffHeader + 8, 4);
  const std::int64_t symbolCount = bytes.Read(coffHeader + 12, 4);
  const std::int64_t optionalHeaderSize = bytes.Read(coffHeader + 16, 2);
  const std::int64_t optionalHeader = coffHeader + kCoffHeaderSize;
  const std::int64_t sectionTable = optionalHeader + optionalHeaderSize;

  std::int64_t end = sectionTable + sectionCount * kSectionHeaderSize;
  if (!bytes.Holds(0, end)) RaiseDamaged("the section table");
  constexpr std::int64_t kSizeOfHeaders = 60;  // same place in 32- and 64-bit optional headers
  if (optionalHeaderSize >= kSizeOfHeaders + 4) {
    end = std::max(end, static_cast<std::int64_t>(bytes.Read(optionalHeader + kSizeOfHeaders, 4)));
  }
  for (std::int64_t section = 0; section < sectionCount; ++section) {
    const std::int64_t header = sectionTable + section * kSectionHeaderSize;
    const std::int64_t rawSize = bytes.Read(header + 16, 4);
    const std::int64_t rawPointer = bytes.Read(header + 20, 4);
    if (rawSize > 0) end = std::max(end, rawPointer + rawSize);
  }
  if (end > whole) RaiseDamaged("a section");

  // Unstripped programs keep COFF symbols and their string table behind the sections; they
  // belong to the program, not to whatever follows it.
  if (symbolTable != 0) {
    const std::int64_t strings = symbolTable + symbolCount * kSymbolSize;
    if (!bytes.Holds(strings, 4)) RaiseDamaged("the symbol table");
    // The string table's size counts its own four bytes.
    const std::int64_t stringsEnd = strings + std::max<std::int64_t>(4, bytes.Read(strings, 4));
    if (!bytes.Holds(0, stringsEnd)) RaiseDamaged("the symbol names");
    end = std::max(end, stringsEnd);
  }
  return end;
}

}  // namespace container

/*
 * Works out how long the packed file would be from the sizes of its parts, and refuses by
 * exception a collection that passes the limit. The total and the number of photographs said to
 * fit both rest on FixedPart, so the two figures in the refusal agree on what the pictures have to
 * share the file with.
 */
#include "maker/core/container_limit.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "container/format.h"
#include "container/writer.h"
#include "maker/core/maker_error.h"

namespace maker {
namespace {

constexpr auto kHeader = static_cast<std::int64_t>(container::kEntryHeaderSize);
constexpr auto kTrailer = static_cast<std::int64_t>(container::kTrailerSize);
// The largest size a packed file may have.
constexpr std::int64_t kLargestPacked = container::kMaxPackedSize - 1;

// The 64-bit start value makes the whole addition 64-bit; a plain 0 would add in int, which a
// collection near the limit overflows.
std::int64_t Sum(const std::vector<std::int64_t>& sizes) { return std::accumulate(sizes.begin(), sizes.end(), std::int64_t{0}); }

// Everything but the pictures' own bytes and headers.
std::int64_t FixedPart(const PackedContents& contents) {
  std::int64_t fixed = contents.ScreensaverImage + kTrailer + Sum(contents.OtherFiles) +
                       kHeader * static_cast<std::int64_t>(contents.OtherFiles.size());
  // The setup program carries the finished screensaver as a single entry, which adds one more
  // header and a trailer of its own to its image.
  if (contents.SetupImage) fixed += *contents.SetupImage + kHeader + kTrailer;
  return fixed;
}

// 1234567 as "1,234,567".
std::string WithCommas(std::int64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    const std::size_t left = digits.size() - at;
    // left counts the digits from here to the end, so a comma goes in wherever whole groups of
    // three remain: in 1234567 at left 6 and 3. The test for the minus sign keeps -123456 from
    // becoming "-,123,456".
    if (at > 0 && left % 3 == 0 && digits[at - 1] != '-') grouped.push_back(',');
    grouped.push_back(digits[at]);
  }
  return grouped;
}

}  // namespace

std::int64_t PackedSize(const PackedContents& contents) {
  return FixedPart(contents) + Sum(contents.Pictures) + kHeader * static_cast<std::int64_t>(contents.Pictures.size());
}

std::int64_t PicturesThatFit(const PackedContents& contents) {
  if (contents.Pictures.empty()) return 0;
  const std::int64_t room = kLargestPacked - FixedPart(contents);
  if (room <= 0) return 0;
  // Rounded up, so that the count returned does not promise too much: sizes 10 and 11 average 11
  // here, not 10.
  const std::int64_t average =
      (Sum(contents.Pictures) + static_cast<std::int64_t>(contents.Pictures.size()) - 1) /
      static_cast<std::int64_t>(contents.Pictures.size());
  return room / (average + kHeader);
}

void RefuseWhatCannotBeCarried(const PackedContents& contents, const PictureOptions& options) {
  const std::int64_t size = PackedSize(contents);
  if (size <= kLargestPacked) return;
  const auto count = static_cast<std::int64_t>(contents.Pictures.size());
  // Rounded down and used in the message only; PicturesThatFit works out its own. Without pictures
  // it is 0 rather than a division by zero.
  const std::int64_t average = count > 0 ? Sum(contents.Pictures) / count : 0;
  std::string message = "the " + WithCommas(count) + " photographs come to " + WithCommas(Sum(contents.Pictures)) +
                        " bytes as carried (" + WithCommas(average) + " bytes each on average), and the " +
                        (contents.SetupImage ? "setup program" : "screensaver") + " would be " + WithCommas(size) +
                        " bytes long; a program that carries files stays below 2 GiB (" +
                        WithCommas(container::kMaxPackedSize) + " bytes), so about " +
                        WithCommas(PicturesThatFit(contents)) + " photographs of this size fit. ";
  message += "--fit WxH (now " +
             (options.Fit ? std::to_string(options.Fit->Width) + "x" + std::to_string(options.Fit->Height)
                          : std::string("--no-fit")) +
             ") or a lower --quality Q (now " + std::to_string(options.Quality) +
             ") makes them smaller; or carry fewer. Nothing was written.";
  throw EMakerError(message);
}

}  // namespace maker

// An arbitrary file read as the screensaver reads its settings files: loaded into a string
// list, its first lines read as the settings file's fields (flags, numbers, resolution,
// colours, texts), all of it as picture records (step, hold time, transition style), and every
// line as a number, a style name and a listed file's path.
//
// Beyond "no crash", the readers' own rules are checked where they are cheap to state: the
// file and the same text split alike, no line keeps a line end, a number converts back to
// itself, and a style found by name carries that name.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "platform/conversions.h"
#include "platform/string_list.h"
#include "screensaver/show/settings.h"
#include "transition/show_style.h"

namespace {

using platform::TStringList;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// Each conversion either answers or refuses with its own error; a missing line is the list's
// index error.
template <class Reading>
void ConvertingOrRefusing(Reading&& reading) {
  try {
    reading();
  } catch (const saver::EConvertError&) {
  } catch (const saver::EStringListError&) {
  }
}

void CheckLines(const TStringList& loaded, const std::string& text) {
  TStringList split;
  split.SetText(text);
  fuzz::Expect(split.Lines() == loaded.Lines(), "the file and its text split differently");
  for (const std::string& line : loaded.Lines()) {
    fuzz::Expect(line.find_first_of("\r\n") == std::string::npos, "a line kept a line end");
  }
  TStringList again;
  again.SetText(loaded.Text());
  fuzz::Expect(again.Lines() == loaded.Lines(), "the saved text reads back differently");
}

void CheckNumber(const std::string& line) {
  ConvertingOrRefusing([&] {
    const std::int32_t value = platform::StrToInt(line);
    fuzz::Expect(platform::StrToInt(std::to_string(value)) == value, "a number does not convert back: " + line);
  });
}

void CheckStyleName(const std::string& line) {
  const auto style = transition::StyleByName(line);
  if (style) {
    fuzz::Expect(*style < transition::StyleCount, "a style beyond the table");
    fuzz::Expect(EqualIgnoringCase(transition::StyleName(*style), line), "a style found under another name");
  }
  const auto selected = screensaver::SelectedStyle(line);
  if (selected) fuzz::Expect(*selected < transition::StyleCount, "a selected style beyond the table");
}

void ReadAsSettings(const TStringList& lines) {
  using namespace screensaver;
  namespace dat = saver_dat;
  ConvertingOrRefusing([&] { Read(lines, dat::ChangeResolution); });
  ConvertingOrRefusing([&] { Read(lines, dat::ResolutionWidth); });
  ConvertingOrRefusing([&] { Read(lines, dat::ResolutionHeight); });
  ConvertingOrRefusing([&] { Read(lines, dat::StretchPictures); });
  ConvertingOrRefusing([&] { Read(lines, dat::FineStretch); });
  ConvertingOrRefusing([&] { Read(lines, dat::BackgroundColor); });
  ConvertingOrRefusing([&] { Read(lines, dat::Title); });
  ConvertingOrRefusing([&] { Read(lines, dat::LinkCaption); });
  ConvertingOrRefusing([&] { Read(lines, dat::LinkTarget); });
  ConvertingOrRefusing([&] { Read(lines, dat::LinkTextColor); });
  ConvertingOrRefusing([&] { Read(lines, dat::LinkPanelColor); });
  // One record more than the lines hold, so that the missing lines are read too.
  const int records = lines.Count() / picture_record::kLineCount + 1;
  for (int record = 0; record < records; ++record) {
    ConvertingOrRefusing([&] { Read(lines, InRecord(picture_record::StepSize, record)); });
    ConvertingOrRefusing([&] { HoldInterval(Read(lines, InRecord(picture_record::HoldSeconds, record))); });
    ConvertingOrRefusing([&] { SelectedStyle(Read(lines, InRecord(picture_record::TransitionStyle, record))); });
  }
  for (const std::string& line : lines.Lines()) {
    KindOfListedFile(line);
    CheckNumber(line);
    CheckStyleName(line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder scratch("settings");
  const std::string path = (scratch.Path() / "saver.dat").string();
  fuzz::WriteFile(path, data, size);

  TStringList lines;
  lines.LoadFromFile(path);
  CheckLines(lines, std::string(reinterpret_cast<const char*>(data), size));
  ReadAsSettings(lines);
  return 0;
}

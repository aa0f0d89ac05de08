#pragma once
// The two settings files a screensaver carries: saver.dat (eleven lines of settings) and
// saver.pic (five lines per picture), as text with CR LF after every line.

#include <string>
#include <string_view>
#include <vector>

namespace maker {

inline constexpr std::string_view kSettingsFileName = "saver.dat";
inline constexpr std::string_view kTransitionListFileName = "saver.pic";
inline constexpr std::string_view kRandomStyle = "Random";  // exactly so: the show compares case
inline constexpr std::string_view kFirstPictureStyle = "Swap";

struct ShowSettings {
  bool ChangeResolution = false;
  int ResolutionWidth = 1024;
  int ResolutionHeight = 768;
  bool StretchPictures = true;
  bool FineStretch = true;
  int BackgroundColor = 0;  // 0x00BBGGRR
  std::string Title;
  std::string LinkCaption;
  std::string LinkTarget;
  int LinkTextColor = 16777215;
  int LinkPanelColor = 0;
};

struct PictureRecord {
  int StepSize = 22;
  int HoldSeconds = 2;
  std::string TransitionStyle = "Appear and Contract to middle";
};

// The field names of saver.dat's eleven lines and of a saver.pic record's five, in order.
extern const std::vector<std::string_view> kSettingsFieldNames;
extern const std::vector<std::string_view> kPictureRecordFieldNames;

// Raise EMakerError when a text field holds a CR or LF, which would shift every later line.
std::string FormatSettingsFile(const ShowSettings& settings);
std::string FormatTransitionList(const std::vector<PictureRecord>& records);

// Splits a settings file into lines the way the screensaver reads it: CR, LF or CR LF ends a
// line, and a last line without an end still counts.
std::vector<std::string> SplitSettingsLines(std::string_view text);

}  // namespace maker

#pragma once
// The two settings files a screensaver carries, written from the shared table of their fields
// (show_files/show_fields.h): saver.dat (one setting a line) and saver.pic (five lines per
// picture), as text with CR LF after every line.

#include <string>
#include <string_view>
#include <vector>

#include "show_files/carried_files.h"
#include "show_files/show_fields.h"
#include "show_files/style_keywords.h"

namespace maker {

using show_files::kFirstPictureStyle;
using show_files::kRandomStyle;  // exactly so: the show compares case
using show_files::kSettingsFileName;
using show_files::kTransitionListFileName;

namespace dat = show_files::saver_dat;
namespace picture_record = show_files::picture_record;

// A new screensaver's settings start at the table's defaults.
struct ShowSettings {
  bool ChangeResolution = dat::ChangeResolution.Default == "1";
  int ResolutionWidth = show_files::NumberOf(dat::ResolutionWidth.Default);
  int ResolutionHeight = show_files::NumberOf(dat::ResolutionHeight.Default);
  bool StretchPictures = dat::StretchPictures.Default == "1";
  bool FineStretch = dat::FineStretch.Default == "1";
  int BackgroundColor = show_files::NumberOf(dat::BackgroundColor.Default);  // 0x00BBGGRR
  std::string Title;
  std::string LinkCaption;
  std::string LinkTarget;
  int LinkTextColor = show_files::NumberOf(dat::LinkTextColor.Default);
  int LinkPanelColor = show_files::NumberOf(dat::LinkPanelColor.Default);
  int Monitors = show_files::NumberOf(dat::Monitors.Default);  // a value of show_files::kMonitorChoices
  int Order = show_files::NumberOf(dat::Order.Default);        // a value of show_files::kOrderChoices
  int Motion = show_files::NumberOf(dat::Motion.Default);      // a value of show_files::kMotionChoices
  int Portraits = show_files::NumberOf(dat::Portraits.Default);  // a value of show_files::kPortraitsChoices
  int Fill = show_files::NumberOf(dat::Fill.Default);            // a value of show_files::kFillChoices
  int Captions = show_files::NumberOf(dat::Captions.Default);  // a value of show_files::kCaptionChoices
  int Keys = show_files::NumberOf(dat::Keys.Default);          // a value of show_files::kKeyChoices
  int Music = show_files::NumberOf(dat::Music.Default);        // a value of show_files::kMusicChoices
  int Volume = show_files::NumberOf(dat::Volume.Default);      // percent
};

struct PictureRecord {
  int StepSize = show_files::NumberOf(picture_record::StepSize.Default);
  int HoldSeconds = show_files::NumberOf(picture_record::HoldSeconds.Default);
  std::string TransitionStyle{picture_record::TransitionStyle.Default};
  // The caption typed for the photo (UTF-8 in the maker, the code page's bytes once built);
  // empty: the photo's own description, where it has one.
  std::string Caption;
  // "YYYY:MM:DD HH:MM:SS" from the photo's metadata; empty when unknown. Filled by the build.
  std::string DateTaken;
};

// Raise EMakerError when a text field holds a CR or LF, which would shift every later line.
std::string FormatSettingsFile(const ShowSettings& settings);
std::string FormatTransitionList(const std::vector<PictureRecord>& records);

}  // namespace maker

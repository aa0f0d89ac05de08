/*
 * Holds the options of build as one table, where each row carries an option's spelling, its
 * value's range or choices, its usage text and the functions that work on a BuildRequest. The
 * command line's reader finds a row with FindMakerOption and calls Apply, which parses the value
 * and writes it into the request or raises UsageError. SavedOptions goes the other way and asks
 * the rows for the words that would give a request's settings again. OptionUsage prints the same
 * rows, so their order is also the order of the usage. CheckWholeRequest and FinishRequest belong
 * after the last Apply, as they need the request complete.
 */
#include "maker/core/option_table.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <cstdio>

#include "common/text_case.h"
#include "maker/core/bare_programs.h"
#include "maker/core/maker_error.h"
#include "maker/core/maker_options.h"
#include "maker/core/style_choice.h"

namespace maker {
namespace {

namespace dat = show_files::saver_dat;
using Words = std::optional<std::vector<std::string>>;

// Text that is no whole number and a number out of range end in the same message. The range is
// tested before the cast to int, and spelled is the option as the user typed it, so an alias is
// named as written.
int NumberIn(const std::string& text, const std::string& spelled, WholeRange range) {
  const auto value = WholeNumber(text);
  if (!value || !range.Holds(*value)) {
    throw UsageError(spelled + " takes a whole number from " + std::to_string(range.Low) + " to " +
                     std::to_string(range.High) + ", not \"" + text + "\"");
  }
  return static_cast<int>(*value);
}

// "WxH" with both sides in range.
std::pair<int, int> SizeOf(const std::string& text, const std::string& spelled, WholeRange range) {
  // The first x or X parts the sides: "1920x1080" gives "1920" and "1080". Without one both sides
  // stay empty and fail the check below, so there is a single message for every malformed size.
  const std::size_t x = text.find_first_of("xX");
  const auto width = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(0, x));
  const auto height = x == std::string::npos ? std::nullopt : WholeNumber(text.substr(x + 1));
  if (!width || !height || !range.Holds(*width) || !range.Holds(*height)) {
    throw UsageError(spelled + " takes a size WIDTHxHEIGHT, each side from " + std::to_string(range.Low) + " to " +
                     std::to_string(range.High) + " pixels, such as 1920x1080, not \"" + text + "\"");
  }
  return {static_cast<int>(*width), static_cast<int>(*height)};
}

// The separator goes in front of every word but the first. Error messages join with ", " and the
// usage's left column with "|".
std::string ChoiceWords(const show_files::Field& field, const char* between) {
  std::string words;
  for (const show_files::FieldChoice& choice : field.Choices)
    words += (words.empty() ? "" : between) + std::string(choice.Word);
  return words;
}

// A word of a choice field's choices, stored as its value.
int ChoiceOption(const std::string& text, const std::string& spelled, const show_files::Field& field) {
  // The field's own choices decide which words are accepted, and the request keeps the choice's
  // number, not the word.
  if (const show_files::FieldChoice* choice = show_files::ChoiceByWord(field, text)) {
    return show_files::NumberOf(choice->Value);
  }
  throw UsageError(spelled + " takes one of " + ChoiceWords(field, ", ") + "; not \"" + text + "\"");
}

// The word of a choice field's stored value; the field's first choice for a value it lacks.
std::string ChoiceWord(const show_files::Field& field, int value) {
  for (const show_files::FieldChoice& choice : field.Choices) {
    if (show_files::NumberOf(choice.Value) == value) return std::string(choice.Word);
  }
  // Needs a field with at least one choice, since front() of an empty list is undefined.
  return std::string(field.Choices.front().Word);
}

std::string StyleOption(const std::string& text) {
  try {
    // ChooseStyle reports an unusable style as EMakerError. It is raised again as UsageError, so
    // that a bad --style is reported like any other malformed option.
    return ChooseStyle(text);
  } catch (const EMakerError& error) {
    throw UsageError(std::string("--style: ") + error.what());
  }
}

// Stored as 0x00BBGGRR; written as #RRGGBB.
std::string HexColor(int stored) {
  // Room for "#", six digits and the closing zero.
  char text[8];
  // The lowest byte is red and is printed first: stored 0x0000FF becomes "#FF0000". The masks keep
  // each part to two digits, so the text cannot outgrow the buffer.
  std::snprintf(text, sizeof text, "#%02X%02X%02X", stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
  return text;
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Uses the row's main Name, so an option given by its other name is saved under the main one.
Words With(const MakerOption& option, std::string value) {
  return std::vector<std::string>{std::string(option.Name), std::move(value)};
}
Words Alone(const MakerOption& option) { return std::vector<std::string>{std::string(option.Name)}; }
Words TextUnlessEmpty(const MakerOption& option, const std::string& text) {
  // No words at all means that the option is left out of the saved ones, which is different from
  // saving it with an empty value.
  return text.empty() ? std::nullopt : With(option, text);
}

// ", else FOLDER/NAME" for the usage, where a build folder is looked in.
std::string OrElseIn(const std::string& folder, std::string_view name) {
  // Continues a usage text whose parenthesis is still open; OptionUsage adds the closing one. An
  // empty folder adds nothing.
  return folder.empty() ? "" : ", else " + folder + "/" + std::string(name);
}

// The rows' functions, spelled short so that a row reads on a line or two.
using Request = BuildRequest;
using Given = GivenOptions;
using Option = MakerOption;
using Text = const std::string&;

// Apply receives its own row, so a function reads its limits from option.Range or its words from
// option.Choice, and changing the row's data changes parser and usage together. Most rows assign,
// so the last use of an option wins; the options of a list file rely on this, being placed before
// the command line's own. A row without Saved is never among the saved options.
const MakerOption kOptions[] = {
    {.Name = "--title",
     .ValueName = "TEXT",
     .Apply = [](const Option&, Text, Text value, Request& request, Given& given) {
       request.Settings.Title = value;
       // Lets CheckWholeRequest tell a title that was given from one that is merely in the
       // settings.
       given.Title = true;
     },
     .Saved = [](const Option& option, const Request& request) {
       return TextUnlessEmpty(option, request.Settings.Title);
     },
     .Usage = "the screensaver's name (its file is TEXT.scr); needed"},
    {.Name = "--out",
     .ValueName = "FILE",
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) { request.Output = value; },
     .Usage = "the setup program to write (default: TITLE-Setup.exe, or\nTITLE.scr with --scr-only)"},
    {.Name = "--style",
     .ValueName = "NAME|NUMBER|Random",
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) {
       // The style is resolved while the command line is read, so an unknown name fails before any
       // picture is opened.
       request.Defaults.TransitionStyle = StyleOption(value);
     },
     .Usage = "the transition of every picture (default:\n\"Appear and Contract to middle\"); the first picture "
              "always\ncomes in with \"Swap\" when the show starts"},
    {.Name = "--step",
     .ValueName = "N",
     .Range = kStepRange,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Defaults.StepSize = NumberIn(value, spelled, option.Range);
     },
     .Usage = "progress per animation step, {range} (default 22)"},
    {.Name = "--hold",
     .ValueName = "SECONDS",
     .Range = kHoldSecondsRange,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Defaults.HoldSeconds = NumberIn(value, spelled, option.Range);
     },
     .Usage = "how long each picture stays (default 2; 0: for good)"},
    {.Name = "--list",
     .ValueName = "FILE",
     .InList = false,
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) { request.ListPath = value; },
     .Usage = "per-picture settings, one line a picture:\n"
              "  PICTURE | STYLE | STEP | HOLD\n"
              "PICTURE is the file name as given; an empty or left-out\n"
              "field keeps the default; lines starting with # are notes;\n"
              "a line \"#: CAPTION\" under a picture's line is its caption.\n"
              "Without PHOTOS the list's lines name them (a relative path\n"
              "from the list's folder), and its lines \"#= OPTION VALUE\"\n"
              "give options of build; those on the command line win"},
    {.Name = "--background",
     .ValueName = "COLOR",
     .Apply = [](const Option&, Text spelled, Text value, Request& request, Given&) {
       request.Settings.BackgroundColor = ParseColor(value, spelled);
     },
     .Saved = [](const Option& option, const Request& request) {
       // Saved even when it is the default, and always as digits: "navy" is stored as 0x800000 and
       // comes back as "#000080", which ParseColor reads to the same value.
       return With(option, HexColor(request.Settings.BackgroundColor));
     },
     .Usage = "where no picture covers the screen (default black);\n#RRGGBB, a name, or the stored number"},
    {.Name = "--link-caption",
     .ValueName = "TEXT",
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) { request.Settings.LinkCaption = value; },
     .Saved = [](const Option& option, const Request& request) {
       return TextUnlessEmpty(option, request.Settings.LinkCaption);
     },
     .Usage = "the text of the about window's link; needs --link-target"},
    {.Name = "--link-target",
     .ValueName = "URL",
     .Apply = [](const Option&, Text, Text value, Request& request, Given& given) {
       request.Settings.LinkTarget = value;
       // CheckWholeRequest goes by this mark when a link caption is set.
       given.LinkTarget = true;
     },
     .Saved = [](const Option& option, const Request& request) {
       return TextUnlessEmpty(option, request.Settings.LinkTarget);
     },
     .Usage = "what the about window's link opens"},
    {.Name = "--link-colors",
     .OtherName = "--link-colours",
     .ValueName = "TEXT,PANEL",
     .Apply =
         [](const Option&, Text spelled, Text value, Request& request, Given&) {
           // Splits at the first comma: "white,black" makes the text white and the panel black.
           // Each half goes through ParseColor, so names, #RRGGBB and stored numbers can be mixed.
           const std::size_t comma = value.find(',');
           if (comma == std::string::npos) {
             throw UsageError(spelled + " takes two colours, TEXT,PANEL, such as white,black");
           }
           request.Settings.LinkTextColor = ParseColor(value.substr(0, comma), spelled);
           request.Settings.LinkPanelColor = ParseColor(value.substr(comma + 1), spelled);
         },
     .Saved =
         [](const Option& option, const Request& request) {
           const ShowSettings& settings = request.Settings;
           // Must keep the order TEXT,PANEL that Apply reads, or the two colours would change
           // places on the way back.
           return With(option, HexColor(settings.LinkTextColor) + "," + HexColor(settings.LinkPanelColor));
         },
     .Usage = "the link's colours (default white,black); also --link-colours"},
    {.Name = "--no-stretch",
     .Apply = [](const Option&, Text, Text, Request& request, Given&) { request.Settings.StretchPictures = false; },
     .Saved = [](const Option& option, const Request& request) {
       // Written only when stretching is off; no option spells the opposite, so its absence has to
       // stand for it.
       return request.Settings.StretchPictures ? std::nullopt : Alone(option);
     },
     .Usage = "show pictures at their own size, not scaled to the screen"},
    {.Name = "--no-fine-stretch",
     .Apply = [](const Option&, Text, Text, Request& request, Given&) { request.Settings.FineStretch = false; },
     .Saved = [](const Option& option, const Request& request) {
       return request.Settings.FineStretch ? std::nullopt : Alone(option);
     },
     .Usage = "scale with the plain filter instead of the smooth one"},
    {.Name = "--resolution",
     .ValueName = "WxH",
     .Range = kResolutionSideRange,
     .Apply =
         [](const Option& option, Text spelled, Text value, Request& request, Given&) {
           const auto [width, height] = SizeOf(value, spelled, option.Range);
           // The size has a meaning only together with this switch; Saved below looks at the
           // switch first and ignores the sides when it is off.
           request.Settings.ChangeResolution = true;
           request.Settings.ResolutionWidth = width;
           request.Settings.ResolutionHeight = height;
         },
     .Saved =
         [](const Option& option, const Request& request) {
           const ShowSettings& settings = request.Settings;
           if (!settings.ChangeResolution) return Words{};
           return With(option, SizeText(settings.ResolutionWidth, settings.ResolutionHeight));
         },
     .Usage = "switch the display to W x H while the show runs"},
    {.Name = "--monitors",
     .Choice = &dat::Monitors,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       // The pattern of all rows with a Choice: one field supplies the words for parsing, for
       // saving and for the usage. A word added to the field therefore shows up in all three
       // without a change here.
       request.Settings.Monitors = ChoiceOption(value, spelled, *option.Choice);
     },
     .Saved = [](const Option& option, const Request& request) {
       // Saved whatever the value, the default included, so the saved options do not depend on
       // what the default is.
       return With(option, ChoiceWord(*option.Choice, request.Settings.Monitors));
     },
     .Usage = "show on every monitor (default), or on the primary one with\nthe others black"},
    {.Name = "--order",
     .Choice = &dat::Order,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Settings.Order = ChoiceOption(value, spelled, *option.Choice);
     },
     .Saved = [](const Option& option, const Request& request) {
       return With(option, ChoiceWord(*option.Choice, request.Settings.Order));
     },
     .Usage = "where a start begins: always at the first picture,\nafter the picture the last start showed "
              "(default), or\nevery picture once in a random order, going on between starts"},
    {.Name = "--motion",
     .Choice = &dat::Motion,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Settings.Motion = ChoiceOption(value, spelled, *option.Choice);
     },
     .Saved = [](const Option& option, const Request& request) {
       return With(option, ChoiceWord(*option.Choice, request.Settings.Motion));
     },
     .Usage = "how a picture moves while it holds: still, a slow pan and\nzoom (gentle, default), or a stronger, "
              "faster one (lively)"},
    {.Name = "--portraits",
     .Choice = &dat::Portraits,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Settings.Portraits = ChoiceOption(value, spelled, *option.Choice);
     },
     .Saved = [](const Option& option, const Request& request) {
       return With(option, ChoiceWord(*option.Choice, request.Settings.Portraits));
     },
     .Usage = "on a monitor wider than tall, two portrait photos taken\nwithin two days (else neighbours in "
              "the list) side by side\n(default), or one picture at a time"},
    {.Name = "--fill",
     .Choice = &dat::Fill,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Settings.Fill = ChoiceOption(value, spelled, *option.Choice);
     },
     .Saved = [](const Option& option, const Request& request) {
       return With(option, ChoiceWord(*option.Choice, request.Settings.Fill));
     },
     .Usage = "the bands beside a photo of another shape than the monitor:\nthe background colour, or a "
              "blurred, darkened copy of the\nphoto (default)"},
    {.Name = "--captions",
     .Choice = &dat::Captions,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Settings.Captions = ChoiceOption(value, spelled, *option.Choice);
     },
     .Saved = [](const Option& option, const Request& request) {
       return With(option, ChoiceWord(*option.Choice, request.Settings.Captions));
     },
     .Usage = "what the show writes in a lower corner of each photo: nothing,\nthe date it was taken, its "
              "caption (typed in the list, else\nthe photo's own description), or both (default)"},
    {.Name = "--keys",
     .Choice = &dat::Keys,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Settings.Keys = ChoiceOption(value, spelled, *option.Choice);
     },
     .Saved = [](const Option& option, const Request& request) {
       return With(option, ChoiceWord(*option.Choice, request.Settings.Keys));
     },
     .Usage = "what keys do in the show: every key ends it, or (default)\nLeft goes back a photo, Right goes on, "
              "Space pauses, and\nevery other key ends it"},
    {.Name = "--music",
     .ValueName = "FILE",
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) {
       // Appends where other rows assign. Repeated --music options add up in the order given, and
       // songs from a list file stay in front of those on the command line instead of being
       // replaced by them.
       request.Songs.push_back(value);
     },
     .Usage = "a song the show plays (MP3, Ogg Vorbis, FLAC or WAV); give it\nagain for more, "
              "played in turn and looping; the songs\nare carried as Ogg Vorbis"},
    {.Name = "--volume",
     .ValueName = "PERCENT",
     .Range = kVolumeRange,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Settings.Volume = NumberIn(value, spelled, option.Range);
     },
     .Saved = [](const Option& option, const Request& request) {
       // The default volume is left out of the saved options. It is compared with the field's own
       // default, so the two cannot drift apart.
       const bool asIs = request.Settings.Volume == show_files::NumberOf(dat::Volume.Default);
       return asIs ? Words{} : With(option, std::to_string(request.Settings.Volume));
     },
     .Usage = "the music's volume, {range} percent of the songs' own\n(default 100)"},
    {.Name = "--about",
     .ValueName = "about.bmp",
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) { request.AboutPath = value; },
     .Usage = "the about window's picture (BMP)"},
    {.Name = "--preview",
     .ValueName = "preview.bmp",
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) { request.PreviewPath = value; },
     .Usage = "the preview's picture (BMP)"},
    {.Name = "--fit",
     .ValueName = "WxH",
     .Range = kFitSideRange,
     .Apply =
         [](const Option& option, Text spelled, Text value, Request& request, Given&) {
           const auto [width, height] = SizeOf(value, spelled, option.Range);
           // Shares Pictures.Fit with --no-fit, so the later of the two wins: "--no-fit --fit
           // 1920x1080" ends with a size of 1920 by 1080.
           request.Pictures.Fit = FitSize{width, height};
         },
     .Saved =
         [](const Option& option, const Request& request) {
           const auto& fit = request.Pictures.Fit;
           // A request without a size is saved by the --no-fit row instead, so exactly one of the
           // two options is written.
           return fit ? With(option, SizeText(fit->Width, fit->Height)) : std::nullopt;
         },
     .Usage = "scale larger pictures down to fit (default 3840x2160) and\ncarry them as JPEG; smaller ones are "
              "carried as they are"},
    {.Name = "--no-fit",
     .Apply = [](const Option&, Text, Text, Request& request, Given&) { request.Pictures.Fit.reset(); },
     .Saved = [](const Option& option, const Request& request) {
       return request.Pictures.Fit ? std::nullopt : Alone(option);
     },
     .Usage = "carry every picture at its own size"},
    {.Name = "--quality",
     .ValueName = "Q",
     .Range = kJpegQualityRange,
     .Apply = [](const Option& option, Text spelled, Text value, Request& request, Given&) {
       request.Pictures.Quality = NumberIn(value, spelled, option.Range);
     },
     .Saved = [](const Option& option, const Request& request) {
       // Saved even at the default, like the choices.
       return With(option, std::to_string(request.Pictures.Quality));
     },
     .Usage = "JPEG quality of scaled and PNG pictures, {range} (default 90)"},
    {.Name = "--scr-only",
     .Apply = [](const Option&, Text, Text, Request& request, Given&) { request.ScreensaverOnly = true; },
     .Usage = "write the screensaver alone, without the setup program"},
    {.Name = "--setup-program",
     .ValueName = "FILE",
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) { request.SetupProgram = value; },
     .Usage = "the bare setup program (default: the one this maker carries",
     .ProgramFile = kCarriedSetupName},
    {.Name = "--screensaver-program",
     .ValueName = "FILE",
     .Apply = [](const Option&, Text, Text value, Request& request, Given&) { request.ScreensaverProgram = value; },
     .Usage = "the bare screensaver (default: the one this maker carries",
     .ProgramFile = kCarriedScreensaverName},
};

// The option with its value's name, as the usage's left column shows it.
std::string UsageName(const MakerOption& option) {
  std::string name(option.Name);
  // A choice option shows its words in place of a value name, joined as "a|b".
  if (option.Choice) return name + " " + ChoiceWords(*option.Choice, "|");
  return option.ValueName.empty() ? name : name + " " + std::string(option.ValueName);
}

}  // namespace

int ParseColor(const std::string& text, const std::string& option) {
  // The values are in the stored form with red in the low byte, hence red as 0x0000FF and blue as
  // 0xFF0000. A new name has to follow that order, not the one of #RRGGBB.
  static const std::map<std::string, int> kNames = {{"black", 0},        {"white", 0xFFFFFF}, {"red", 0x0000FF},
                                                    {"green", 0x008000}, {"blue", 0xFF0000},  {"gray", 0x808080},
                                                    {"grey", 0x808080},  {"navy", 0x800000}, {"silver", 0xC0C0C0}};
  if (const auto named = kNames.find(saver::Lowercase(text)); named != kNames.end()) return named->second;
  // With the length and all six digits checked first, stoi cannot throw and the result, at most
  // 0xFFFFFF, fits an int. The digits are taken as unsigned char because isxdigit is undefined for
  // negative values.
  if (text.size() == 7 && text[0] == '#' &&
      std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); })) {
    const int rgb = std::stoi(text.substr(1), nullptr, 16);
    // Swaps the outer bytes and keeps the middle one: "#123456" is 0x123456 and is stored as
    // 0x563412.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);  // stored with red in the low byte
  }
  // A plain number is taken as already stored, without a swap: 255 is red, while "#0000FF" is
  // blue.
  if (const auto value = WholeNumber(text); value && *value >= 0 && *value <= 0xFFFFFF) return static_cast<int>(*value);
  throw UsageError(option + " takes a colour as #RRGGBB (#FF0000 is red), a number 0 to 16777215 with red in the "
                   "low byte, or black, white, red, green, blue, gray, navy, silver; not \"" + text + "\"");
}

// A view of the table itself, which lasts as long as the program; nothing is copied.
std::span<const MakerOption> MakerOptions() { return kOptions; }

// The match is exact, case included. The pointer leads into the table, so the caller must not free
// it; null means that no row has the name.
const MakerOption* FindMakerOption(std::string_view name) {
  for (const MakerOption& option : kOptions) {
    // The test for an empty OtherName matters: without it an empty name would match the first row
    // that has no alias.
    if (option.Name == name || (!option.OtherName.empty() && option.OtherName == name)) return &option;
  }
  return nullptr;
}

// Each entry is an option's name, followed by its value if it takes one, in table order. Options
// with no Saved function, such as --out, --list and --music, are not part of the result.
std::vector<std::vector<std::string>> SavedOptions(const BuildRequest& request) {
  std::vector<std::vector<std::string>> saved;
  for (const MakerOption& option : kOptions) {
    if (!option.Saved) continue;
    // An empty answer means that the request holds nothing worth writing for the row, such as an
    // empty title.
    if (auto words = option.Saved(option, request)) saved.push_back(std::move(*words));
  }
  return saved;
}

void CheckWholeRequest(const BuildRequest& request, const GivenOptions& given) {
  if (request.Photos.empty()) throw UsageError("no pictures given: name picture files or folders of them");
  // The mark catches a title that was never given, the second test one given as an empty text.
  if (!given.Title || request.Settings.Title.empty()) {
    throw UsageError("--title TEXT is needed: the screensaver's name");
  }
  if (!request.Settings.LinkCaption.empty() && !given.LinkTarget) {
    throw UsageError("--link-caption needs --link-target URL: the link opens nothing without one");
  }
}

// Copies the background into the picture options, so it has to run after the last --background was
// applied. Whoever changes Settings.BackgroundColor later must call it again, or the two differ.
void FinishRequest(BuildRequest& request) {
  request.Pictures.Background = ColorOfSetting(request.Settings.BackgroundColor);
}

std::string OptionUsage(const std::string& programFolder) {
  constexpr std::string_view kRangeMark = "{range}";
  // Names are padded to 26 characters after two leading spaces, so explanations begin after 28.
  constexpr std::size_t kNameColumn = 26;  // the explanations start two columns further
  const std::string indent(kNameColumn + 2, ' ');
  std::string usage;
  for (const MakerOption& option : kOptions) {
    std::string name = UsageName(option);
    // "--title TEXT" has 12 characters and gets 14 spaces. A name of 26 or more gets two spaces,
    // so that it never runs into its explanation, which then starts further right.
    name += name.size() < kNameColumn ? std::string(kNameColumn - name.size(), ' ') : "  ";
    std::string text(option.Usage);
    // Only the first mark in a text is replaced, so a row's Usage can name its range once.
    if (const std::size_t range = text.find(kRangeMark); range != std::string::npos) {
      text.replace(range, kRangeMark.size(),
                   std::to_string(option.Range.Low) + " to " + std::to_string(option.Range.High));
    }
    // The Usage of a row with a ProgramFile ends inside an open parenthesis, which is closed here
    // whether or not a folder was added.
    if (!option.ProgramFile.empty()) text += OrElseIn(programFolder, option.ProgramFile) + ")";
    usage += "  " + name;
    for (std::size_t start = 0;;) {
      const std::size_t end = text.find('\n', start);
      // On the last line end is npos; the count is then larger than what is left, and substr stops
      // at the end of the text.
      usage += text.substr(start, end - start) + "\n";
      // Has to come before start moves on: npos + 1 wraps to 0 and the loop would begin the text
      // again.
      if (end == std::string::npos) break;
      usage += indent;
      start = end + 1;
    }
  }
  return usage;
}

}  // namespace maker

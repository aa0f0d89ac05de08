// The music of the full-screen show as a person meets it: it plays where the settings ask,
// goes silent with the device closed before the window goes, goes on through a refused
// password and the volume keys, keeps its place for the next start, and never plays in the
// preview or the about window.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/application.h"
#include "platform/headless/scripted_audio_device.h"
#include "platform/system_values.h"
#include "screensaver/forms/about_window.h"
#include "screensaver/forms/preview_window.h"
#include "screensaver/forms/show_window.h"
#include "screensaver/show/kept_music.h"
#include "screensaver/show/show_music.h"
#include "show_files/carried_songs.h"
#include "show_files/show_fields.h"
#include "tests/screensaver/windows_fixture.h"
#include "tests/support/test_songs.h"

namespace {

using namespace std::chrono_literals;
using namespace windows_test;
using platform::headless::AudioScript;
namespace dat = show_files::saver_dat;

// The demo's settings with the given lines set by their fields.
std::vector<std::string> SettingsWith(std::vector<std::pair<const show_files::Field*, std::string>> fields) {
  // A field's Line counts from 1, so its value sits at index Line - 1. The list only ever grows:
  // resizing for a later field pads the gap with empty strings, which the second loop deals with.
  std::vector<std::string> lines = Settings();
  for (const auto& [field, value] : fields) {
    if (lines.size() < static_cast<std::size_t>(field->Line)) lines.resize(static_cast<std::size_t>(field->Line));
    lines[static_cast<std::size_t>(field->Line - 1)] = value;
  }
  // Lines between the demo's and those set read as missing would.
  for (const show_files::Field& field : dat::kFields) {
    const auto i = static_cast<std::size_t>(field.Line - 1);
    // This also catches a field the caller set to an empty string: where the field is optional,
    // the test gets its WhenMissing value and not an empty line.
    if (i < lines.size() && lines[i].empty() && field.Optional()) lines[i] = field.WhenMissing;
  }
  return lines;
}
const std::vector<std::string> kPlaying = SettingsWith({{&dat::Music, "1"}, {&dat::Volume, "80"}});

// A machine whose sound devices all write to one Script. The test holds a share of that script, so
// what a device recorded can still be read after the show has closed and destroyed it. The
// constructor's lambda captures this, so a MusicMachine has to stay where it was built.
class MusicMachine : public Machine {
 public:
  MusicMachine() {
    Desktop.AudioDevices = [this]() -> std::unique_ptr<platform::AudioDevice> {
      // Counted before the NoDevice check, so a show that asks for a device and gets none still
      // counts as one request.
      ++DevicesMade;
      if (NoDevice) return nullptr;
      return std::make_unique<platform::headless::ScriptedAudioDevice>(Script);
    };
  }
  // A show of two pictures carrying the given songs.
  void CarryShow(const std::vector<std::string>& settings, const std::vector<std::string>& songs) {
    CarrySettings(settings);
    CarryRecords({{}, {}});
    CarryPictures(2);
    for (std::size_t i = 0; i < songs.size(); ++i) {
      const std::vector<std::uint8_t> bytes = test_support::SongBytes(songs[i]);
      Carry(show_files::CarriedSongName(i), std::string(bytes.begin(), bytes.end()));
    }
    WriteFileList();
  }
  // Needs CarryShow first. Saver is null until CreateForm fills it in, and threading is switched
  // off before Run so that the view draws on the test's own thread. Run returns with the show
  // still up, and the test then presses the keys.
  void Start() {
    Application.Initialize();
    Application.CreateForm(Saver);
    Saver->ShowView->SetThreaded(false);
    Application.Run();
  }
  bool Closed() const { return Application.Terminated() && !Desktop.WindowOf(*Saver).Visible; }
  std::size_t Queued() const {
    // The show goes on queueing buffers while the test sleeps, so the count is read under the
    // script's lock.
    const std::lock_guard<std::mutex> hold(Script->Lock);
    return Script->Buffers.size();
  }
  bool DeviceClosed() const { return Script->First(AudioScript::Event::Closed) != nullptr; }

  std::shared_ptr<AudioScript> Script = std::make_shared<AudioScript>();
  int DevicesMade = 0;
  bool NoDevice = false;
  platform::TApplication Application{Desktop};
  screensaver::TSaver* Saver = nullptr;
};

TEST(ShowMusic, PlaysWithTheShowAndIsSilentWithTheDeviceClosedBeforeTheWindowGoes) {
  for (const std::uint16_t key : {platform::virtual_key::kSpace, platform::virtual_key::kEscape}) {
    MusicMachine show;
    show.CarryShow(kPlaying, {"tone-440-3s.ogg"});
    bool closedWhenHidden = false;
    // Samples the device at the moment the saver's own window is hidden. Looking only after the
    // key press would find both done and say nothing of their order. If the window were never
    // hidden, the flag would stay false and the test would fail.
    show.Desktop.OnFormHidden = [&](const platform::headless::Window& window) {
      if (window.Handle == show.Saver->Handle()) closedWhenHidden = show.DeviceClosed();
    };
    show.Start();
    // The music runs on real time, not on the desktop's simulated timers, so the test has to
    // sleep.
    std::this_thread::sleep_for(300ms);
    ASSERT_GE(show.Queued(), 3u);
    EXPECT_EQ(show.Script->Opens.front(), (platform::AudioFormat{44100, 2}));

    // Read from the script's own clock, so that it can be subtracted from the time recorded with
    // the Closed event.
    const auto pressed = AudioScript::Clock::now();
    show.Desktop.KeyUp(key);
    EXPECT_TRUE(show.Closed());
    EXPECT_TRUE(closedWhenHidden);
    // Has to be an ASSERT, because the next line dereferences the event, which is null if the
    // device never closed.
    ASSERT_TRUE(show.DeviceClosed());
    EXPECT_LT(show.Script->First(AudioScript::Event::Closed)->At - pressed, 200ms);
  }
}

TEST(ShowMusic, TheVolumeAndMediaKeysAndARefusedPasswordLeaveTheMusicPlaying) {
  static int answer = 0;
  MusicMachine show;
  show.System().SetPlatformId(platform::kPlatformWin32Windows);
  show.System().SetRegistryDword(platform::registry::kCurrentUser, "Control Panel\\desktop", "ScreenSaveUsePassword",
                                 1);
  using Verify = int SAVER_WINAPI(platform::WindowHandle);
  // Only a lambda without captures converts to a plain function pointer, so the answer it returns
  // has to be a static the test can change midway.
  static Verify* verify = [](platform::WindowHandle) { return answer; };
  show.System().AddLibrary("password.cpl", {{"VerifyScreenSavePwd", reinterpret_cast<platform::ProcAddress>(verify)}});
  show.CarryShow(kPlaying, {"tone-440-3s.ogg"});
  show.Start();

  for (const std::uint16_t key : {0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3}) show.Desktop.KeyUp(key);
  EXPECT_FALSE(show.Application.Terminated()) << "the system handles those keys";
  show.Desktop.KeyUp(platform::virtual_key::kEscape);
  EXPECT_FALSE(show.Closed()) << "the password was refused";
  // Counted after the refusal, so that buffers queued before it cannot pass for music that went
  // on.
  const std::size_t before = show.Queued();
  std::this_thread::sleep_for(400ms);
  EXPECT_GT(show.Queued(), before) << "the music goes on";
  EXPECT_FALSE(show.DeviceClosed());

  answer = 1;
  show.Desktop.KeyUp(platform::virtual_key::kEscape);
  EXPECT_TRUE(show.Closed());
  EXPECT_TRUE(show.DeviceClosed());
}

// DevicesMade tells the rows apart: without a music setting of 1 or without songs, no device is
// even asked for, while the last row asks once, gets null and must carry on silently with no error
// box.
TEST(ShowMusic, SilentSettingsNoSongsOrNoDevicePlayNothingAndTheShowRunsAsBefore) {
  const struct {
    const char* Name;
    std::vector<std::string> Settings;
    std::vector<std::string> Songs;
    bool NoDevice;
    int DevicesMade;
  } cases[] = {
      {"an older show's settings", Settings(), {"tone-440-3s.ogg"}, false, 0},
      {"silent", SettingsWith({{&dat::Music, "0"}}), {"tone-440-3s.ogg"}, false, 0},
      {"an unknown music value", SettingsWith({{&dat::Music, "7"}}), {"tone-440-3s.ogg"}, false, 0},
      {"no songs", kPlaying, {}, false, 0},
      {"no sound device", kPlaying, {"tone-440-3s.ogg"}, true, 1},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    MusicMachine show;
    // Set before Start, since the device factory reads it when the show asks for a device.
    show.NoDevice = row.NoDevice;
    show.CarryShow(row.Settings, row.Songs);
    show.Start();
    EXPECT_EQ(show.DevicesMade, row.DevicesMade);
    EXPECT_FALSE(show.Saver->Music()->Playing());
    show.Desktop.KeyUp(platform::virtual_key::kSpace);
    EXPECT_TRUE(show.Closed());
    EXPECT_TRUE(show.ErrorBoxes().empty());
    EXPECT_TRUE(show.FilesInFolder().empty()) << "the songs are deleted with the pictures";
  }
}

TEST(ShowMusic, TheNextStartGoesOnWhereTheMusicStoppedWhereThePictureOrderDoesToo) {
  for (const char* order : {"1", "2", "0"}) {
    SCOPED_TRACE(order);
    const std::vector<std::string> settings = SettingsWith({{&dat::Music, "1"}, {&dat::Order, order}});
    MusicMachine first;
    first.CarryShow(settings, {"tone-880-short.ogg", "tone-440-3s.ogg"});
    first.Script->Speed = 4.0;  // the first song is over in an eighth of a second
    first.Start();
    // At four times the speed, 400 ms plays about 1.6 s of music: half a second of the first song,
    // then roughly 1.1 s of the second. That is near 48,000 frames, well past the 22,050 checked
    // below, which leaves room for a slow start.
    std::this_thread::sleep_for(400ms);
    first.Desktop.KeyUp(platform::virtual_key::kSpace);
    // Read once the key has ended the show. The 2 is the number of songs carried, which the kept
    // text has to match.
    const screensaver::MusicPlace kept = screensaver::ReadKeptMusic(first.System(), "Garden", 2);
    if (std::string(order) == "0") {
      EXPECT_EQ(kept, screensaver::MusicPlace{}) << "every start begins at the first song";
      continue;
    }
    EXPECT_EQ(kept.Song, 1u);
    EXPECT_GT(kept.Frame, 44100 / 2);
  }
}

// The settings ask for music and a song is carried, so a count of zero can only come from the
// windows themselves. Each block destroys its application before the next is made, and the one
// machine counts devices across both.
TEST(ShowMusic, ThePreviewAndTheAboutWindowPlayNothing) {
  MusicMachine machine;
  machine.CarryShow(kPlaying, {"tone-440-3s.ogg"});
  {
    platform::TApplication application{machine.Desktop};
    machine.System().SetCommandLine("\"C:\\WINDOWS\\Saver.scr\" /p " +
                                    std::to_string(machine.Desktop.AddForeignWindow("HostClass", "Display", 152, 112)));
    screensaver::TPreview* preview = nullptr;
    application.Initialize();
    application.CreateForm(preview);
    preview->ShowView->SetThreaded(false);
    application.Run();
  }
  {
    platform::TApplication application{machine.Desktop};
    screensaver::TAbout* about = nullptr;
    application.Initialize();
    application.CreateForm(about);
    application.Run();
  }
  EXPECT_EQ(machine.DevicesMade, 0);
}

// Whole numbers are clamped to 0 to 100, so 250 gives 100 and -3 gives 0. Text that is not purely
// a number counts as full volume: " 40" with its leading space gives 100, not 40.
TEST(ShowMusic, TheVolumeLineReadsAsAPercentAndAnythingElseAsFull) {
  const struct {
    std::vector<std::string> Lines;
    int Volume;
  } cases[] = {
      {Settings(), 100},
      {SettingsWith({{&dat::Volume, "40"}}), 40},
      {SettingsWith({{&dat::Volume, "0"}}), 0},
      {SettingsWith({{&dat::Volume, "250"}}), 100},
      {SettingsWith({{&dat::Volume, "-3"}}), 0},
      {SettingsWith({{&dat::Volume, "99999999999999999999"}}), 100},
      {SettingsWith({{&dat::Volume, "loud"}}), 100},
      {SettingsWith({{&dat::Volume, " 40"}}), 100},
      {SettingsWith({{&dat::Volume, ""}}), 100},
  };
  for (const auto& row : cases) {
    platform::TStringList lines;
    for (const std::string& line : row.Lines) lines.Add(line);
    EXPECT_EQ(screensaver::MusicVolume(lines), row.Volume) << lines.Strings(lines.Count() - 1);
  }
}

TEST(KeptMusic, TheTextNamesTheSongCountAndAnythingElseBeginsAtTheStart) {
  EXPECT_EQ(screensaver::KeptMusicText(3, {2, 441000}), "3 2 441000");
  EXPECT_EQ(screensaver::MusicPlaceOf("3 2 441000", 3), (screensaver::MusicPlace{2, 441000}));
  // In turn: a different song count, a song index past the last (songs count from 0, so 2 is the
  // highest of three), a negative frame, a missing frame, a trailing space, no numbers, an empty
  // text and a trailing letter.
  for (const char* text : {"2 1 5", "3 3 0", "3 1 -5", "3 1", "3 1 5 ", "x", "", "3 1 5x"}) {
    EXPECT_EQ(screensaver::MusicPlaceOf(text, 3), std::nullopt) << text;
  }
}

}  // namespace

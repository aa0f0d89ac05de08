// The full-screen show: the order of pictures, styles and hold times, what ends it, the
// password before it closes, the display mode, and the files it leaves behind.

#include "screensaver/forms/show_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/system_values.h"
#include "platform/timer.h"
#include "transition/random.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace windows_test;
using ::testing::Contains;
using platform::DisplayMode;
using platform::TTimer;

// Runs the real show window on a headless desktop with scripted time and checks it from outside:
// which picture is up, the timer, the error boxes, the display calls and the files left in the
// folder. Each test first puts files into the temporary folder, then calls Start, and only then
// lets time pass or sends keys and mouse moves, because the show reads what it finds when it
// starts. Pictures are told apart by their width, so a test can ask which one is showing. Table
// tests build a new ShowMachine for each row, since a show that has ended or failed cannot serve
// the next one.
class ShowMachine : public Machine {
 public:
  // The carried files of a show with these records and, unless told otherwise, one picture
  // for each.
  void CarryShow(const std::vector<Record>& records, const std::vector<std::string>& settings = Settings(),
                 int pictures = -1) {
    // The order of these calls is the order of the list file: settings, records, then pictures.
    // WriteFileList comes last because it names only what has been carried so far.
    CarrySettings(settings);
    CarryRecords(records);
    // A negative count stands for "as many as there are records". A test passes its own count to
    // make the two differ, as with three pictures for two records.
    CarryPictures(pictures < 0 ? static_cast<int>(records.size()) : pictures);
    WriteFileList();
  }
  // Starts the show as the program does. The view steps its transitions in the loop, so each
  // one has ended when the call that started it returns.
  void Start() {
    // CreateForm fills in Saver, so SetThreaded can only follow it. It has to come before Run,
    // where the first picture is brought in.
    Application.Initialize();
    Application.CreateForm(Saver);
    Saver->ShowView->SetThreaded(false);
    Application.Run();
  }
  // Picture k is 20 + k pixels wide, so a width of 21 gives 1. The index counts from 0 while the
  // file names count from 1: picture 1 is 2.bmp.
  int ShownPicture() const { return Saver->ShowView->Picture().Width() - kPictureWidth; }
  // Both halves are needed: a hidden window with the program still running, or the reverse, is not
  // a finished close.
  bool Closed() const { return Application.Terminated() && !Desktop.WindowOf(*Saver).Visible; }

  // Desktop belongs to the base class, so it is built before the application that refers to it and
  // destroyed after it.
  platform::TApplication Application{Desktop};
  // Null until Start has run; a test must not touch it earlier.
  screensaver::TSaver* Saver = nullptr;
};

// The protected base lets test bodies use the machine's members directly. The framework makes a
// new fixture, and so a new desktop and folder, for each test.
class ShowTest : public ::testing::Test, protected ShowMachine {};

TEST_F(ShowTest, TheFirstPictureComesInWithSwapThenEachAsItsRecordSaysInFileListOrder) {
  // Step, hold time and style differ between neighbouring records, so a value taken from the wrong
  // record shows up in the table below.
  CarryShow({{"100", "2", "Expand from bottom"}, {"30", "3", "Slide in from top"}, {"100", "1", "Reveal from left"}});
  Start();

  const auto& window = Desktop.WindowOf(*Saver);
  EXPECT_EQ(window.Caption, "Saver");
  EXPECT_EQ(window.BorderStyle, platform::TFormBorderStyle::bsNone);
  // The whole of the 160 by 120 display that the machine's constructor sets.
  EXPECT_EQ(window.Bounds, (graphics::Rect{0, 0, 160, 120})) << "maximized";
  EXPECT_EQ(Saver->ShowView->BoundsRect(), (graphics::Rect{0, 0, 160, 120}));
  EXPECT_TRUE(Saver->ShowView->Center());
  // The system's cursor counter starts at 0 and the cursor is visible while it is 0 or more, so -1
  // means hidden exactly once.
  EXPECT_EQ(System().CursorCount(), -1);
  EXPECT_TRUE(System().ScreenSaverRunning());
  EXPECT_FALSE(Exists(screensaver::kFileListOpenName)) << "the list file goes at once";
  EXPECT_TRUE(Exists("1.bmp"));
  // The 0 is the system's SW_HIDE, sent to the application's own window and not to the show's.
  EXPECT_THAT(System().ShowWindowCalls(), Contains(platform::headless::ShowWindowCall{Application.Handle(), 0}))
      << "the taskbar button goes";

  // The waits add up, as all rows run on one show: the checks fall at 0, 1999, 2000, 5000, 6000
  // and 8000 ms. The first showing replaces only the style; its step of 100 and hold of 2000 ms
  // already come from the record.
  const struct {
    std::uint32_t Elapse;  // milliseconds before the check
    int Picture;
    int Style;
    int Step;
    std::uint32_t Hold;
  } showings[] = {
      {0, 0, 0, 100, 2000},     // Swap, whatever the record says
      {1999, 0, 0, 100, 2000},  // still held
      {1, 1, 21, 30, 3000},
      {3000, 2, 5, 100, 1000},
      {1000, 0, 18, 100, 2000},  // round again: now with its record's style
      {2000, 1, 21, 30, 3000},
  };
  // Rows cannot be reordered or run alone, because each starts from the state the one before it
  // left.
  for (const auto& showing : showings) {
    Desktop.ElapseTimers(showing.Elapse);
    SCOPED_TRACE("after " + std::to_string(showing.Elapse) + " ms, picture " + std::to_string(showing.Picture));
    EXPECT_EQ(ShownPicture(), showing.Picture);
    EXPECT_EQ(Saver->Slides().PicIndex(), showing.Picture);
    EXPECT_EQ(Saver->ShowView->Style(), showing.Style);
    EXPECT_EQ(Saver->ShowView->Step(), showing.Step);
    // Holds right after the tick only because Start turned threading off; the transition has run
    // to its end inside ElapseTimers.
    EXPECT_FALSE(Saver->ShowView->Busy());
    EXPECT_TRUE(Saver->HoldTimer->Enabled());
    EXPECT_EQ(Saver->HoldTimer->Interval(), showing.Hold);
  }
  EXPECT_TRUE(System().MessageBoxes().empty());
}

TEST_F(ShowTest, SettingsGiveTheViewItsStretchAndBackground) {
  // The settings are read by position, one value to a line, so an index here is a line number
  // counted from 0.
  std::vector<std::string> settings = Settings();
  settings[3] = "0";    // StretchPictures
  settings[4] = "1";    // FineStretch
  settings[5] = "$FF";  // BackgroundColor: red
  // The inner braces are one record with its default values, which gives one picture, a step of
  // 100 and a hold of 2 seconds.
  CarryShow({{}}, settings);
  Start();

  EXPECT_FALSE(Saver->ShowView->Stretch());
  EXPECT_TRUE(Saver->ShowView->StretchFine());
  EXPECT_EQ(Saver->ShowView->Color(), platform::TColor::Fixed({255, 0, 0}));
}

TEST_F(ShowTest, RandomDrawsAStyleFromTheTimeOfDayAtEachTickAndOnlyWhenWrittenSo) {
  // The two spellings sit on different pictures. Picture 0 has the lower-case one, and it comes in
  // with Swap at the start, so its own text first counts at the second tick.
  CarryShow({{"100", "1", "random"}, {"100", "1", "Random"}});
  // Repeats the expected draw: the seed is the number of milliseconds since midnight. For
  // 13:14:15.160 that is 47655 seconds and 160 ms, so 47655160.
  const auto drawnAt = [](platform::SystemTime time) {
    transition::RandomSeed(((time.Hour * 60u + time.Minute) * 60u + time.Second) * 1000u + time.Milliseconds);
    return transition::Random(128);
  };
  Start();

  const platform::SystemTime first{13, 14, 15, 160};
  // The clock has to be set before the tick, since the draw is made during it.
  System().SetSystemTime(first);
  Desktop.ElapseTimers(1000);
  ASSERT_EQ(ShownPicture(), 1);
  const int drawn = drawnAt(first);
  EXPECT_EQ(Saver->ShowView->Style(), drawn);

  Desktop.ElapseTimers(1000);
  ASSERT_EQ(ShownPicture(), 0);
  EXPECT_EQ(Saver->ShowView->Style(), drawn) << "\"random\" names no style: the previous one stays";

  // The last millisecond of the day gives the largest seed, 86399999.
  const platform::SystemTime later{23, 59, 59, 999};
  System().SetSystemTime(later);
  Desktop.ElapseTimers(1000);
  EXPECT_EQ(Saver->ShowView->Style(), drawnAt(later));
}

TEST(Show, AHoldOfZeroOrLessHoldsForGoodAndALongOneIsCappedAtTheTimersLimit) {
  // The texts are seconds and the intervals milliseconds. "3000000" would be 3,000,000,000 ms,
  // more than a signed 32-bit number can hold, so the cap applies.
  const struct {
    const char* HoldSeconds;
    std::uint32_t Interval;
  } cases[] = {{"0", 0}, {"-5", 0}, {"3000000", TTimer::kMaximumInterval}};
  for (const auto& row : cases) {
    ShowMachine show;
    // The second picture is there to be seen if the timer ticks after all; with a single picture a
    // wrong tick would go unnoticed.
    show.CarryShow({{"100", row.HoldSeconds, "Swap"}, {"100", "1", "Swap"}});
    show.Start();
    EXPECT_EQ(show.Saver->HoldTimer->Interval(), row.Interval) << row.HoldSeconds;
    // Ten hours, or 36,000,000 ms. The capped interval is longer than that, so it too must still
    // be holding the first picture.
    show.Desktop.ElapseTimers(10 * 3600 * 1000);
    EXPECT_EQ(show.ShownPicture(), 0) << row.HoldSeconds;
  }
}

TEST_F(ShowTest, AMissingRecordFailsWhenItsPictureComesUpAndTheShowStaysOnThePictureBefore) {
  CarryShow({{}, {"100", "1", "Swap"}}, Settings(), 3);
  Start();
  // The default record of the first picture holds for 2 seconds; the second holds for 1, which
  // makes the next wait the third picture's turn.
  Desktop.ElapseTimers(2000);
  ASSERT_EQ(ShownPicture(), 1);

  Desktop.ElapseTimers(1000);
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"List index out of bounds (10)."});
  EXPECT_EQ(ShownPicture(), 1);
  // With the timer off the failed turn is not tried again, so a minute later there is still one
  // error box and not one for each tick.
  EXPECT_FALSE(Saver->HoldTimer->Enabled());
  Desktop.ElapseTimers(60 * 1000);
  EXPECT_EQ(ShownPicture(), 1);
  EXPECT_EQ(System().MessageBoxes().size(), 1u);
}

TEST(Show, OnlyAMoveOfMoreThanTenPixelsBetweenTwoMouseEventsEndsTheShow) {
  // Each event is compared with the one before it, not with the first, and each axis on its own.
  // From 50,50 to 60,40 is about 14 pixels in a straight line but only 10 on either axis, so the
  // show goes on. The edge rows show that a position with a 0 in it does not count as recorded:
  // the jump from 50,0 to 100,100 only records, and the next one, 50 pixels across, ends the show.
  const struct {
    const char* Name;
    std::vector<graphics::Point> Moves;
    bool Ends;
  } cases[] = {
      {"the first event only records", {{150, 110}}, false},
      {"10 pixels across", {{50, 50}, {60, 40}}, false},
      {"11 pixels across", {{50, 50}, {61, 50}}, true},
      {"11 pixels down", {{50, 50}, {50, 39}}, true},
      {"slowly, 10 at a time", {{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60}}, false},
      {"after the left edge", {{0, 50}, {100, 100}}, false},
      {"after the top edge, then a jump", {{50, 0}, {100, 100}, {150, 100}}, true},
  };
  for (const auto& row : cases) {
    ShowMachine show;
    show.CarryShow({{}});
    show.Start();
    // The moves go to the view, which covers the whole window, so that is where a real mouse would
    // be.
    for (const graphics::Point& move : row.Moves) show.Desktop.MoveMouse(*show.Saver->ShowView, move.X, move.Y);
    EXPECT_EQ(show.Closed(), row.Ends) << row.Name;
  }
}

TEST(Show, AReleasedKeyOrASystemKeyEndsTheShowAndTheSystemKeyGoesOnToTheSystem) {
  for (const bool systemKey : {false, true}) {
    ShowMachine show;
    show.CarryShow({{}, {}});
    show.Start();
    // Without this check an empty folder at the end would prove nothing about deletion.
    ASSERT_TRUE(show.Exists("2.bmp"));
    // Deleting a large collection takes a while: the screen is given back before it starts.
    std::vector<std::string> filesWhenHidden;
    // Takes the folder listing at the moment the show's window is hidden, which the state after
    // the close can no longer tell. The handle check leaves out other windows.
    show.Desktop.OnFormHidden = [&](const platform::headless::Window& window) {
      if (window.Handle == show.Saver->Handle()) filesWhenHidden = show.FilesInFolder();
    };

    if (systemKey) {
      // F10 arrives as a system key even without Alt, so it takes a different route from the space
      // key below.
      show.Desktop.SysKeyDown(platform::virtual_key::kF10);
      EXPECT_EQ(show.Desktop.SysKeys().back(), (platform::headless::SysKeyRecord{platform::virtual_key::kF10, true}));
    } else {
      show.Desktop.KeyUp(platform::virtual_key::kSpace);
    }

    EXPECT_TRUE(show.Closed()) << systemKey;
    // saver.dat, saver.pic, 1.bmp and 2.bmp; the list file is not among them because the show
    // removed it at the start.
    EXPECT_EQ(filesWhenHidden.size(), 4u) << "the settings, the records and two pictures";
    // Back from -1 to 0: the one hide at the start is matched by one show.
    EXPECT_EQ(show.System().CursorCount(), 0);
    EXPECT_FALSE(show.System().ScreenSaverRunning());
    EXPECT_EQ(show.FilesInFolder(), std::vector<std::string>{}) << "every unpacked file is deleted";
    EXPECT_FALSE(show.Saver->ShowView->Busy());
    EXPECT_TRUE(show.System().ChangeDisplayCalls().empty());
    EXPECT_TRUE(show.System().SentMessages().empty());
  }
}

// The password component's stand-in.
int gPasswordAnswer = 0;
// Global, like the answer, because the show calls the function through a bare pointer that carries
// no state. Both are set anew for each row.
int gPrompts = 0;
// The signature and calling convention must match those the show calls it with, as the cast to
// ProcAddress below hides any difference from the compiler. 0 refuses the password and 1 accepts
// it.
int SAVER_WINAPI VerifyScreenSavePwd(platform::WindowHandle) {
  ++gPrompts;
  return gPasswordAnswer;
}

TEST(Show, TheCloseAsksForThePasswordOnlyWhereTheSystemWantsOneAndNothingGetsPastIt) {
  enum class Component { Answers, Missing };
  // The first two rows answer 0 and still close, which shows that nobody was asked. A component
  // that cannot be found counts as a refusal: the show reports the error and stays.
  const struct {
    const char* Name;
    std::uint32_t PlatformId;
    bool PasswordOn;
    Component component;
    int Answer;
    int Prompts;
    bool Closes;
    std::vector<std::string> Errors;
  } cases[] = {
      {"NT", platform::kPlatformWin32Nt, true, Component::Answers, 0, 0, true, {}},
      {"password off", platform::kPlatformWin32Windows, false, Component::Answers, 0, 0, true, {}},
      {"right password", platform::kPlatformWin32Windows, true, Component::Answers, 1, 1, true, {}},
      {"wrong password", platform::kPlatformWin32Windows, true, Component::Answers, 0, 1, false, {}},
      {"no component", platform::kPlatformWin32Windows, true, Component::Missing, 0, 0, false,
       {"Error accessing password.cpl."}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Name);
    ShowMachine show;
    show.System().SetPlatformId(row.PlatformId);
    show.System().SetRegistryDword(platform::registry::kCurrentUser, "Control Panel\\desktop",
                                   "ScreenSaveUsePassword", row.PasswordOn ? 1 : 0);
    // In the Missing row the library is never registered, so loading it fails.
    if (row.component == Component::Answers) {
      show.System().AddLibrary("password.cpl", {{"VerifyScreenSavePwd",
                                                 reinterpret_cast<platform::ProcAddress>(&VerifyScreenSavePwd)}});
    }
    gPasswordAnswer = row.Answer;
    gPrompts = 0;
    show.CarryShow({{}});
    show.Start();

    show.Desktop.KeyUp(platform::virtual_key::kEscape);
    EXPECT_EQ(gPrompts, row.Prompts);
    EXPECT_EQ(show.Closed(), row.Closes);
    EXPECT_EQ(show.ErrorBoxes(), row.Errors);
    // The library is released after each kind of answer, so repeated prompts do not pile up
    // references.
    EXPECT_EQ(show.System().LoadedLibraryCount(), 0);
    EXPECT_EQ(show.System().CursorCount(), 0) << "visible, whether the show goes on or not";
    if (row.Closes) continue;

    // Refused: the show goes on as it was, and the next key asks again.
    EXPECT_TRUE(show.System().ScreenSaverRunning());
    EXPECT_TRUE(show.Exists("1.bmp"));
    EXPECT_TRUE(show.Saver->HoldTimer->Enabled());
    // The right answer now ends the show where a component exists. Where it is missing the answer
    // reaches nobody, and the show stays open a second time.
    gPasswordAnswer = 1;
    show.Desktop.KeyUp(platform::virtual_key::kEscape);
    EXPECT_EQ(show.Closed(), row.component == Component::Answers);
    // The counter goes from -1 at the start to 0 at the first asking and 1 at the second, because
    // a refusal does not hide the cursor again.
    EXPECT_EQ(show.System().CursorCount(), 1) << "each asking showed the cursor once more";
  }
}

TEST(Show, TheResolutionChangesForTheShowOnlyWhenTheSettingIsExactlyOne) {
  // The same mode the machine starts with: colour depth, width, height, frequency and the field
  // mask.
  const DisplayMode before{32, 160, 120, 60, 0};
  constexpr std::uint32_t kSize = platform::display_field::kPelsWidth | platform::display_field::kPelsHeight;
  // The last two would also be 1 if read as numbers; they must leave the display alone because the
  // setting is compared as text.
  for (const char* flag : {"1", " 1", "01"}) {
    SCOPED_TRACE(flag);
    ShowMachine show;
    std::vector<std::string> settings = Settings();
    settings[0] = flag;
    // Only the low 16 bits of the width are used: 65856 - 65536 = 320.
    settings[1] = "65856";  // 320 + 65536
    settings[2] = "240";
    show.CarryShow({{}}, settings);
    show.Start();
    const bool on = std::string(flag) == "1";
    if (on) {
      ASSERT_EQ(show.System().ChangeDisplayCalls().size(), 1u);
      // Depth and frequency keep their current values, and the mask names just width and height as
      // the fields to change.
      EXPECT_EQ(show.System().ChangeDisplayCalls()[0].Mode, (DisplayMode{32, 320, 240, 60, kSize}));
      // Flags of 0 make the change a temporary one that is not stored in the registry.
      EXPECT_EQ(show.System().ChangeDisplayCalls()[0].Flags, 0u);
      EXPECT_EQ(show.Saver->OldWidth(), 160);
      EXPECT_EQ(show.Saver->OldHeight(), 120);
      EXPECT_EQ(show.Desktop.WindowOf(*show.Saver).Bounds, (graphics::Rect{0, 0, 320, 240}));
    }

    show.Desktop.KeyUp(platform::virtual_key::kSpace);
    ASSERT_TRUE(show.Closed());
    if (on) {
      ASSERT_EQ(show.System().ChangeDisplayCalls().size(), 2u);
      EXPECT_EQ(show.System().ChangeDisplayCalls()[1].Mode, (DisplayMode{32, 160, 120, 60, kSize}));
      EXPECT_EQ(show.System().CurrentDisplayMode(), before);
      // The message carries the colour depth first, then the height in the high word and the width
      // in the low word: 120 * 65536 + 160 = 7864480. The comparison with a one-element list also
      // shows that the change at the start was not announced.
      const platform::headless::SendMessageCall announced{platform::kBroadcastWindow,
                                                          platform::window_message::kDisplayChange, 32,
                                                          (120 << 16) | 160};
      EXPECT_EQ(show.System().SentMessages(), std::vector<platform::headless::SendMessageCall>{announced});
    } else {
      // With the setting off the modes are not even queried.
      EXPECT_TRUE(show.System().EnumDisplayCalls().empty());
      EXPECT_TRUE(show.System().ChangeDisplayCalls().empty());
      EXPECT_TRUE(show.System().SentMessages().empty());
    }
  }
}

TEST_F(ShowTest, AShowWhoseStartFailedBeforeItsSettingsCanStillBeClosed) {
  // No list file: the start stops where it would load it.
  CarrySettings({"1", "1024", "768"});
  // The settings file asks for a new resolution, but the start fails before reading it, so the
  // close has no old mode to restore and must not try.
  Start();
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes()[0], "Cannot open file " + Unpacked(screensaver::kFileListOpenName) + ".");
  // The cursor was hidden before the failure, so the close still has that to undo.
  EXPECT_EQ(System().CursorCount(), -1);

  Desktop.KeyUp(platform::virtual_key::kEscape);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(System().CursorCount(), 0);
  EXPECT_FALSE(System().ScreenSaverRunning());
  EXPECT_TRUE(System().ChangeDisplayCalls().empty()) << "nothing to put back";
}

TEST_F(ShowTest, ABadResolutionStopsTheStartAndTheCloseLeavesTheDisplayAlone) {
  std::vector<std::string> settings = Settings();
  // The change is asked for, so the width has to be turned into a number, and "wide" fails there,
  // before a picture is loaded or the display touched.
  settings[0] = "1";
  settings[1] = "wide";
  CarryShow({{}}, settings);
  Start();
  EXPECT_EQ(ErrorBoxes(), std::vector<std::string>{"'wide' is not a valid integer value."});
  EXPECT_FALSE(Saver->ShowView->Picture().HasGraphic());

  Desktop.KeyUp(platform::virtual_key::kEscape);
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(System().ChangeDisplayCalls().empty());
  EXPECT_TRUE(System().SentMessages().empty());
  // The unpacked files are deleted although the start never finished.
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{});
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening cuts an existing file to nothing, so no tail of the old picture remains. The stream is a
// temporary, closed at the end of the statement, so the bytes are on disk before the next tick
// reads them.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A picture deleted from the temporary folder, or overwritten with a broken file, while the show
// runs: its turn fails with the picture's error, the show stays on the picture before, and a key
// still ends it and clears the folder.
TEST(Show, APictureGoneOrBrokenWhileTheShowRunsFailsItsTurnAndAKeyStillEndsTheShow) {
  const std::string jpeg = ReadFile(std::filesystem::path(SOURCE_TREE) / "tests/codecs/data/quad.jpg");
  // Error takes the path because the text for a deleted file names it; the other rows ignore it.
  const struct {
    const char* Name;
    const char* Picture;  // the second picture, spoiled before its turn
    std::function<void(const std::string& path)> Spoil;
    std::function<std::string(const std::string& path)> Error;
  } cases[] = {
      {"a bitmap deleted", "2.bmp", [](const std::string& path) { std::filesystem::remove(path); },
       [](const std::string& path) { return "Cannot open file \"" + path + "\". No such file or directory."; }},
      {"a bitmap emptied", "2.bmp", [](const std::string& path) { WriteBytes(path, ""); },
       [](const std::string&) { return std::string("Invalid bitmap file: the file does not start with a bitmap header."); }},
      {"a bitmap overwritten with text", "2.bmp", [](const std::string& path) { WriteBytes(path, "not a picture"); },
       [](const std::string&) { return std::string("Invalid bitmap file: the file does not start with a bitmap header."); }},
      {"a photograph cut in its header", "2.jpg",
       [&](const std::string& path) { WriteBytes(path, jpeg.substr(0, 40)); },
       [](const std::string&) { return std::string("Invalid JPEG picture: Premature end of JPEG file."); }},
      {"a photograph cut in its picture data", "2.jpg",
       [&](const std::string& path) { WriteBytes(path, jpeg.substr(0, jpeg.size() * 2 / 3)); },
       [](const std::string&) { return std::string("Invalid JPEG picture: Premature end of JPEG file."); }},
      {"a photograph overwritten with a bitmap", "2.jpg",
       [](const std::string& path) { WriteBytes(path, "BM" + std::string(60, '\0')); },
       [](const std::string&) { return std::string("Invalid JPEG picture: Not a JPEG file: starts with 0x42 0x4d."); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowMachine show;
    show.CarrySettings(Settings());
    // Both hold for 1 second, so the second picture's turn comes at exactly 1000 ms.
    show.CarryRecords({{"100", "1", "Swap"}, {"100", "1", "Swap"}});
    show.CarryBitmap("1.bmp", Filled(kPictureWidth, kPictureHeight, {40, 80, 120}));
    // The extension decides how the file is carried: the photograph as raw bytes, the bitmap drawn
    // one pixel wider than the first picture so that the two can be told apart.
    if (std::string(c.Picture).ends_with(".jpg")) {
      show.Carry(c.Picture, jpeg);
    } else {
      show.CarryBitmap(c.Picture, Filled(kPictureWidth + 1, kPictureHeight, {40, 80, 120}));
    }
    show.WriteFileList();
    show.Start();
    ASSERT_EQ(show.ShownPicture(), 0);

    const std::string path = show.Unpacked(c.Picture);
    // Spoiled only after the start has succeeded, so the failure can come only from reading the
    // file at its turn.
    c.Spoil(path);
    show.Desktop.ElapseTimers(1000);
    EXPECT_EQ(show.ErrorBoxes(), std::vector<std::string>{c.Error(path)});
    EXPECT_EQ(show.ShownPicture(), 0);
    EXPECT_FALSE(show.Saver->ShowView->Busy());
    show.Desktop.ElapseTimers(60 * 1000);
    EXPECT_EQ(show.ErrorBoxes().size(), 1u) << "the show holds the picture before";

    show.Desktop.KeyUp(platform::virtual_key::kSpace);
    EXPECT_TRUE(show.Closed());
    // A listed file that is already gone, as in the first row, does not keep the others from being
    // deleted.
    EXPECT_EQ(show.FilesInFolder(), std::vector<std::string>{});
  }
}

}  // namespace

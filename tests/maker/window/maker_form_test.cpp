// The maker's window on the headless desktop, worked as a user works it: photos given on the
// command line and added, their settings changed for several at once, the list saved and
// opened, and builds compared with the command-line maker's for the same list.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "maker/window/built_form.h"
#include "maker/window/maker_form.h"
#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "platform/system_values.h"
#include "maker/window/window_memory.h"
#include "maker/core/option_table.h"
#include "tests/maker/core/maker_fixture.h"
#include "tests/support/library_leaks.h"
#include "tests/support/test_songs.h"

namespace {

using maker_window::TMakerForm;
using platform::headless::DialogAnswer;
using platform::headless::DialogCall;
using platform::headless::HeadlessDesktop;
namespace fs = std::filesystem;

// Fixture for the tests here: one headless desktop, one application on it and, once Open has run,
// the form under test in FForm. A test sets FNextFiles or FNextColor, does something that opens a
// dialog, and then looks at FDialogs, Messages() or the form. The answers stay set until they are
// changed, so a second dialog gets the same files unless the test assigns new ones.
class MakerWindow : public maker_test::MakerFolder {
 protected:
  void SetUp() override {
    MakerFolder::SetUp();
    // The three photos differ in colour so that a pixel of the preview tells which one is shown,
    // and b alone is taller than wide, so that a photo that is turned or stretched shows up in the
    // sizes.
    SaveJpeg(Photo("a.jpg"), maker_test::Filled(40, 30, {200, 0, 0}));
    SaveJpeg(Photo("b.jpg"), maker_test::Filled(30, 40, {0, 200, 0}));
    SaveJpeg(Photo("c.jpg"), maker_test::Filled(40, 30, {0, 0, 200}));
    maker_test::WriteBytes(Photo("broken.jpg"), "no JPEG at all");
    // The answer is put together when a dialog opens, from the members as they are at that moment,
    // so a test has to set them before the click. The call itself is kept in FDialogs, where the
    // tests find the proposed file name, the starting folder and the multi-select flag.
    FDesktop.System().SetDialogAnswer([this](const DialogCall& call) {
      DialogAnswer answer;
      if (call.Which == DialogCall::Kind::Color) answer.Color = FNextColor;
      else answer.Files = FNextFiles;
      FDialogs.push_back(call);
      return answer;
    });
  }
  void TearDown() override {
    // Work still running may be reading the photos, so it ends before the base class tears down.
    // FForm is null in a test that makes its form through a pointer of its own; such tests wait
    // for that form themselves.
    if (FForm) FForm->WaitForWork();
    MakerFolder::TearDown();
  }

  // The photos are given as the command line would give them, and come in after the window is
  // shown. The wait at the end is what lets a test look at the list right after Open. The bare
  // programs named here are the ones a build puts its photos into; a test that builds nothing can
  // pass an empty BarePrograms.
  TMakerForm& Open(std::vector<std::string> photos) {
    FApplication.CreateForm(FForm, maker_window::BarePrograms{In("Setup.exe"), In("Saver.scr"), "", ""}, std::move(photos));
    FForm->Show();
    FForm->WaitForWork();
    return *FForm;
  }
  void Click(platform::TControl* control) { FDesktop.Click(control->Handle()); }
  // TypeText replaces what the field holds: a step of 22 with "5" typed becomes 5, not 225. Keys
  // sent afterwards with TypeKeys are added to it, so Type "1" and TypeKeys "5" make 15.
  void Type(platform::TEdit* edit, const std::string& text) { FDesktop.TypeText(edit->Handle(), text); }
  // Takes the whole new selection, so {2} also deselects whatever was selected before and {}
  // clears it.
  void Select(std::vector<int> indices) { FDesktop.SelectItems(FForm->PhotoList->Handle(), indices); }
  void PickStyle(const std::string& style) {
    const auto& items = FForm->StyleBox->Items();
    // The index is the distance from the first item, so "Random", which heads the list, gives 0.
    // The style has to be in the box: for any other word the distance is the number of items, one
    // past the last index.
    FDesktop.PickItem(FForm->StyleBox->Handle(),
                      static_cast<int>(std::find(items.begin(), items.end(), style) - items.begin()));
  }
  // The choice of the option named, by its word.
  void PickChoice(std::string_view option, std::string_view word) {
    // The position in the option's table of choices is used as the index in the box, so the box
    // must list the choices in the table's order. An option or word that is not found picks
    // nothing and reports nothing; a misspelt one shows up later, as a setting that did not
    // change.
    for (const maker_window::ChoiceSetting& setting : FForm->ChoiceSettings()) {
      if (setting.Option->Name != option) continue;
      const auto& choices = setting.Option->Choice->Choices;
      for (std::size_t k = 0; k < choices.size(); ++k) {
        if (choices[k].Word == word) FDesktop.PickItem(setting.Box->Handle(), static_cast<int>(k));
      }
    }
  }
  // Until the selected photo's transition has ended and it holds in the preview.
  void WaitForPreviewHold() {
    // Messages are pumped by hand because no message loop runs in a test: each round handles what
    // is queued and then waits up to 2 ms for work handed over from another thread. When the five
    // seconds are over, the ASSERT leaves this helper but not the test that called it, which goes
    // on with its next line.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!FForm->PreviewHolding() || FForm->Preview->Busy()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the preview's photo did not come in";
      FDesktop.ProcessMessages();
      FDesktop.HandOffs().WaitForCall(std::chrono::milliseconds(2));
    }
  }
  // The preview as painted now.
  const graphics::Bitmap& PreviewPainted() {
    // Update paints at once instead of waiting for the message loop. The result refers to the
    // preview's own buffer, which the next painting may overwrite, so a caller comparing two
    // moments has to clone the first.
    FForm->Preview->Invalidate();
    FForm->Preview->Update();
    return FForm->Preview->PaintBuffer();
  }
  // The brightest red in the lower left of the preview as painted: the caption's light text
  // (the photos there are green or the black background).
  int BrightestRedLowerLeft() {
    const graphics::Bitmap& painted = PreviewPainted();
    // Starting from 0 means an empty area counts as black. The area is the left half of the bottom
    // third: in a painting of 300 by 240 it is x from 0 to 149 and y from 160 to 239.
    int brightest = 0;
    for (int y = painted.Height() * 2 / 3; y < painted.Height(); ++y)
      for (int x = 0; x < painted.Width() / 2; ++x) brightest = std::max<int>(brightest, painted.Pixel(x, y).Red);
    return brightest;
  }
  // Builds to path through the save dialog and waits for the end.
  void Build(const std::string& path) {
    // The path is the dialog's whole answer, replacing files left from an earlier one. Whether the
    // build succeeded is for the caller to check, through LastBuild() or Messages().
    FNextFiles = {path};
    Click(FForm->BuildButton);
    FForm->WaitForWork();
  }
  std::vector<std::string> Messages() {
    // A copy of the texts since the desktop was made, oldest first, whichever form showed them.
    // That is why tests with several forms compare the count before and after an action and then
    // read the last text.
    std::vector<std::string> texts;
    for (const auto& box : FDesktop.System().MessageBoxes()) texts.push_back(box.Text);
    return texts;
  }
  // The file names the list shows, each over its photo's transition and hold.
  std::vector<std::string> Captions() const { return NamesIn(*FForm->PhotoList); }
  std::vector<std::string> NamesIn(const platform::TListView& list) const {
    std::vector<std::string> names;
    // An item reads like "b.jpg\nFade, 2 s", of which the part before the line break is kept.
    // Without a line break find gives npos, and substr then returns the whole caption.
    for (const std::string& caption : FDesktop.WindowOf(list).Items) names.push_back(caption.substr(0, caption.find('\n')));
    return names;
  }

  // The desktop stands before the application because members are built in this order and
  // destroyed in the reverse one: the application is given the desktop and must not outlive it.
  HeadlessDesktop FDesktop;
  platform::TApplication FApplication{FDesktop};
  // Set by CreateForm through the reference passed to it. The fixture does not delete the form.
  TMakerForm* FForm = nullptr;
  std::vector<std::string> FNextFiles;
  std::uint32_t FNextColor = 0;
  std::vector<DialogCall> FDialogs;
};

TEST_F(MakerWindow, StartsWithThePhotosGivenAndLeavesOutWhatDoesNotDecode) {
  TMakerForm& form = Open({Photo("a.jpg"), Photo("broken.jpg"), Photo("b.jpg"), Photo("notes.txt")});
  EXPECT_EQ(FDesktop.WindowOf(form).Caption, "Screensaver Maker");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_EQ(FDesktop.WindowOf(*form.PhotoList).HasThumbnail, (std::vector<bool>{true, true}));
  // The order of the two names follows the two messages checked below, not the command line, where
  // broken.jpg stood before notes.txt.
  EXPECT_EQ(form.StatusLabel->Caption(), "2 photos; 2 files skipped: notes.txt, broken.jpg");
  // Upright and reduced: the tall photo's thumbnail is tall, and none is larger than asked.
  const auto& items = form.PhotoList->Items();
  EXPECT_EQ(items[0].Thumbnail->Width(), 40);
  EXPECT_EQ(items[1].Thumbnail->Height(), 40);
  EXPECT_LT(items[1].Thumbnail->Width(), 40);

  const std::vector<std::string> messages = Messages();
  // An ASSERT rather than an EXPECT, since the lines below read the first two messages and must
  // not run when there are fewer.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("notes.txt"), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("broken.jpg"), std::string::npos) << messages[1];
  EXPECT_NE(messages[1].find("left out"), std::string::npos) << messages[1];
}

TEST_F(MakerWindow, AddsPhotosFromTheDialogsAndFromADrop) {
  TMakerForm& form = Open({});
  // The files are answered out of alphabetical order on purpose: the list has to keep the dialog's
  // order and not sort them.
  FNextFiles = {Photo("c.jpg"), Photo("a.jpg")};
  Click(form.AddPhotosButton);
  form.WaitForWork();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"c.jpg", "a.jpg"}));
  ASSERT_FALSE(FDialogs.empty());
  EXPECT_TRUE(FDialogs.back().Options.MultiSelect);
  EXPECT_EQ(form.PhotoList->Selection(), (std::vector<int>{0, 1})) << "the photos added are selected";

  FDesktop.DropFiles(form.Handle(), {Photo("b.jpg")});
  form.WaitForWork();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"c.jpg", "a.jpg", "b.jpg"}));

  maker_test::WriteBytes(Photo("broken.jpg"), "");
  // With the broken photo gone, the three good ones are left for the folder to offer, and all
  // three are listed already. If it stayed, the last message could be about a file that does not
  // decode instead of about duplicates.
  fs::remove(Photo("broken.jpg"));
  FNextFiles = {In("photos")};
  Click(form.AddFolderButton);
  form.WaitForWork();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"c.jpg", "a.jpg", "b.jpg"})) << "the folder's photos are in already";
  EXPECT_NE(Messages().back().find("in the list already"), std::string::npos) << Messages().back();
}

// Each row works the window on the photos a, b, c (step 22, hold 2, the default style) and
// checks the photos' order and settings afterwards.
struct ActionRow {
  const char* Name;
  // The action takes the base fixture because the class with the public helpers is declared
  // further down; each row casts back to that class.
  std::function<void(MakerWindow&)> Act;
  // The photos' names without extension, as they stand after the action. The three lists below go
  // by the same positions, not by the original ones: in the MoveUp row the order c, a, b with
  // steps 9, 22, 22 says that the 9 went along with c. Each list needs as many values as this one.
  std::vector<std::string> Order;
  std::vector<std::string> Styles;  // "" for the default style
  std::vector<int> Steps;
  std::vector<int> Holds;
};

class MakerWindowActions : public MakerWindow, public testing::WithParamInterface<ActionRow> {
 public:
  // The test body reaches the fixture's helpers through the row's action.
  using MakerWindow::Click;
  using MakerWindow::PickStyle;
  using MakerWindow::Select;
  using MakerWindow::Type;
  TMakerForm& Form() { return *FForm; }
  HeadlessDesktop& Desktop() { return FDesktop; }
};

TEST_P(MakerWindowActions, ChangeThePhotosAndTheirSettings) {
  const ActionRow& row = GetParam();
  Open({Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg")});
  row.Act(*this);
  const auto& photos = FForm->Project().Photos();
  std::vector<std::string> order;
  for (const auto& photo : photos) order.push_back(fs::path(photo.Path).stem().string());
  // Checked first and with an ASSERT, because a differing order or count would make the per-photo
  // comparisons below meaningless and could index past the end of the row's lists.
  ASSERT_EQ(order, row.Order);
  // Taken from a fresh record rather than written out, so the rows with "" stay right if the
  // default style is changed.
  const std::string defaultStyle = maker::PictureRecord{}.TransitionStyle;
  for (std::size_t k = 0; k < photos.size(); ++k) {
    EXPECT_EQ(photos[k].Record.TransitionStyle, row.Styles[k].empty() ? defaultStyle : row.Styles[k]) << "photo " << k;
    EXPECT_EQ(photos[k].Record.StepSize, row.Steps[k]) << "photo " << k;
    EXPECT_EQ(photos[k].Record.HoldSeconds, row.Holds[k]) << "photo " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MakerWindowActions,
    testing::Values(
        ActionRow{"StyleForTwo",
                  [](MakerWindow& w) {
                    // The cast holds because the test body passes itself and is an instance of
                    // MakerWindowActions; the rows below do the same.
                    auto& t = static_cast<MakerWindowActions&>(w);
                    // The first and last photo, with a gap between them: a change applied to the
                    // range instead of to the selected photos would also reach b.
                    t.Select({0, 2});
                    t.PickStyle("Fade");
                  },
                  {"a", "b", "c"}, {"Fade", "", "Fade"}, {22, 22, 22}, {2, 2, 2}},
        ActionRow{"StepAndHoldForOne",
                  [](MakerWindow& w) {
                    auto& t = static_cast<MakerWindowActions&>(w);
                    t.Select({1});
                    t.Type(t.Form().StepEdit, "5");
                    // 0 is the lowest hold and a valid one, so it has to be stored as a number and
                    // not be taken for an empty field.
                    t.Type(t.Form().HoldEdit, "0");
                  },
                  {"a", "b", "c"}, {"", "", ""}, {22, 5, 22}, {2, 0, 2}},
        ActionRow{"NumbersOutOfRangeAreNotTaken",
                  [](MakerWindow& w) {
                    auto& t = static_cast<MakerWindowActions&>(w);
                    t.Select({1});
                    // 101 is one past the upper limit of 100, and "x" below is no number at all.
                    // Both leave the photo with the values it had.
                    t.Type(t.Form().StepEdit, "101");
                    t.Type(t.Form().HoldEdit, "x");
                  },
                  {"a", "b", "c"}, {"", "", ""}, {22, 22, 22}, {2, 2, 2}},
        ActionRow{"ApplyToAll",
                  [](MakerWindow& w) {
                    auto& t = static_cast<MakerWindowActions&>(w);
                    t.Select({2});
                    t.PickStyle("Random");
                    t.Type(t.Form().StepEdit, "9");
                    // Style and step were set on c alone; the button has to carry both to a and b,
                    // which are not selected. The hold is expected at 2 throughout, since it was
                    // not changed.
                    t.Click(t.Form().ApplyToAllButton);
                  },
                  {"a", "b", "c"}, {"Random", "Random", "Random"}, {9, 9, 9}, {2, 2, 2}},
        ActionRow{"MoveUpWithItsSettingsUntilTheTop",
                  [](MakerWindow& w) {
                    auto& t = static_cast<MakerWindowActions&>(w);
                    t.Select({2});
                    t.Type(t.Form().StepEdit, "9");
                    // From the third place two clicks reach the top, and the third has to change
                    // nothing. The photo is selected just once, so the selection must move along
                    // with it; otherwise the second click would move another photo.
                    for (int k = 0; k < 3; ++k) t.Click(t.Form().MoveUpButton);
                  },
                  {"c", "a", "b"}, {"", "", ""}, {9, 22, 22}, {2, 2, 2}},
        ActionRow{"MoveDownABlock",
                  [](MakerWindow& w) {
                    auto& t = static_cast<MakerWindowActions&>(w);
                    t.Select({0, 1});
                    // a and b move down together past c and keep their own order: a, b, c becomes
                    // c, a, b.
                    t.Click(t.Form().MoveDownButton);
                  },
                  {"c", "a", "b"}, {"", "", ""}, {22, 22, 22}, {2, 2, 2}},
        ActionRow{"DragWithinTheList",
                  [](MakerWindow& w) {
                    auto& t = static_cast<MakerWindowActions&>(w);
                    t.Select({0});
                    t.Type(t.Form().StepEdit, "9");
                    // The target is a gap between items counted before the photo is taken out, so
                    // 3 is the gap after the last of the three, and a ends up last with its step
                    // of 9.
                    t.Desktop().DragItems(t.Form().PhotoList->Handle(), {0}, 3);
                  },
                  {"b", "c", "a"}, {"", "", ""}, {22, 22, 9}, {2, 2, 2}},
        ActionRow{"RemoveWithTheButtonAndTheDeleteKey",
                  [](MakerWindow& w) {
                    auto& t = static_cast<MakerWindowActions&>(w);
                    t.Select({0});
                    t.Click(t.Form().RemoveButton);
                    // Nothing is selected anew after the button has removed a, so the Delete key
                    // works on what the form selected by itself. That has to be b, the photo that
                    // followed, which leaves c.
                    t.Desktop().KeyDownOn(t.Form().PhotoList->Handle(), platform::virtual_key::kDelete);
                  },
                  {"c"}, {""}, {22}, {2}}),
    [](const testing::TestParamInfo<ActionRow>& info) { return std::string(info.param.Name); });

TEST_F(MakerWindow, SavesItsListAndOpensItAgain) {
  TMakerForm& form = Open({Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg")});
  Select({1});
  PickStyle("Fade");
  Type(form.TitleEdit, "Garden");
  // The colour dialog's answer has to be in place before the click on the next line. The colour is
  // not checked by itself; it is covered by comparing the two list texts further down.
  FNextColor = 0x00336699;
  Click(form.BackgroundButton);
  FDesktop.Click(form.StretchBox->Handle());
  Type(form.FitEdit, "1920x1080");
  FNextFiles = {In("out/garden.txt")};
  Click(form.SaveListButton);
  // The name proposed in the dialog comes from the title, while the file is written where the
  // answer says, under garden.txt in lower case.
  EXPECT_EQ(FDialogs.back().Options.FileName, "Garden.txt");
  EXPECT_EQ(maker_test::ReadBytes(In("out/garden.txt")), form.Project().ListText());
  EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"garden.txt"})) << "nothing else is left beside it";

  TMakerForm* second = nullptr;
  // A second window on the same desktop stands for a later start of the maker. It has its own
  // pointer, so FForm and the helpers that use it, such as Select, still mean the first window.
  // FNextFiles still holds the list just saved, and that answers the open dialog below.
  FApplication.CreateForm(second, maker_window::BarePrograms{}, std::vector<std::string>{});
  second->Show();
  Click(second->OpenListButton);
  second->WaitForWork();
  EXPECT_EQ(second->Project().ListText(), form.Project().ListText());
  EXPECT_EQ(second->TitleEdit->Text(), "Garden");
  EXPECT_FALSE(second->StretchBox->Checked());
  EXPECT_EQ(second->FitEdit->Text(), "1920x1080");
  EXPECT_EQ(NamesIn(*second->PhotoList), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));

  // A list that is not one is named with its fault, and the window keeps what it had.
  maker_test::WriteBytes(In("out/bad.txt"), "a.jpg | Fade | 500\n");
  FNextFiles = {In("out/bad.txt")};
  Click(second->OpenListButton);
  EXPECT_NE(Messages().back().find("bad.txt line 1: the step"), std::string::npos) << Messages().back();
  EXPECT_EQ(second->Project().Photos().size(), 3u);
  // TearDown waits for the form in FForm, which is the first one, so this one is waited for here.
  second->WaitForWork();
}

TEST_F(MakerWindow, BuildsWhatTheCommandLineBuildsFromTheSameList) {
  TMakerForm& form = Open({Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg")});
  Select({1, 2});
  PickStyle("Circular reveal to centre");
  Type(form.StepEdit, "12");
  Type(form.TitleEdit, "Garden");
  Type(form.LinkCaptionEdit, "Our garden");
  Type(form.LinkTargetEdit, "https://example.org/");
  Type(form.QualityEdit, "80");
  Type(form.CaptionEdit, "Roses in June");  // b and c
  Type(form.VolumeEdit, "40");
  const std::string song = test_support::SongPath("tone-880-short.ogg");
  // The answer is set anew before each dialog: the song for Add music, then the list's path for
  // Save list, and Build sets the program's path.
  FNextFiles = {song};
  Click(form.AddMusicButton);
  FNextFiles = {In("out/garden.txt")};
  // Saved before the build and not changed afterwards, so that the file, the window's build and
  // both command lines describe the same photos and settings.
  Click(form.SaveListButton);

  Build(In("out/Garden window.exe"));
  ASSERT_TRUE(form.LastBuild()) << (Messages().empty() ? "" : Messages().back());
  EXPECT_EQ(form.LastBuild()->Output, In("out/Garden window.exe"));
  EXPECT_EQ(FDesktop.WindowOf(*form.BuildProgress).Position, 3) << "the bar went to the end";
  EXPECT_FALSE(FDesktop.WindowOf(*form.BuildProgress).Visible) << "and went away";
  // A reference into FDialogs, good until the next dialog is recorded, since adding to the vector
  // may move its elements. It is used up before that happens.
  const DialogCall& save = FDialogs.back();
  EXPECT_EQ(save.Which, DialogCall::Kind::Save);
  EXPECT_EQ(save.Options.FileName, "Garden-Setup.exe");

  // The command line, given the saved list and the options on its "#=" lines.
  std::string command = std::string(SAVER_MAKER_PATH) + " build";
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) command += " '" + Photo(name) + "'";
  // Each option is a list of words, its name first and then its value, and each word gets its own
  // pair of single quotes so that the shell passes it on unchanged. This relies on no word here
  // holding a single quote.
  for (const auto& option : form.Project().SettingOptions()) {
    for (const std::string& word : option) command += " '" + word + "'";
  }
  command += " --music '" + song + "'";
  command += " --list '" + In("out/garden.txt") + "' --out '" + In("out/cli.exe") + "' --setup-program '" +
             In("Setup.exe") + "' --screensaver-program '" + In("Saver.scr") + "' > /dev/null";
  // A result of 0 means that the maker ran and reported success. Without this check, a failed run
  // would show up below as two files that differ, which says nothing of the cause.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Byte for byte, although the two outputs have different names, so a setup program must not
  // depend on the name it is written under.
  EXPECT_EQ(maker_test::ReadBytes(In("out/Garden window.exe")), maker_test::ReadBytes(In("out/cli.exe")))
      << "the same photos and settings make the same setup program";
  // The saved list alone: its photos, and its "#=" lines as options.
  const std::string alone = std::string(SAVER_MAKER_PATH) + " build --list '" + In("out/garden.txt") + "' --out '" +
                            In("out/alone.exe") + "' --setup-program '" + In("Setup.exe") +
                            "' --screensaver-program '" + In("Saver.scr") + "' > /dev/null";
  ASSERT_EQ(std::system(alone.c_str()), 0) << alone;
  // This command names no photo, no song and no setting, just the list, the output and the bare
  // programs. Equal bytes therefore mean that the list file carries all that the build takes from
  // the window, the song included.
  EXPECT_EQ(maker_test::ReadBytes(In("out/Garden window.exe")), maker_test::ReadBytes(In("out/alone.exe")))
      << "the saved list builds the same setup program alone";

  // The build ends with its size and path, and the show can be tested at once.
  maker_window::TBuiltForm* built = form.BuiltForm();
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(FDesktop.FindForm("Screensaver built"));
  EXPECT_EQ(built->PathLabel->Caption(), In("out/Garden window.exe"));
  EXPECT_NE(built->SizeLabel->Caption().find("3 photos"), std::string::npos) << built->SizeLabel->Caption();
  ASSERT_EQ(form.LastBuild()->Songs.size(), 1u) << "the song is carried";
  const std::string list = maker_test::ReadBytes(In("out/garden.txt"));
  // A photo's line holds the file, the style, the step and the hold, here 12 as typed and the
  // default 2. The caption follows on a line of its own beginning with "#:", and lines end in CR
  // LF.
  EXPECT_NE(list.find("c.jpg | Circular reveal to centre | 12 | 2\r\n#: Roses in June\r\n"), std::string::npos) << list;
  EXPECT_NE(list.find("#= --volume 40\r\n"), std::string::npos) << list;
  // Both buttons go through the shell, so the desktop records two starts in the order of the
  // clicks: the screensaver with "/s", then the folder.
  Click(built->TestButton);
  Click(built->OpenFolderButton);
  const auto& started = FDesktop.System().ShellExecutes();
  ASSERT_EQ(started.size(), 2u) << (Messages().empty() ? "" : Messages().back());
  EXPECT_EQ(started[0].Parameters, "/s");
  EXPECT_EQ(fs::path(started[0].File).filename(), "Garden.scr");
  // The text is 24 characters long, so the comparison covers the start of the file and leaves out
  // whatever follows.
  EXPECT_EQ(maker_test::ReadBytes(started[0].File).substr(0, 24), "bare screensaver program")
      << "the screensaver the setup program carries";
  EXPECT_EQ(started[1].File, In("out"));
  // Escape has to close the small window and leave the maker's open, because the temporary copy is
  // expected to go when the maker's window closes, on the next line.
  FDesktop.PressKey(platform::headless::Key::Escape);
  EXPECT_FALSE(FDesktop.FindForm("Screensaver built"));
  FDesktop.CloseByTitleBar(form.Handle());
  // The folder around the copy is checked, not just the file, so an empty folder left behind fails
  // too.
  EXPECT_FALSE(fs::exists(fs::path(started[0].File).parent_path())) << "the test's copy goes when the window closes";
}

TEST_F(MakerWindow, CancelledBuildLeavesNothingBehind) {
  TMakerForm& form = Open({Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg")});
  Type(form.TitleEdit, "Garden");
  FNextFiles = {In("out/Garden-Setup.exe")};
  // The click returns while the build is under way, which makes the running state visible to the
  // next three checks. Build() would wait for the end and cannot be used here.
  Click(form.BuildButton);
  EXPECT_TRUE(form.Building());
  EXPECT_TRUE(FDesktop.WindowOf(*form.CancelBuildButton).Visible);
  EXPECT_TRUE(FDesktop.WindowOf(*form.BuildProgress).Visible);
  // The build waits for the window to take its first progress report, so the cancel is in time.
  Click(form.CancelBuildButton);
  form.WaitForWork();
  EXPECT_FALSE(form.Building());
  EXPECT_FALSE(form.LastBuild());
  EXPECT_TRUE(OutputFiles().empty());
  EXPECT_EQ(form.StatusLabel->Caption(), "The build was cancelled; nothing was written.");
  // The user asked for the cancel, so it is told in the status line and not in a message box.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MakerWindow, BuildErrorsNameTheFileAndTheReasonAndWriteNothing) {
  const struct {
    const char* Name;
    const char* Title;
    std::string Output;
    bool DeletePhoto;
    std::string Expected;
  } cases[] = {
      {"no title", "", In("out/x.exe"), false, "Give the screensaver a title first"},
      {"a title no file name can hold", "Garden: 2026?", In("out/x.exe"), false, "characters a file name cannot hold"},
      {"a folder that is not there", "Garden", In("missing/x.exe"), false, "missing"},
      {"a photo deleted meanwhile", "Garden", In("out/x.exe"), true, "b.jpg"},
  };
  for (const auto& c : cases) {
    // The last case deletes b.jpg. Writing it again at the start of each round keeps the cases
    // independent of their order in the table.
    SaveJpeg(Photo("b.jpg"), maker_test::Filled(30, 40, {0, 200, 0}));
    TMakerForm* form = nullptr;
    FApplication.CreateForm(form, maker_window::BarePrograms{In("Setup.exe"), In("Saver.scr"), "", ""},
                            std::vector<std::string>{Photo("a.jpg"), Photo("b.jpg")});
    form->Show();
    form->WaitForWork();
    FDesktop.TypeText(form->TitleEdit->Handle(), c.Title);
    // Deleted after the window has taken it in, so the photo is in the list with its thumbnail and
    // its absence can be noticed no earlier than at the build.
    if (c.DeletePhoto) fs::remove(Photo("b.jpg"));
    const std::size_t before = Messages().size();
    FNextFiles = {c.Output};
    FDesktop.Click(form->BuildButton->Handle());
    form->WaitForWork();
    // Exactly one more message: neither a silent failure nor a second box for the same error. An
    // ASSERT, because the next line reads the last message.
    ASSERT_EQ(Messages().size(), before + 1) << c.Name;
    EXPECT_NE(Messages().back().find(c.Expected), std::string::npos) << c.Name << ": " << Messages().back();
    EXPECT_TRUE(OutputFiles().empty()) << c.Name;
    form->Hide();
  }
}

TEST_F(MakerWindow, RemembersItsSizeAndTheLastFolder) {
  TMakerForm& form = Open({});
  EXPECT_EQ(form.ClientWidth(), 1000) << "the first start has the default size";
  FNextFiles = {Photo("a.jpg")};
  Click(form.AddPhotosButton);
  form.WaitForWork();
  form.SetBounds(form.Left(), form.Top(), 1100, 700);
  // Closing is the moment at which size and folder have to be kept. Both forms share one desktop,
  // whose system values hold what was remembered, so the next form reads what this one wrote.
  FDesktop.CloseByTitleBar(form.Handle());

  TMakerForm* again = nullptr;
  FApplication.CreateForm(again, maker_window::BarePrograms{}, std::vector<std::string>{});
  again->Show();
  EXPECT_EQ(again->ClientWidth(), 1100);
  EXPECT_EQ(again->ClientHeight(), 700);
  // FNextFiles still names a.jpg, so this click adds a photo as well as showing the starting
  // folder; hence the wait at the end of the test.
  Click(again->AddPhotosButton);
  EXPECT_EQ(FDialogs.back().Options.InitialFolder, In("photos")) << "the dialog starts where the last photo came from";
  again->WaitForWork();
}

// Every window of the form with its rectangle, in the order they were made. A label that sizes
// itself to its text keeps only its corner: the headless desktop measures text at one size.
std::vector<graphics::Rect> WindowRects(const HeadlessDesktop& desktop, platform::WindowHandle parent) {
  std::vector<graphics::Rect> rects;
  for (const platform::headless::Window* child : desktop.ChildrenOf(parent)) {
    const graphics::Rect& bounds = child->Bounds;
    const bool sizedByText = child->Kind == platform::headless::WindowKind::Label;
    // The rectangle shrinks to its upper left corner, with no width and no height. Doubling it
    // still gives the matching corner, so the labels' positions stay in the comparison while their
    // sizes drop out.
    rects.push_back(sizedByText ? graphics::Rect{bounds.Left, bounds.Top, bounds.Left, bounds.Top} : bounds);
    // A child's own descendants come right after it, so equal indexes in two results mean the same
    // window as long as no window was made or destroyed in between.
    for (const graphics::Rect& inner : WindowRects(desktop, child->Handle)) rects.push_back(inner);
  }
  return rects;
}

// On a 200% screen the window and every control are twice their 100% size, with text twice as
// tall; moved to a 100% monitor the window lays itself out again at that scale, and it
// remembers its size in 100% units.
TEST_F(MakerWindow, FollowsTheScaleOfItsMonitor) {
  // Set before the form is made, so the form starts at 192 DPI, twice the 96 that count as 100%,
  // and is not scaled afterwards.
  FDesktop.SetDpi(192);
  TMakerForm& form = Open({Photo("a.jpg")});
  EXPECT_EQ(form.ClientWidth(), 2 * 1000);
  EXPECT_EQ(FDesktop.WindowOf(*form.BuildButton).Font.Height, -22);
  const std::vector<graphics::Rect> at192 = WindowRects(FDesktop, form.Handle());

  // The rectangle is what the desktop proposes for the new monitor: 1000 by 680 at 100%, with its
  // corner at 60, 40.
  FDesktop.ChangeDpi(form.Handle(), 96, {60, 40, 60 + 1000, 40 + 680});
  EXPECT_EQ(FDesktop.WindowOf(*form.BuildButton).Font.Height, -11);
  const std::vector<graphics::Rect> at96 = WindowRects(FDesktop, form.Handle());
  ASSERT_EQ(at96.size(), at192.size());
  for (std::size_t k = 0; k < at96.size(); ++k) {
    const graphics::Rect& small = at96[k];
    // Exact, with no tolerance: doubling a whole number leaves nothing to round. A layout that
    // scaled its current pixels again, instead of starting from the 100% sizes, could drift from
    // this.
    EXPECT_EQ(at192[k], (graphics::Rect{2 * small.Left, 2 * small.Top, 2 * small.Right, 2 * small.Bottom}))
        << "window " << k;
  }
  EXPECT_EQ(FDesktop.WindowOf(*form.BuildButton).Bounds.Width(), 92);

  FDesktop.ChangeDpi(form.Handle(), 192, {60, 40, 60 + 2 * 1100, 40 + 2 * 700});
  // The button ends 8 units short of the right edge of a window 1100 units wide, so at 200% its
  // right side is at 2 * 1092 = 2184 pixels.
  EXPECT_EQ(FDesktop.WindowOf(*form.BuildButton).Bounds.Right, 2 * (1100 - 8)) << "laid out for the new size";
  FDesktop.CloseByTitleBar(form.Handle());
  // The window is 2200 pixels wide when it closes, and 1100 is what has to be stored. Keeping
  // pixels would double the size at the next start on such a screen.
  EXPECT_EQ(maker_window::ReadWindowMemory(FDesktop.System()).Width, 1100);
}

// The preview: the photo before comes in at once ("Swap"), then the selected photo with its own
// transition, and again after a pause; Random draws a style of the table each time.
TEST_F(MakerWindow, PreviewPlaysTheSelectedPhotosTransitionFromThePhotoBefore) {
  TMakerForm& form = Open({Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg")});
  PickChoice("--motion", "still");  // the photo as it came in, not moving
  auto runUntilShown = [&](const std::string& style) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Both conditions are needed. The style's name may already be right while its transition is
    // still running, and a preview that is not busy may still be showing the photo before. On a
    // timeout the ASSERT leaves the lambda, not the test.
    while (form.Preview->Busy() || form.Preview->StyleName() != style) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the preview did not play " << style;
      FDesktop.ProcessMessages();
      FDesktop.HandOffs().WaitForCall(std::chrono::milliseconds(2));
    }
  };
  auto centre = [&] {
    const graphics::Bitmap* shown = form.Preview->Picture().Graphic();
    return shown->Pixel(shown->Width() / 2, shown->Height() / 2);
  };
  Select({1});
  PickStyle("Fade");
  // Looked at without pumping any messages: picking the style has to restart the preview within
  // the call itself.
  EXPECT_EQ(form.Preview->StyleName(), "Swap") << "the photo before comes in first";
  // The photo was saved as JPEG, which is lossy, so the 200 it was filled with may come back
  // slightly off; 8 is the room given for that.
  EXPECT_NEAR(centre().Red, 200, 8) << "the photo before is the red one";
  runUntilShown("Fade");
  EXPECT_NEAR(centre().Green, 200, 8) << "the selected photo, the green one, came in";
  const graphics::Bitmap* shown = form.Preview->Picture().Graphic();
  EXPECT_EQ(shown->Width(), form.Preview->Width()) << "fitted to the pane, centred on the background";
  // b is taller than wide, so in the pane it leaves bars at both sides, and the leftmost pixel at
  // half height is background.
  EXPECT_EQ(shown->Pixel(0, shown->Height() / 2), (graphics::Color{0, 0, 0}));
  // A moment later it plays again, from the photo before.
  FDesktop.ElapseTimers(TMakerForm::kReplayPause);
  EXPECT_EQ(form.Preview->StyleName(), "Swap") << "the preview plays again after a pause";
  runUntilShown("Fade");

  PickStyle("Random");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The style drawn is not known beforehand, so this loop cannot use runUntilShown. It waits until
  // the name is no longer that of the first step and the transition has ended.
  while (form.Preview->Busy() || form.Preview->StyleName() == "Swap") {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    FDesktop.ProcessMessages();
    FDesktop.HandOffs().WaitForCall(std::chrono::milliseconds(2));
  }
  const std::vector<std::string> styles = maker_window::StyleChoices();
  EXPECT_NE(form.Preview->StyleName(), "Random");
  // The search starts at the second entry because the first is "Random" itself, which names the
  // draw and not a transition.
  EXPECT_NE(std::find(styles.begin() + 1, styles.end(), form.Preview->StyleName()), styles.end())
      << form.Preview->StyleName();
}

}  // namespace

// --- What a person meets who has never made a screensaver -----------------------------------

class MakerWindowForPeople : public MakerWindow {
 public:
  // The cases' actions reach the fixture's helpers.
  using MakerWindow::Click;
  using MakerWindow::Select;
  using MakerWindow::Type;
  HeadlessDesktop& Desktop() { return FDesktop; }

 protected:
  TMakerForm& OpenThree() {
    TMakerForm& form = Open({Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg")});
    return form;
  }
  // What the desktop holds for the control, that is, what a user would see or could use, as
  // opposed to what the form believes about it.
  const platform::headless::Window& Shown(const platform::TControl* control) const {
    return FDesktop.WindowOf(*control);
  }
  // Read from the project, not from the list on the screen; Captions() gives the names that the
  // list shows.
  std::vector<std::string> Order() const {
    std::vector<std::string> order;
    for (const auto& photo : FForm->Project().Photos()) order.push_back(fs::path(photo.Path).filename().string());
    return order;
  }
};

// After each message about a field the focus is in that field with its text selected, so that
// what is typed next replaces it and no key reaches a button by its underlined letter (the
// "r" of a title once ran Remove).
TEST_F(MakerWindowForPeople, AfterAMessageTheFocusIsInItsFieldAndTypingChangesOnlyThat) {
  const struct {
    const char* Name;
    std::function<void(MakerWindowForPeople&, TMakerForm&)> Act;  // ends with the message up
    std::function<platform::TEdit*(TMakerForm&)> Field;
    const char* Kept;      // the field's text after the message
    const char* Expected;  // in the message
  } cases[] = {
      {"no title", [](auto& t, TMakerForm& f) { t.Click(f.BuildButton); }, [](TMakerForm& f) { return f.TitleEdit; },
       "", "title first"},
      {"a title no file name can hold",
       [](auto& t, TMakerForm& f) {
         t.Type(f.TitleEdit, "Trip: Rome?");
         t.Click(f.BuildButton);
       },
       [](TMakerForm& f) { return f.TitleEdit; }, "Trip: Rome?", "cannot hold"},
      {"a link without a target",
       [](auto& t, TMakerForm& f) {
         t.Type(f.TitleEdit, "Trip");
         t.Type(f.LinkCaptionEdit, "Our trip");
         t.Click(f.BuildButton);
       },
       [](TMakerForm& f) { return f.LinkTargetEdit; }, "", "--link-target"},
      {"a speed out of range, typed key by key (5 and 50 are valid on the way)",
       [](auto& t, TMakerForm& f) {
         t.Select({1});
         // The field ends at "500". On the way 5 and 50 are valid and are taken as they are typed,
         // so refusing 500 is not enough: the step has to go back to the 22 it had before the
         // typing began, not to 50.
         t.Type(f.StepEdit, "5");
         t.Desktop().TypeKeys("00");
         t.Click(f.ApplyToAllButton);
       },
       [](TMakerForm& f) { return f.StepEdit; }, "22", "1 to 100"},
      {"a hold that is not whole",
       [](auto& t, TMakerForm& f) {
         t.Select({1});
         t.Type(f.HoldEdit, "7");
         t.Desktop().TypeKeys(".5");
         // Tab leaves the field, and that is when "7.5" is judged. The 7 was a valid hold on the
         // way, yet the 2 from before the typing has to return.
         t.Desktop().PressKey(platform::headless::Key::Tab);
       },
       [](TMakerForm& f) { return f.HoldEdit; }, "2", "0: the photo stays for good"},
      {"a hold that is no number",
       [](auto& t, TMakerForm& f) {
         t.Select({1});
         t.Type(f.HoldEdit, "abc");
         // Going to the title is what leaves the hold field here. The message sends the focus
         // back, and the expected "2" also means that "Trip" did not end up in the hold field.
         t.Type(f.TitleEdit, "Trip");
       },
       [](TMakerForm& f) { return f.HoldEdit; }, "2", "whole number"},
      {"a JPEG quality out of range",
       [](auto& t, TMakerForm& f) {
         t.Type(f.QualityEdit, "0");
         // Saving has to check the fields as a build does; the count of dialogs below makes sure
         // that the save dialog did not open first.
         t.Click(f.SaveListButton);
       },
       [](TMakerForm& f) { return f.QualityEdit; }, "90", "1 to 100"},
      {"a fit size half typed",
       [](auto& t, TMakerForm& f) {
         t.Type(f.FitEdit, "1920x");
         t.Click(f.BuildButton);
       },
       [](TMakerForm& f) { return f.FitEdit; }, "3840x2160", "WIDTHxHEIGHT"},
  };
  for (const auto& c : cases) {
    // A new form for each case, so no title, link or half-typed number carries over. Being put
    // into FForm, it is the one the helpers act on.
    FApplication.CreateForm(FForm, maker_window::BarePrograms{In("Setup.exe"), In("Saver.scr"), "", ""},
                            std::vector<std::string>{Photo("a.jpg"), Photo("b.jpg"), Photo("c.jpg")});
    FForm->Show();
    FForm->WaitForWork();
    const std::size_t messages = Messages().size();
    const std::size_t dialogs = FDialogs.size();
    c.Act(*this, *FForm);
    ASSERT_EQ(Messages().size(), messages + 1) << c.Name;
    EXPECT_NE(Messages().back().find(c.Expected), std::string::npos) << c.Name << ": " << Messages().back();
    platform::TEdit* field = c.Field(*FForm);
    EXPECT_EQ(FDesktop.Focus(), field->Handle()) << c.Name;
    EXPECT_EQ(field->Text(), c.Kept) << c.Name << ": the last valid value is back";
    // The second photo is the one that the number cases select. In the other cases it was not
    // touched and has to hold its defaults all the same.
    EXPECT_EQ(FForm->Project().Photos()[1].Record.StepSize, 22) << c.Name << ": nothing taken on the way";
    EXPECT_EQ(FForm->Project().Photos()[1].Record.HoldSeconds, 2) << c.Name;
    // An empty field has no text to select, as with the missing title, so emptiness is accepted in
    // its place.
    EXPECT_TRUE(Shown(field).TextSelected || field->Text().empty()) << c.Name;

    // The keys go wherever the focus is, with no field named. If it were on a button or the list,
    // these letters could set off a command, which the order of the photos and the count of
    // dialogs below would show.
    FDesktop.TypeKeys("Trip: Rome?");
    EXPECT_EQ(field->Text(), "Trip: Rome?") << c.Name << ": the typing replaced the text";
    EXPECT_EQ(Order(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"})) << c.Name << ": no photo removed";
    EXPECT_EQ(FDialogs.size(), dialogs) << c.Name << ": no dialog opened";
    FForm->WaitForWork();
    FForm->Hide();
  }
}

// Remove (button or Delete) and the other changes of the list since the last save come back
// with Undo and Ctrl+Z: the photos, their order and their own settings.
TEST_F(MakerWindowForPeople, UndoBringsBackWhatRemoveAndTheOtherChangesTook) {
  TMakerForm& form = OpenThree();
  EXPECT_FALSE(form.UndoButton->Enabled()) << "nothing to undo at the start";
  Select({1});
  PickStyle("Fade");
  Type(form.StepEdit, "9");
  // Taken after b got its style and step, so the undoing below has to stop here and leave these
  // two changes in place.
  const auto before = form.Project().ListText();
  Select({0});
  // a, b, c becomes b, a, c. Removing the second, a, leaves b, c with c selected, and the Delete
  // key takes that as well. Three changes are then waiting to be undone.
  Click(form.MoveDownButton);
  Select({1});
  Click(form.RemoveButton);
  FDesktop.KeyDownOn(form.PhotoList->Handle(), platform::virtual_key::kDelete);
  EXPECT_EQ(Order(), (std::vector<std::string>{"b.jpg"}));
  EXPECT_TRUE(form.UndoButton->Enabled());

  FDesktop.SelectItems(form.PhotoList->Handle(), {0});
  // Steps back one change at a time: c returns first, then a between b and c, then a moves up to
  // the front again, which is the state of "before".
  FDesktop.PressCtrlKey('z');
  EXPECT_EQ(Order(), (std::vector<std::string>{"b.jpg", "c.jpg"}));
  Click(form.UndoButton);
  Click(form.UndoButton);
  EXPECT_EQ(form.Project().ListText(), before) << "order and each photo's settings are back";
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
  EXPECT_EQ(FDesktop.WindowOf(*form.PhotoList).Items[1], "b.jpg\nFade, 2 s") << "its settings shown under it";
  EXPECT_EQ(FDesktop.WindowOf(*form.PhotoList).HasThumbnail, (std::vector<bool>{true, true, true}));

  // Typed in an edit box, Ctrl+Z is the box's own.
  Type(form.TitleEdit, "Trip");
  Select({0});
  Click(form.RemoveButton);
  Type(form.TitleEdit, "Trip!");
  FDesktop.PressCtrlKey('z');
  // Two photos are left after a was removed. If Ctrl+Z had reached the form from the title field,
  // a would be back and there would be three.
  EXPECT_EQ(form.Project().Photos().size(), 2u);

  // A number typed key by key is one change to undo.
  Select({0});
  // a is gone, so the first photo is b with its step of 9. Typing goes through 1 to 15, and a
  // single undo has to return to 9, not to the 1 on the way.
  const int stepBefore = form.Project().Photos()[0].Record.StepSize;
  Type(form.StepEdit, "1");
  FDesktop.TypeKeys("5");
  EXPECT_EQ(form.Project().Photos()[0].Record.StepSize, 15);
  Click(form.UndoButton);
  EXPECT_EQ(form.Project().Photos()[0].Record.StepSize, stepBefore);

  FNextFiles = {In("out/trip.txt")};
  Click(form.SaveListButton);
  EXPECT_FALSE(form.UndoButton->Enabled()) << "a save is the new starting point";
}

// During a build nothing but Cancel takes input, and the build is the project as it was when
// it started.
TEST_F(MakerWindowForPeople, DuringABuildOnlyCancelTakesInputAndTheBuildIsTheSnapshot) {
  TMakerForm& form = OpenThree();
  Type(form.TitleEdit, "Garden");
  FNextFiles = {In("out/Garden-Setup.exe")};
  Click(form.BuildButton);
  ASSERT_TRUE(form.Building());
  // The controls are siblings within the list's parent, so walking its children finds them without
  // naming them, and a control added there later is covered too. Labels are left out as they take
  // no input.
  for (const platform::headless::Window* child : FDesktop.ChildrenOf(form.PhotoList->Parent()->Handle())) {
    if (child->Control == form.CancelBuildButton) {
      EXPECT_TRUE(child->Enabled);
    } else if (child->Kind != platform::headless::WindowKind::Label) {
      EXPECT_FALSE(child->Enabled) << child->Caption;
    }
  }
  // From here on each way in is tried while the build runs: mouse, Delete key, drop, typing,
  // letter keys and Ctrl+Z. The project is compared before the wait, so a change could not be
  // hidden by the build's end.
  Select({0});
  Click(form.RemoveButton);
  FDesktop.KeyDownOn(form.PhotoList->Handle(), platform::virtual_key::kDelete);
  FDesktop.DropFiles(form.Handle(), {Photo("broken.jpg")});
  Type(form.TitleEdit, "Other");
  FDesktop.TypeKeys("rrr");
  FDesktop.PressCtrlKey('z');
  EXPECT_EQ(Order(), (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
  EXPECT_EQ(form.Project().Settings().Title, "Garden");
  form.WaitForWork();
  ASSERT_TRUE(form.LastBuild()) << (Messages().empty() ? "" : Messages().back());
  EXPECT_EQ(form.LastBuild()->Pictures.size(), 3u) << "the photos as the build started";
  EXPECT_TRUE(form.RemoveButton->Enabled()) << "the inputs come back";
  // With no files in the answer, the next click still opens the save dialog and records where it
  // would start.
  FNextFiles.clear();
  Click(form.BuildButton);
  EXPECT_EQ(FDialogs.back().Options.InitialFolder, In("out")) << "the next build starts where the last one went";
}

// The up-down buttons step a number within its range.
TEST_F(MakerWindowForPeople, NumbersHaveUpDownButtonsWithTheirLimits) {
  TMakerForm& form = OpenThree();
  Select({0});
  EXPECT_EQ(Shown(form.StepEdit).SpinLow, 1);
  EXPECT_EQ(Shown(form.StepEdit).SpinHigh, 100);
  EXPECT_EQ(Shown(form.HoldEdit).SpinLow, 0);
  EXPECT_EQ(Shown(form.QualityEdit).SpinHigh, 100);
  FDesktop.Spin(form.StepEdit->Handle(), 1);
  EXPECT_EQ(form.Project().Photos()[0].Record.StepSize, 23);
  // A step far past the end stops at the limit, 23 + 500 giving 100, while a number typed out of
  // range is refused with a message.
  FDesktop.Spin(form.StepEdit->Handle(), 500);
  EXPECT_EQ(form.Project().Photos()[0].Record.StepSize, 100);
  EXPECT_EQ(form.HoldHelpLabel->Caption(), "0: stays for good");
  EXPECT_EQ(form.StepHelpLabel->Caption(), "1 slow - 100 fast");
}

// The preview shows the selected photo at once, after every change of the list, and nothing
// with nothing selected.
TEST_F(MakerWindowForPeople, ThePreviewFollowsTheListAndTheSelection) {
  TMakerForm& form = OpenThree();
  // Looks up the id at the time of the call, so the same index can mean another photo after a
  // change of the list.
  auto idOf = [&](int index) { return form.Project().Photos()[index].Id; };
  // Nothing has been selected by the test yet; the form itself starts with the first photo in the
  // preview.
  EXPECT_EQ(form.PreviewPhotoId(), idOf(0));
  Select({1});
  EXPECT_EQ(form.PreviewPhotoId(), idOf(1));
  // Kept before the removal, because afterwards idOf(1) is the id of c.
  const int removedId = idOf(1);
  Click(form.RemoveButton);
  EXPECT_EQ(form.PreviewPhotoId(), idOf(1)) << "the photo after the removed one";
  EXPECT_NE(form.PreviewPhotoId(), removedId);
  FNextFiles = {Photo("b.jpg")};
  Click(form.AddPhotosButton);
  form.WaitForWork();
  // b was removed and is added again at the end, so the list is a, c, b and the new photo has
  // index 2.
  EXPECT_EQ(form.PreviewPhotoId(), idOf(2)) << "the photo added and selected";
  Select({});
  // 0 stands for no photo.
  EXPECT_EQ(form.PreviewPhotoId(), 0);
  const graphics::Bitmap* shown = form.Preview->Picture().Graphic();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Pixel(shown->Width() / 2, shown->Height() / 2), (graphics::Color{0, 0, 0})) << "the background alone";
}

// With nothing selected the photo settings are empty and disabled, and say why.
TEST_F(MakerWindowForPeople, WithNothingSelectedThePhotoSettingsAreDisabled) {
  TMakerForm& form = OpenThree();
  Select({});
  // The list's type is written out because the controls are of different classes, and a plain
  // braced list of their pointers would have no common type to deduce.
  for (platform::TControl* control : std::initializer_list<platform::TControl*>{
           form.StyleBox, form.StepEdit, form.HoldEdit, form.ApplyToAllButton, form.RemoveButton}) {
    EXPECT_FALSE(Shown(control).Enabled);
  }
  EXPECT_EQ(form.StepEdit->Text(), "");
  EXPECT_EQ(form.StyleBox->ItemIndex(), -1);
  EXPECT_NE(form.SelectedPhotosLabel->Caption().find("Select photos"), std::string::npos);
  Select({0, 2});
  EXPECT_TRUE(Shown(form.ApplyToAllButton).Enabled);
  EXPECT_EQ(form.SelectedPhotosLabel->Caption(), "For the 2 selected photos");
  const auto& styles = form.StyleBox->Items();
  EXPECT_EQ(styles.front(), "Random");
  // The comparison takes its strings by value because it turns them to lower case before
  // comparing; the box's own items stay as they are. "Random" is kept at the top out of order, so
  // the check begins with the second item.
  EXPECT_TRUE(std::is_sorted(styles.begin() + 1, styles.end(), [](std::string a, std::string b) {
    for (auto* s : {&a, &b}) std::transform(s->begin(), s->end(), s->begin(), ::tolower);
    return a < b;
  }));
  EXPECT_GT(Shown(form.StyleBox).DroppedWidth, Shown(form.StyleBox).Bounds.Width()) << "wide enough for every name";
}

// Closing, Open list and New ask before unsaved changes are lost; No keeps everything.
TEST_F(MakerWindowForPeople, AsksBeforeUnsavedChangesAreLost) {
  TMakerForm& form = OpenThree();
  Select({0});
  Click(form.RemoveButton);
  int answer = platform::message_box::kAnswerNo;
  // The answer is captured by reference, so assigning it further down changes what later boxes
  // return without setting a new function.
  FDesktop.System().SetMessageBoxAnswer([&](const platform::headless::MessageBoxCall&) { return answer; });
  const std::size_t dialogs = FDialogs.size();
  Click(form.OpenListButton);
  EXPECT_EQ(FDialogs.size(), dialogs) << "no open dialog after No";
  Click(form.NewButton);
  FDesktop.CloseByTitleBar(form.Handle());
  EXPECT_TRUE(FDesktop.WindowOf(form).Visible);
  EXPECT_EQ(form.Project().Photos().size(), 2u);
  // One question each for Open list, New and closing, and nothing besides. The removal itself must
  // not ask.
  ASSERT_EQ(Messages().size(), 3u);
  EXPECT_NE(Messages().back().find("not saved"), std::string::npos);
  answer = platform::message_box::kAnswerYes;
  Click(form.NewButton);
  EXPECT_TRUE(form.Project().Photos().empty());
  EXPECT_FALSE(form.Unsaved());
}

// A photo gone or changed since it was added is marked in the list before the save dialog,
// with what to do.
TEST_F(MakerWindowForPeople, AMissingPhotoIsMarkedBeforeTheSaveDialog) {
  TMakerForm& form = OpenThree();
  Type(form.TitleEdit, "Garden");
  fs::remove(Photo("b.jpg"));
  // Another size and another blue than the photo that was added, so the file differs from it in
  // more than its time.
  SaveJpeg(Photo("c.jpg"), maker_test::Filled(80, 60, {0, 0, 90}));
  const std::size_t dialogs = FDialogs.size();
  Click(form.BuildButton);
  EXPECT_EQ(FDialogs.size(), dialogs) << "no save dialog";
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages().back().find("b.jpg (missing)"), std::string::npos) << Messages().back();
  EXPECT_NE(Messages().back().find("Put a missing photo back"), std::string::npos);
  EXPECT_EQ(Messages().back().find(In("photos")), std::string::npos) << "the name, not the path";
  // "missing: b.jpg" is 14 characters long; whatever the item shows after that is not compared.
  EXPECT_EQ(FDesktop.WindowOf(*form.PhotoList).Items[1].substr(0, 14), "missing: b.jpg");
  EXPECT_EQ(FDesktop.WindowOf(*form.PhotoList).HasThumbnail, (std::vector<bool>{true, false, false}));
  EXPECT_NE(Messages().back().find("c.jpg (changed)"), std::string::npos) << Messages().back();
  EXPECT_EQ(FDesktop.Focus(), form.PhotoList->Handle());

  // Put back, the missing photo is in again; the changed one is built as it is now.
  SaveJpeg(Photo("b.jpg"), maker_test::Filled(30, 40, {0, 200, 0}));
  const std::size_t messages = Messages().size();
  // The changed c.jpg was named once and must not stop the build a second time, so this click has
  // to reach the save dialog without a new message. FNextFiles is empty in this test, so the
  // dialog is answered with no file.
  Click(form.BuildButton);
  EXPECT_EQ(Messages().size(), messages) << Messages().back();
  EXPECT_EQ(FDialogs.size(), dialogs + 1) << "the save dialog";
}

// A box for every choice row of the option table, each written and read through its row.
TEST_F(MakerWindowForPeople, EveryChoiceOfTheOptionTableHasABox) {
  TMakerForm& form = OpenThree();
  std::size_t rows = 0;
  // Counted from the table itself, so a choice added there without a box in the window fails the
  // test. Options without a Choice have a null pointer and count as nothing.
  for (const maker::MakerOption& option : maker::MakerOptions()) rows += option.Choice ? 1 : 0;
  ASSERT_EQ(form.ChoiceSettings().size(), rows);
  ASSERT_GE(rows, 2u) << "monitors and order at the least";
  for (const maker_window::ChoiceSetting& setting : form.ChoiceSettings()) {
    const auto& choices = setting.Option->Choice->Choices;
    ASSERT_EQ(setting.Box->Items().size(), choices.size()) << setting.Option->Name;
    EXPECT_FALSE(setting.Explanation->Caption().empty());
    // The last choice is picked and then looked for among the options that the project would save,
    // which takes it through the box, the project and the option's words.
    FDesktop.PickItem(setting.Box->Handle(), static_cast<int>(choices.size()) - 1);
    const auto saved = form.Project().SettingOptions();
    const auto words = std::find_if(saved.begin(), saved.end(),
                                    [&](const std::vector<std::string>& w) { return w.front() == setting.Option->Name; });
    ASSERT_NE(words, saved.end()) << setting.Option->Name;
    EXPECT_EQ(words->back(), choices.back().Word) << setting.Option->Name;
  }
}

// The window has a smallest size at which no control overlaps another or leaves the window,
// at 100% and 150% scale.
TEST_F(MakerWindowForPeople, AtItsSmallestSizeNothingOverlaps) {
  for (const int dpi : {96, 144}) {
    FDesktop.SetDpi(dpi);
    TMakerForm* form = nullptr;
    FApplication.CreateForm(form, maker_window::BarePrograms{}, std::vector<std::string>{Photo("a.jpg")});
    form->Show();
    form->WaitForWork();
    // The smallest size is given in 100% units, so it is scaled to pixels first: 600 units would
    // be 900 pixels at 144 DPI.
    form->SetBounds(form->Left(), form->Top(), form->Scale(form->MinClientWidth()), form->Scale(form->MinClientHeight()));
    const platform::WindowHandle area = form->PhotoList->Parent()->Handle();
    const graphics::Rect whole = FDesktop.WindowOf(area).Bounds;
    std::vector<const platform::headless::Window*> shown;
    for (const platform::headless::Window* child : FDesktop.ChildrenOf(area)) {
      // A hidden control may share its place with others, as the progress bar can outside a build,
      // so just the visible ones are compared.
      if (child->Visible) shown.push_back(child);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const graphics::Rect& r = shown[i]->Bounds;
      // A child's bounds count from its parent's corner, so they are held against 0 and the
      // parent's width and height, not against its position.
      EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= whole.Width() && r.Bottom <= whole.Height())
          << dpi << " DPI: " << shown[i]->Caption << " leaves the window";
      if (shown[i]->Kind == platform::headless::WindowKind::Label) {
        // Measured at the desktop's fixed metric, a little wider than the system's font.
        EXPECT_LE(FDesktop.MeasureText(shown[i]->Caption, shown[i]->Font).Width, r.Width())
            << dpi << " DPI: \"" << shown[i]->Caption << "\" is cut off";
      }
      // Starting after i compares each pair once and no control with itself.
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const graphics::Rect& s = shown[j]->Bounds;
        // Apart means that one ends where the other begins or earlier, in at least one direction.
        // Touching is allowed: a control from 0 to 92 and one from 92 on do not overlap.
        const bool apart = r.Right <= s.Left || s.Right <= r.Left || r.Bottom <= s.Top || s.Bottom <= r.Top;
        EXPECT_TRUE(apart) << dpi << " DPI: \"" << shown[i]->Caption << "\" overlaps \"" << shown[j]->Caption << "\"";
      }
    }
    form->WaitForWork();
    form->Hide();
  }
}

// A caption typed for the selected photo is its own: kept in the project (one step of Undo),
// shown in the preview as the show draws it once the photo holds, and read back from the list.
TEST_F(MakerWindowForPeople, ATypedCaptionIsThePhotosOwnAndShowsInThePreview) {
  TMakerForm& form = OpenThree();
  PickChoice("--motion", "still");
  PickChoice("--captions", "caption");
  Select({1});  // b, the green one: no red under the caption
  WaitForPreviewHold();
  EXPECT_LT(BrightestRedLowerLeft(), 60) << "no caption: the photo says nothing of itself";
  EXPECT_EQ(form.CaptionHelpLabel->Caption(), "empty: none, the photo has none");

  Type(form.CaptionEdit, "  Rome at dusk ");
  EXPECT_EQ(form.Project().Photos()[1].Record.Caption, "Rome at dusk") << "trimmed";
  EXPECT_EQ(form.Project().Photos()[0].Record.Caption, "") << "the other photos keep theirs";
  // Painted at once, without waiting for another transition: typing a caption has to change the
  // held photo in place.
  EXPECT_GT(BrightestRedLowerLeft(), 200) << "the light text on its band, lower left";
  PickChoice("--captions", "date");
  WaitForPreviewHold();
  EXPECT_LT(BrightestRedLowerLeft(), 60) << "the date alone, and the photo has none";

  // One click has to take the whole caption back, although it was typed letter by letter and the
  // choice of captions was changed after it.
  Click(form.UndoButton);
  EXPECT_EQ(form.Project().Photos()[1].Record.Caption, "") << "the typing was one step";
  Select({1});
  Type(form.CaptionEdit, "Rome at dusk");
  Select({0, 2});
  // Two photos get the text together, the first and the third, while b keeps its own. The button
  // that follows works on these two and must not copy "Holiday" to b.
  Type(form.CaptionEdit, "Holiday");
  Click(form.ApplyToAllButton);
  EXPECT_EQ(form.Project().Photos()[1].Record.Caption, "Rome at dusk") << "Apply to all leaves captions alone";

  const maker_window::MakerProject back =
      maker_window::MakerProject::FromListText(form.Project().ListText(), "list.txt", In("photos"));
  std::vector<std::string> captions;
  for (const auto& photo : back.Photos()) captions.push_back(photo.Record.Caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Holiday", "Rome at dusk", "Holiday"}));
  Type(form.TitleEdit, "Rome");
  EXPECT_EQ(form.Project().BuildRequestFor("out.exe", {}).PhotoRecords[1].Caption, "Rome at dusk");
}

// Songs come in through Add music with their lengths; a song that cannot be played is named
// with the reason over the window and nothing is added; Remove song and Undo; the volume is a
// number field like the others.
TEST_F(MakerWindowForPeople, SongsAreAddedWithTheirLengthsAndADamagedOneIsRefused) {
  TMakerForm& form = OpenThree();
  using test_support::SongPath;
  EXPECT_FALSE(Shown(form.RemoveSongButton).Enabled) << "no song to remove";
  FNextFiles = {SongPath("tone-440-3s.ogg"), SongPath("tone-880-short.ogg")};
  Click(form.AddMusicButton);
  EXPECT_EQ(form.SongBox->Items(), (std::vector<std::string>{"1. tone-440-3s.ogg  0:03", "2. tone-880-short.ogg  0:01"}));
  EXPECT_EQ(form.SongBox->ItemIndex(), 1) << "the last song added is the one shown";
  EXPECT_EQ(form.MusicLabel->Caption(), "Music: 2 songs, 0:04, in turn, looping");
  EXPECT_TRUE(FDialogs.back().Options.MultiSelect);

  const std::size_t messages = Messages().size();
  // The good song comes first, so adding the files one by one would already have taken it in when
  // the damaged one fails. Two songs afterwards mean that the files are checked before any is
  // added.
  FNextFiles = {SongPath("tone-880-short.ogg"), SongPath("damaged/damaged-setup.ogg")};
  Click(form.AddMusicButton);
  ASSERT_EQ(Messages().size(), messages + 1);
  const auto& box = FDesktop.System().MessageBoxes().back();
  EXPECT_EQ(box.Owner, form.Handle()) << "over the window, which centres it";
  EXPECT_NE(box.Text.find("No music was added"), std::string::npos) << box.Text;
  EXPECT_NE(box.Text.find("the song damaged-setup.ogg cannot be read: "), std::string::npos)
      << "the name, not the path, and the reason: " << box.Text;
  EXPECT_EQ(form.Project().Songs().size(), 2u) << "not even the good one";

  // The box was showing the second song, so the first is picked to make sure that the one shown is
  // removed, not the last. The song left over is then numbered 1.
  FDesktop.PickItem(form.SongBox->Handle(), 0);
  Click(form.RemoveSongButton);
  ASSERT_EQ(form.Project().Songs().size(), 1u);
  EXPECT_EQ(fs::path(form.Project().Songs()[0].Path).filename(), "tone-880-short.ogg");
  EXPECT_EQ(form.SongBox->Items(), std::vector<std::string>{"1. tone-880-short.ogg  0:01"});
  Click(form.UndoButton);
  EXPECT_EQ(form.Project().Songs().size(), 2u);
  EXPECT_EQ(form.SongBox->Items().front(), "1. tone-440-3s.ogg  0:03");

  EXPECT_EQ(Shown(form.VolumeEdit).SpinLow, 0);
  EXPECT_EQ(Shown(form.VolumeEdit).SpinHigh, 100);
  Type(form.VolumeEdit, "150");
  FDesktop.PressKey(platform::headless::Key::Tab);
  EXPECT_NE(Messages().back().find("The volume is a whole number from 0 to 100"), std::string::npos) << Messages().back();
  // 150 is refused rather than kept, and the volume is still the 100 it started with.
  EXPECT_EQ(form.Project().Settings().Volume, 100);
  Type(form.VolumeEdit, "35");
  EXPECT_EQ(form.Project().Settings().Volume, 35);

  // Saved in the list and read back with their lengths; built in their order.
  const maker_window::MakerProject back =
      maker_window::MakerProject::FromListText(form.Project().ListText(), "list.txt", In("photos"));
  // Compares whole song entries, so a list that kept the files but lost their lengths would fail.
  EXPECT_EQ(back.Songs(), form.Project().Songs());
  EXPECT_EQ(back.Settings().Volume, 35);
  Type(form.TitleEdit, "Tones");
  const maker::BuildRequest request = form.Project().BuildRequestFor("out.exe", {});
  EXPECT_EQ(request.Songs, (std::vector<std::string>{SongPath("tone-440-3s.ogg"), SongPath("tone-880-short.ogg")}));
}

// The preview moves the photo while it holds as the show will, following the Motion choice.
TEST_F(MakerWindowForPeople, ThePreviewMovesThePhotoAsTheMotionChoiceSays) {
  // A pattern of light and dark squares of 8 pixels, so that even a small movement changes many
  // pixels. A photo of one colour, like the fixture's, would look the same however it moved.
  graphics::Bitmap stripes(320, 240);
  for (int y = 0; y < stripes.Height(); ++y)
    for (int x = 0; x < stripes.Width(); ++x)
      stripes.SetPixel(x, y, ((x / 8 + y / 8) % 2) ? graphics::Color{250, 250, 250} : graphics::Color{20, 20, 120});
  SaveJpeg(Photo("stripes.jpg"), stripes);
  TMakerForm& form = Open({Photo("stripes.jpg")});
  // The photo has to hold for longer than the one second measured below, or the next transition
  // would be counted as movement.
  Type(form.HoldEdit, "4");
  auto framesApart = [&](std::uint32_t milliseconds) {
    WaitForPreviewHold();
    // A copy, because the second painting goes into the same buffer, and the comparison would
    // otherwise be of that buffer with itself.
    const graphics::Bitmap before = PreviewPainted().Clone();
    FDesktop.ElapseTimers(milliseconds);
    const graphics::Bitmap& after = PreviewPainted();
    int differing = 0;
    for (int y = 0; y < after.Height(); ++y)
      for (int x = 0; x < after.Width(); ++x) differing += !(after.Pixel(x, y) == before.Pixel(x, y));
    // More than a tenth of the pixels have to differ, which is over 6000 in a preview of 300 by
    // 200, so a few stray differences do not count as motion.
    return differing > after.Width() * after.Height() / 10;
  };
  PickChoice("--motion", "lively");
  EXPECT_TRUE(form.Preview->OnDrawHeld) << "the motion draws the held photo";
  EXPECT_TRUE(framesApart(1000)) << "moving while it holds";
  PickChoice("--motion", "still");
  // Choosing "still" has to take the drawing function away again, not just leave it standing at
  // one position.
  EXPECT_FALSE(form.Preview->OnDrawHeld);
  EXPECT_FALSE(framesApart(1000)) << "still";
}

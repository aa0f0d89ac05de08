// Where a start of the show begins: at the first picture, after the picture the previous start
// showed last, or on in a shuffled deck. Each start is a machine of its own; only the value the
// show keeps in the registry goes from one start to the next.

#include "screensaver/show/show_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/system_values.h"
#include "screensaver/show/kept_order.h"
#include "screensaver/forms/preview_window.h"
#include "screensaver/forms/show_window.h"
#include "tests/screensaver/windows_fixture.h"

namespace {

using namespace windows_test;
using platform::headless::RegistryValue;
namespace registry = platform::registry;

constexpr char kTitle[] = "Garden";

std::vector<std::string> SettingsWithOrder(const std::string& order) {
  std::vector<std::string> settings = Settings();
  settings.push_back("0");  // Monitors
  if (!order.empty()) settings.push_back(order);
  return settings;
}

struct Start {
  std::vector<int> Shown;  // the pictures, in the order they came in
  int FirstStyle = -1;
  std::optional<RegistryValue> Kept;  // what the start left in the registry
};

// One start of the show with pictures 0 .. count-1 (named a.bmp, b.bmp, ... after names,
// which default to the first letters), kept: the registry value before it.
Start RunShow(const std::string& order, int count, const std::optional<RegistryValue>& kept, int showings,
              const std::string& nameSuffix = "") {
  Machine machine;
  // Each start at another time of day, which seeds the shuffle.
  static std::uint16_t startCount = 0;
  machine.System().SetSystemTime({9, static_cast<std::uint16_t>(++startCount % 60), 0, 0});
  if (kept) machine.System().SetRegistryValue(registry::kCurrentUser, screensaver::kKeptOrderKey, kTitle, *kept);
  machine.CarrySettings(SettingsWithOrder(order));
  machine.CarryRecords(std::vector<Record>(static_cast<std::size_t>(count), Record{"100", "1", "Slide in from top"}));
  for (int k = 0; k < count; ++k) {
    machine.CarryBitmap(std::string(1, static_cast<char>('a' + k)) + nameSuffix + ".bmp",
                        Filled(kPictureWidth + k, kPictureHeight, {40, 80, 120}));
  }
  machine.WriteFileList();

  platform::TApplication application{machine.Desktop};
  screensaver::TSaver* saver = nullptr;
  application.Initialize();
  application.CreateForm(saver);
  saver->ShowView->SetThreaded(false);
  application.Run();

  Start start;
  start.FirstStyle = saver->ShowView->Style();
  for (int i = 0; i < showings; ++i) {
    if (i > 0) machine.Desktop.ElapseTimers(1000);
    start.Shown.push_back(saver->ShowView->Picture().Width() - kPictureWidth);
  }
  machine.Desktop.KeyUp(platform::virtual_key::kSpace);
  EXPECT_TRUE(application.Terminated());
  if (const RegistryValue* value =
          machine.System().RegistryValueAt(registry::kCurrentUser, screensaver::kKeptOrderKey, kTitle)) {
    start.Kept = *value;
  }
  return start;
}

RegistryValue Text(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return {registry::kString, bytes, registry::kSuccess};
}

TEST(ShowOrder, EachStartBeginsWhereTheSettingsAndTheKeptValueSay) {
  // A start in each row; "previous" takes what the row before left in the registry.
  const std::optional<RegistryValue> previous = RegistryValue{0xFFFF, {}, 0};
  const struct {
    const char* Name;
    std::string Order;  // line 13; empty: missing
    int Pictures;
    std::optional<RegistryValue> Kept;
    std::string Suffix;  // another file list where the names differ
    std::vector<int> Shown;
  } starts[] = {
      {"continue, nothing kept yet", "1", 3, std::nullopt, "", {0, 1}},
      {"continue goes on after the last picture shown", "1", 3, previous, "", {2, 0}},
      {"and again, across the end of the list", "1", 3, previous, "", {1, 2, 0, 1}},
      {"another file list starts afresh", "1", 3, previous, "-new", {0}},
      {"more pictures start afresh", "1", 4, previous, "", {0, 1}},
      {"first always begins at the first picture", "0", 4, previous, "", {0, 1}},
      {"a missing line 13 is first", "", 4, previous, "", {0}},
      {"a damaged value starts at the first", "1", 3, Text("order 1 zz 3 1"), "", {0}},
      {"a value of another kind starts at the first", "1", 3,
       RegistryValue{registry::kDword, {1, 0, 0, 0}, registry::kSuccess}, "", {0}},
      {"a place beyond the pictures starts at the first", "1", 3, Text("order 1 0 3 7"), "", {0}},
      {"an unknown order reads as first", "7", 3, previous, "", {0, 1}},
  };
  std::optional<RegistryValue> left;
  for (const auto& row : starts) {
    SCOPED_TRACE(row.Name);
    const bool fromPrevious = row.Kept && row.Kept->Type == 0xFFFF;
    const Start start = RunShow(row.Order, row.Pictures, fromPrevious ? left : row.Kept,
                                static_cast<int>(row.Shown.size()), row.Suffix);
    EXPECT_EQ(start.Shown, row.Shown);
    EXPECT_EQ(start.FirstStyle, 0) << "the first picture of every start comes in with Swap";
    left = start.Kept;
  }
}

TEST(ShowOrder, FirstKeepsNothingInTheRegistry) {
  EXPECT_FALSE(RunShow("0", 3, std::nullopt, 2).Kept.has_value());
  EXPECT_FALSE(RunShow("", 3, std::nullopt, 2).Kept.has_value());
}

// Shuffled: every picture once in each deck, never the same picture twice in a row, and the
// deck goes on from one start to the next.
TEST(ShowOrder, ShuffleShowsEveryPictureOncePerDeckAcrossStarts) {
  constexpr int kPictures = 5;
  std::vector<int> shown;
  std::optional<RegistryValue> kept;
  for (const int showings : {3, 4, 1, 7, 5}) {  // 20 pictures: four decks
    const Start start = RunShow("2", kPictures, kept, showings);
    shown.insert(shown.end(), start.Shown.begin(), start.Shown.end());
    kept = start.Kept;
  }
  ASSERT_EQ(shown.size(), 20u);
  std::vector<int> all(kPictures);
  std::iota(all.begin(), all.end(), 0);
  for (std::size_t deck = 0; deck < shown.size(); deck += kPictures) {
    std::vector<int> pictures(shown.begin() + static_cast<long>(deck),
                              shown.begin() + static_cast<long>(deck) + kPictures);
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, all) << "deck " << deck / kPictures;
  }
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_NE(shown[i], shown[i - 1]) << "at " << i;
  EXPECT_NE(std::vector<int>(shown.begin(), shown.begin() + kPictures),
            std::vector<int>(shown.begin() + kPictures, shown.begin() + 2 * kPictures))
      << "a new deck is drawn anew";
}

TEST(ShowOrder, ADeckOfOnePictureShowsItAgainAndAgain) {
  screensaver::ShowOrder order(screensaver::OrderChoice::Shuffle, 1, 0, std::nullopt, [](std::int32_t) { return 0; });
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(order.Current(), 0);
    EXPECT_EQ(order.Next(), 0);
    order.Advance();
  }
}

TEST(ShowOrder, ThePreviewStartsAtTheFirstPictureAndKeepsNoPlace) {
  Machine machine;
  const platform::WindowHandle host = machine.Desktop.AddForeignWindow("HostClass", "Display Properties", 152, 112);
  machine.System().SetCommandLine("\"C:\\WINDOWS\\Saver.scr\" /p " + std::to_string(host));
  const RegistryValue kept = Text("order 1 0 2 0");
  machine.System().SetRegistryValue(registry::kCurrentUser, screensaver::kKeptOrderKey, kTitle, kept);
  machine.CarrySettings(SettingsWithOrder("1"));
  machine.CarryRecords({{"100", "1", "Swap"}, {"100", "1", "Swap"}});
  machine.CarryPictures(2);
  machine.WriteFileList();
  platform::TApplication application{machine.Desktop};
  screensaver::TPreview* preview = nullptr;
  application.Initialize();
  application.CreateForm(preview);
  preview->ShowView->SetThreaded(false);
  application.Run();
  EXPECT_EQ(preview->ShowView->Picture().Width() - kPictureWidth, 0);
  machine.Desktop.ElapseTimers(1000);
  EXPECT_EQ(preview->ShowView->Picture().Width() - kPictureWidth, 1);
  const RegistryValue* after =
      machine.System().RegistryValueAt(registry::kCurrentUser, screensaver::kKeptOrderKey, kTitle);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Data, kept.Data) << "the preview leaves the kept place alone";
}

}  // namespace

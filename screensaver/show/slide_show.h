#pragma once
// The slide show that the full-screen show and the preview both run: the pictures of the file
// list one after another, each brought in by a transition of the view and held by the timer
// for its record's HoldSeconds, wrapping to the first picture after the last. While a picture
// comes in and holds, the next one is decoded on a worker thread (picture_prefetch.h), and a
// picture much larger than the view stretches it to is decoded smaller.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/operating_system.h"
#include "platform/timer.h"
#include "screensaver/background_unpacking.h"
#include "screensaver/show/hold_pause.h"
#include "screensaver/show/monitor_views.h"
#include "screensaver/show/picture_prefetch.h"
#include "screensaver/show/portrait_turns.h"
#include "screensaver/show/recent_turns.h"
#include "screensaver/show/settings.h"
#include "screensaver/show/show_order.h"
#include "transition/view/held_motion.h"
#include "transition/view/transition_view.h"

namespace screensaver {

class SlideShow {
 public:
  // The view and the timer belong to the window that runs the show, and outlive it.
  SlideShow(platform::OperatingSystem& system, transition::TTransitionView& view, platform::TTimer& timer);
  SlideShow(const SlideShow&) = delete;
  SlideShow& operator=(const SlideShow&) = delete;

  const ShowLists& Lists() const { return FLists; }
  // The settings file's lines: empty until the file list named one.
  const platform::TStringList& DatList() const { return FLists.DatList; }
  // The picture now shown, also the number of its record.
  std::int32_t PicIndex() const { return FPicIndex; }

  // Loads the list of unpacked files and deletes the list file at once: from then on the list
  // is only in memory. Raises the file-open error when there is no list file. The pictures of
  // a start that writes them on a worker (background_unpacking.h) are the show's from then on:
  // each is waited for before it is read, and the close stops the writing.
  void LoadFileList(const std::string& tempPrefix);
  // Sorts the listed files into the two settings files and the pictures.
  void SortFileList() { SortListedFiles(FLists); }

  // The order the pictures come in; without one, every start begins at the first picture and
  // goes on in file-list order. Set before Start.
  void SetOrder(std::unique_ptr<ShowOrder> order) { FOrder = std::move(order); }
  // The views on the other monitors, whose largest size the pictures are decoded for.
  // A framed show makes the picture for each of their sizes.
  void SetMonitorViews(MonitorViews* views) { FMonitorViews = views; }
  // The size the view takes once its window is shown: a picture framed before it has its size
  // (the first may come up before the window has it) is made for this one.
  void SetComingViewSize(int width, int height) {
    FComingWidth = width;
    FComingHeight = height;
  }
  // The motion of the pictures while they hold; none shows them still.
  void SetMotion(transition::HeldMotion* motion) { FMotion = motion; }
  // Runs each time a picture has been chosen to come in, with the order standing at it.
  std::function<void(const ShowOrder&)> OnPictureChosen;
  // Runs when writing the carried pictures failed: the window closes, and the program reports
  // the error once it has.
  std::function<void()> OnUnpackingFailed;

  // Brings in the order's first picture with its record's step and hold time, and always with
  // the style "Swap", whatever its record says. Where the settings ask for it and the view fits
  // its pictures into it, each picture is made to the view's size first (framed_picture.h):
  // two portraits side by side, and the bands beside a photo blurred.
  void Start();
  // A transition has completed: the picture stays for the hold time last set, while the next
  // one is decoded (from the transition's start on; anew if the view's size has changed since).
  void HoldPicture();
  // The hold is over: the next picture comes in as its record says. A missing record or
  // picture, or a bad number, raises its error with the timer stopped, so the show stays on
  // the picture it shows.
  void ShowNextPicture();

  // Steering by keys: the picture shown before the current one, or the next one at once, comes
  // in with a short transition, cutting short one under way; the order (and the place it keeps)
  // stands at the picture shown.
  void ShowPreviousPicture();
  void SkipToNextPicture();
  // The hold stops where it stands, and on resume runs the time that was left. A transition
  // under way still ends; a picture brought in while paused stays.
  void SetPaused(bool paused);
  bool Paused() const { return FHold.Paused(); }
  // What is left of the current picture's hold while it counts down.
  std::optional<std::uint32_t> HoldLeft() const { return FHold.MillisecondsLeft(); }

  // Seeds the process's random generator from the time of day.
  void ReseedRandomGenerator();

  // Deletes every file the list names, ignoring failures. The writing of the carried pictures
  // is stopped, and a decode still running is waited for, first: either may hold a file open,
  // and an open file cannot be deleted on Windows.
  void DeleteUnpackedFiles();

 private:
  // The view's step and the timer's interval from the record of picture record.
  void TakeRecordSettings(int record);
  void ChooseStyle(int record);
  // Brings in the order's current picture by steering.
  void ShowSteeredPicture();
  // Loads the current picture into the view and starts its transition.
  void ShowCurrentPicture();
  // Starts decoding the picture after the current one, for the view's size now, unless that
  // decode is under way already or the hold lasts for good.
  void PrefetchNextPicture();
  // Whether the picture at path is on disk; if not, it is written next.
  bool IsWrittenElsePrioritised(const std::string& path);
  // The turn of the picture places after the order's current one: its file, the size it is
  // shown at, and for a framed show the framing and its partner's candidates (their records
  // in candidates).
  PicturePrefetch::Request TurnRequest(std::size_t places, std::vector<std::int32_t>& candidates);
  // Whether the settings and the view's stretching ask for framed pictures, and the framing for
  // the view's size now (none where pictures are not framed, or the view has no size yet).
  bool FramesPictures() const;
  std::optional<Framing> FramingNow() const;
  // The framings of the other monitors whose views' sizes differ from the show's view's.
  std::vector<Framing> OtherFramings(const Framing& own) const;
  // Reads the settings of the framing and, for a show that pairs, the dates taken.
  void TakeFramingSettings();
  // A partner joined the current picture: the pair holds for the longer of their holds.
  void HoldForTheLonger(std::int32_t partner);
  // How the view will show its picture: stretched into its client area, filling it or fitted,
  // or at the picture's own size (no target).
  PicturePrefetch::ShownAt ShownAt() const;
  // False until the window has given the view its size.
  bool ViewHasItsSize() const;

  platform::OperatingSystem& FSystem;
  transition::TTransitionView& FView;
  platform::TTimer& FTimer;
  // Lets everyone who waits for the chosen picture know.
  void PictureChosen();
  // False, after telling the window, when the carried pictures could not all be written.
  bool UnpackingWentWell();

  HoldPause FHold;
  ShowLists FLists;
  std::int32_t FPicIndex = 0;
  std::unique_ptr<ShowOrder> FOrder;
  MonitorViews* FMonitorViews = nullptr;
  transition::HeldMotion* FMotion = nullptr;
  bool FFillBlurs = false;
  int FComingWidth = 0;
  int FComingHeight = 0;
  // Only for a show that pairs portraits.
  std::optional<PortraitTurns> FPortraitTurns;
  // The writing of the carried pictures, while the start still has some to write; none when
  // they were all on disk before the window.
  BackgroundUnpacking* FUnpacking = nullptr;
  // Last, so that a decode still running is waited for before anything else goes.
  PicturePrefetch FPrefetch;
  RecentTurns FRecentTurns;
};

}  // namespace screensaver

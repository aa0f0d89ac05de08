/*
 * Keeps the windows of custom controls in memory and drives their painting, input and timers
 * without a screen. A peer writes a control's changes into its ControlWindow record and marks
 * areas. Marked areas wait there until Update or PaintMarkedWindows dispatches WMPaint, and
 * PaintMarkedArea then takes the area and lets the control draw into the record's bitmap. Timers
 * do not run on clock readings directly but on a 64-bit timeline that only moves forward, fed from
 * the 32-bit tick count. Handlers may create or destroy windows and timers while they run, so the
 * loops here hold handles or ids across a call and look the record up again.
 */
#include "platform/headless/control_windows.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "graphics/canvas.h"
#include "platform/application.h"

namespace platform::headless {
namespace {

using graphics::Bitmap;
using graphics::Rect;
using graphics::Region;

// Draws into a window's screen through the area being painted.
class ScreenCanvas : public TControlCanvas {
 public:
  // Drawing is cut to the exact region, while ClipRect reports only its bounding box, so for an
  // L-shaped area a control may draw in the missing corner without effect.
  ScreenCanvas(Bitmap& screen, const Region& clip) : FCanvas(screen), FBounds(clip.Bounds()) { FCanvas.ClipTo(clip); }
  void Draw(int x, int y, const Bitmap& bitmap) override { FCanvas.Draw(x, y, bitmap); }
  Rect ClipRect() const override { return FBounds; }

 private:
  graphics::Canvas FCanvas;
  Rect FBounds;
};

struct SystemColorRow {
  int Index;
  graphics::Color color;
};

// The system colours of the classic scheme.
constexpr SystemColorRow kSystemColors[] = {
    {5, {255, 255, 255}},   // window
    {8, {0, 0, 0}},         // window text
    {15, {192, 192, 192}},  // button face
};

}  // namespace

// The peer holds references to the backend and to the record, so both must outlive it. Setters
// with an empty body concern things the record does not keep.
class HeadlessControlPeer : public CustomControlPeer {
 public:
  HeadlessControlPeer(HeadlessControlBackend& backend, ControlWindow& window) : FBackend(backend), FWindow(window) {}
  ~HeadlessControlPeer() override {
    // Erasing the record frees it, so FWindow must not be used after this line.
    std::erase_if(FBackend.FWindows, [this](const auto& window) { return window.get() == &FWindow; });
  }

  WindowHandle Handle() const override { return FWindow.Handle; }
  void SetCaption(const std::string&) override {}
  void SetFont(const TFont&) override {}
  void SetFocus() override {}
  void SetColor(const TColor&) override {}
  void SetCursor(TCursor cursor) override { FWindow.Cursor = cursor; }
  void Repaint() override {
    InvalidateRect(nullptr, true);
    Update();
  }

  void SetVisible(bool visible) override {
    // Only the change from hidden to visible marks the client area; showing a window that is
    // already visible causes no new paint.
    if (visible && !FWindow.Visible) InvalidateRect(nullptr, true);
    FWindow.Visible = visible;
  }

  // A window keeps what it showed where it still lies; the part it gains is marked. The
  // control then hears of its new size.
  void SetBounds(const Rect& bounds) override {
    const Rect old = FWindow.Bounds;
    FWindow.Bounds = bounds;
    // A pure move ends here: the pixels stay valid and the control gets no WMSize.
    if (bounds.Width() == old.Width() && bounds.Height() == old.Height()) return;
    // A bitmap cannot have a negative size, so a negative width or height counts as 0.
    Bitmap screen(std::max(bounds.Width(), 0), std::max(bounds.Height(), 0));
    graphics::Canvas(screen).Draw(0, 0, FWindow.Screen);
    FWindow.Screen = std::move(screen);
    const Region client = Region::Rectangle({0, 0, bounds.Width(), bounds.Height()});
    // Growing from 100x50 to 120x50 marks the strip from x = 100 to 120. Shrinking to 80x50 adds
    // nothing, and cuts off what was marked beyond x = 80.
    FWindow.Marked = FWindow.Marked.Intersected(client).United(
        client.Xored(client.Intersected(Region::Rectangle({0, 0, old.Width(), old.Height()}))));
    TCustomControl& control = *FWindow.Control;
    // The record is complete before this call, so a WMSize handler that invalidates or paints
    // already works with the new size.
    control.Application().Dispatch([&control] { control.WMSize(); });
  }

  void InvalidateRect(const Rect* rect, bool erase) override {
    const Rect client{0, 0, FWindow.Bounds.Width(), FWindow.Bounds.Height()};
    // A null rect stands for the whole client area. A rect that lies outside it marks nothing and
    // leaves the erase flag as it was.
    const Rect marked = rect ? rect->Intersected(client) : client;
    if (marked.IsEmpty()) return;
    FWindow.Marked.Unite(Region::Rectangle(marked));
    // One request to erase holds for everything marked until the next paint, even if later
    // requests do not ask for it.
    FWindow.EraseMarked = FWindow.EraseMarked || erase;
  }

  void Update() override {
    // A hidden window keeps its marked area, so it can still be painted once it is shown.
    if (FWindow.Marked.IsEmpty() || !HeadlessControlBackend::Shown(FWindow)) return;
    TCustomControl& control = *FWindow.Control;
    control.Application().Dispatch([&control] { control.WMPaint(); });
  }

  void PaintMarkedArea(const std::function<void(TControlCanvas&)>& paint) override {
    // The area is taken out before any drawing, so that an InvalidateRect made during the paint is
    // kept for the next one instead of being wiped at the end.
    const Region area = std::move(FWindow.Marked);
    FWindow.Marked = Region();
    ++FWindow.Paints;
    if (area.IsEmpty()) return;
    if (FWindow.EraseMarked) {
      // Cleared before the control is asked, so that an erase requested from inside WMEraseBkgnd
      // stays pending.
      FWindow.EraseMarked = false;
      // True means the control took care of its background; otherwise the marked part alone is
      // filled with its colour, as the clip limits the fill.
      if (!FWindow.Control->WMEraseBkgnd()) {
        graphics::Canvas erased(FWindow.Screen);
        erased.ClipTo(area);
        erased.Fill({0, 0, FWindow.Screen.Width(), FWindow.Screen.Height()}, FWindow.Control->ColorValue());
      }
    }
    ScreenCanvas canvas(FWindow.Screen, area);
    paint(canvas);
  }

 private:
  HeadlessControlBackend& FBackend;
  ControlWindow& FWindow;
};

// Starting from the clock's present reading makes the timeline begin at 0. FClock is declared
// before FLastTick, so it is ready to be read here.
HeadlessControlBackend::HeadlessControlBackend() : FLastTick(FClock.GetTickCount()) {}

HeadlessControlBackend::~HeadlessControlBackend() = default;

ControlWindow& HeadlessControlBackend::RecordOf(const TCustomControl& control) const {
  for (const auto& window : FWindows) {
    if (window->Control == &control) return *window;
  }
  throw std::logic_error("the control has no window");
}

const ControlWindow& HeadlessControlBackend::ControlWindowOf(const TCustomControl& control) const {
  return RecordOf(control);
}

// On the screen: the window and all its parents are visible.
bool HeadlessControlBackend::Shown(const ControlWindow& window) {
  if (!window.Visible) return false;
  // The parents are asked through the controls themselves, as they may have no record in FWindows.
  for (const TControl* parent = window.Control->Parent(); parent; parent = parent->Parent()) {
    if (!parent->Visible()) return false;
  }
  return true;
}

void HeadlessControlBackend::PaintMarkedWindows() {
  // A paint may make or destroy windows: the list is walked by handle.
  std::vector<WindowHandle> handles;
  for (const auto& window : FWindows) handles.push_back(window->Handle);
  for (WindowHandle handle : handles) {
    const auto found = std::find_if(FWindows.begin(), FWindows.end(),
                                    [handle](const auto& window) { return window->Handle == handle; });
    // An earlier paint in this round destroyed the window. Windows made during the round are not
    // in handles and wait for the next one.
    if (found == FWindows.end()) continue;
    ControlWindow& window = **found;
    if (window.Marked.IsEmpty() || !Shown(window)) continue;
    TCustomControl& control = *window.Control;
    control.Application().Dispatch([&control] { control.WMPaint(); });
  }
}

void HeadlessControlBackend::MoveMouse(TCustomControl& control, int x, int y) {
  ControlWindow& window = RecordOf(control);
  if (!window.MouseInside) {
    // Set before the handler runs, so that a move made from inside CMMouseEnter does not enter a
    // second time.
    window.MouseInside = true;
    control.Application().Dispatch([&control] { control.CMMouseEnter(); });
  }
  control.Application().Dispatch([&control, x, y] { control.MouseMove(x, y); });
}

void HeadlessControlBackend::LeaveMouse(TCustomControl& control) {
  ControlWindow& window = RecordOf(control);
  if (!window.MouseInside) return;
  window.MouseInside = false;
  control.Application().Dispatch([&control] { control.CMMouseLeave(); });
}

void HeadlessControlBackend::KeyDownOn(TCustomControl& control, std::uint16_t key) {
  control.Application().Dispatch([&control, key] {
    std::uint16_t pressed = key;
    control.KeyDown(pressed);
  });
}

std::unique_ptr<CustomControlPeer> HeadlessControlBackend::CreateCustomControl(TCustomControl& control, WindowPeer&) {
  auto window = std::make_unique<ControlWindow>();
  window->Control = &control;
  window->Handle = FNextHandle++;
  window->Bounds = control.BoundsRect();
  window->Visible = control.Visible();
  window->Cursor = control.Cursor();
  window->Screen = Bitmap(std::max(control.Width(), 0), std::max(control.Height(), 0));
  window->Marked = Region::Rectangle(control.ClientRect());
  window->EraseMarked = true;
  // The record lives on the heap, so this reference stays valid when the vector of pointers moves
  // or grows.
  ControlWindow& made = *window;
  FWindows.push_back(std::move(window));
  return std::make_unique<HeadlessControlPeer>(*this, made);
}

// Painting comes last, so that areas marked by the served calls and the timer ticks are painted in
// the same round.
void HeadlessControlBackend::ProcessMessages() {
  FreeEndedThreads();
  HandOffs().Serve();
  FireDueTimers();
  PaintMarkedWindows();
}

std::uint64_t HeadlessControlBackend::Timeline() {
  const std::uint32_t tick = FClock.GetTickCount();
  // The signed difference survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives 32. A
  // clock set back gives a negative number, which adds nothing, but later moves count from the new
  // reading.
  const auto moved = static_cast<std::int32_t>(tick - FLastTick);
  FLastTick = tick;
  if (moved > 0) FTimeline += static_cast<std::uint64_t>(moved);
  return FTimeline;
}

// In steps the timeline can read as forward moves.
void HeadlessControlBackend::AdvanceClock(std::uint64_t milliseconds) {
  // A longer step would come out negative in Timeline and be lost, which is also why Timeline is
  // read after every step.
  constexpr std::uint64_t kLongestStep = 0x7FFFFFFF;
  while (milliseconds > 0) {
    const std::uint64_t step = std::min(milliseconds, kLongestStep);
    FClock.Advance(static_cast<std::uint32_t>(step));
    Timeline();
    milliseconds -= step;
  }
}

std::uintptr_t HeadlessControlBackend::StartTimer(std::uint32_t interval, std::function<void()> tick) {
  // An interval of 0 would leave Due unchanged after a tick, and ElapseTimers would fire the same
  // timer without end.
  const std::uint32_t period = std::max<std::uint32_t>(interval, 1);
  FTimers.push_back({FNextTimerId, period, std::move(tick), Timeline() + period});
  return FNextTimerId++;
}

void HeadlessControlBackend::StopTimer(std::uintptr_t id) {
  std::erase_if(FTimers, [id](const Timer& timer) { return timer.Id == id; });
}

HeadlessControlBackend::Timer* HeadlessControlBackend::FindTimer(std::uintptr_t id) {
  const auto found = std::find_if(FTimers.begin(), FTimers.end(), [id](const Timer& timer) { return timer.Id == id; });
  return found == FTimers.end() ? nullptr : &*found;
}

// The next tick is counted from now; the tick may stop or restart any timer, itself included.
void HeadlessControlBackend::Fire(std::uintptr_t id, std::uint64_t now) {
  Timer* timer = FindTimer(id);
  if (!timer) return;
  // Due is set and the function copied before the call, because the tick may stop this timer or
  // start others, which can move or destroy the entry in FTimers.
  timer->Due = now + timer->Interval;
  const std::function<void()> tick = timer->Tick;
  tick();
}

void HeadlessControlBackend::ElapseTimers(std::uint32_t milliseconds) {
  // Scripting the clock at its own current reading keeps the timeline from jumping.
  if (!FClock.Scripted()) FClock.Script(FClock.GetTickCount());
  // With timers of 30 and 50 just started and 100 to elapse, ticks come at 30, 50, 60, 90 and 100.
  const std::uint64_t end = Timeline() + milliseconds;
  for (;;) {
    // The earliest due; among equals, the one started first.
    const Timer* next = nullptr;
    for (const Timer& timer : FTimers) {
      if (!next || timer.Due < next->Due) next = &timer;
    }
    if (!next || next->Due > end) break;
    // Copied out, since next points into FTimers and the tick may change that vector.
    const std::uintptr_t id = next->Id;
    const std::uint64_t due = next->Due;
    const std::uint64_t now = Timeline();
    if (due > now) AdvanceClock(due - now);
    // The due time is passed, not the clock's, so the period is counted from when the tick was
    // due.
    Fire(id, due);
  }
  const std::uint64_t now = Timeline();
  if (end > now) AdvanceClock(end - now);
}

// A timer that is overdue fires once, as the window system folds its missed ticks into one.
void HeadlessControlBackend::FireDueTimers() {
  const std::uint64_t now = Timeline();
  std::vector<const Timer*> due;
  for (const Timer& timer : FTimers) {
    if (timer.Due <= now) due.push_back(&timer);
  }
  std::stable_sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) { return a->Due < b->Due; });
  // The ids are collected before the first tick, while the pointers still hold. A timer that an
  // earlier tick stopped is then skipped by Fire.
  std::vector<std::uintptr_t> ids;
  for (const Timer* timer : due) ids.push_back(timer->Id);
  // With an interval of 10, due at 10 and served at 35, the timer fires once and is next due at
  // 45.
  for (std::uintptr_t id : ids) Fire(id, now);
}

std::vector<std::uint32_t> HeadlessControlBackend::RunningTimers() const {
  std::vector<std::uint32_t> intervals;
  for (const Timer& timer : FTimers) intervals.push_back(timer.Interval);
  return intervals;
}

// A scripted clock has no real time to wait for: waiting moves it on, unless a call waits. A
// timer that falls due ends the wait, as its message would.
void HeadlessControlBackend::WaitMessage(std::uint32_t milliseconds) {
  const std::uint64_t now = Timeline();
  for (const Timer& timer : FTimers) {
    const std::uint64_t untilDue = timer.Due > now ? timer.Due - now : 0;
    // The wait shrinks to the nearest due time: asked for 100 with a timer due in 40, it waits 40,
    // and an overdue timer makes it 0.
    milliseconds = static_cast<std::uint32_t>(std::min<std::uint64_t>(milliseconds, untilDue));
  }
  if (FClock.Scripted()) {
    if (!HandOffs().HasCalls()) FClock.Advance(milliseconds);
    return;
  }
  HandOffs().WaitForCall(std::chrono::milliseconds(milliseconds));
}

graphics::Color HeadlessControlBackend::ColorToRGB(const TColor& color) {
  if (!color.IsSystemColor()) return color.FixedColor();
  for (const SystemColorRow& row : kSystemColors) {
    if (row.Index == color.SystemIndex()) return row.color;
  }
  // An index missing from the table gives a default Color rather than an error.
  return {};
}

}  // namespace platform::headless

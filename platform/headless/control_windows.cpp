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
  ScreenCanvas(Bitmap& screen, const Region& clip) : canvas_(screen), bounds_(clip.bounds()) { canvas_.clipTo(clip); }
  void Draw(int x, int y, const Bitmap& bitmap) override { canvas_.draw(x, y, bitmap); }
  Rect ClipRect() const override { return bounds_; }

 private:
  graphics::Canvas canvas_;
  Rect bounds_;
};

struct SystemColorRow {
  int index;
  graphics::Color color;
};

// The system colours of the classic scheme.
constexpr SystemColorRow kSystemColors[] = {
    {5, {255, 255, 255}},   // window
    {8, {0, 0, 0}},         // window text
    {15, {192, 192, 192}},  // button face
};

}  // namespace

class HeadlessControlPeer : public CustomControlPeer {
 public:
  HeadlessControlPeer(HeadlessControlBackend& backend, ControlWindow& window) : backend_(backend), window_(window) {}
  ~HeadlessControlPeer() override {
    std::erase_if(backend_.windows_, [this](const auto& window) { return window.get() == &window_; });
  }

  WindowHandle Handle() const override { return window_.Handle; }
  void SetCaption(const std::string&) override {}
  void SetFont(const TFont&) override {}
  void SetFocus() override {}
  void SetColor(const TColor&) override {}

  void SetVisible(bool visible) override {
    if (visible && !window_.Visible) InvalidateRect(nullptr, true);
    window_.Visible = visible;
  }

  // A window keeps what it showed where it still lies; the part it gains is marked. The
  // control then hears of its new size.
  void SetBounds(const Rect& bounds) override {
    const Rect old = window_.Bounds;
    window_.Bounds = bounds;
    if (bounds.width() == old.width() && bounds.height() == old.height()) return;
    Bitmap screen(std::max(bounds.width(), 0), std::max(bounds.height(), 0));
    graphics::Canvas(screen).draw(0, 0, window_.Screen);
    window_.Screen = std::move(screen);
    const Region client = Region::rectangle({0, 0, bounds.width(), bounds.height()});
    window_.Marked = window_.Marked.intersected(client).united(
        client.xored(client.intersected(Region::rectangle({0, 0, old.width(), old.height()}))));
    TCustomControl& control = *window_.Control;
    control.Application().Dispatch([&control] { control.WMSize(); });
  }

  void InvalidateRect(const Rect* rect, bool erase) override {
    const Rect client{0, 0, window_.Bounds.width(), window_.Bounds.height()};
    const Rect marked = rect ? rect->intersected(client) : client;
    if (marked.isEmpty()) return;
    window_.Marked.unite(Region::rectangle(marked));
    window_.EraseMarked = window_.EraseMarked || erase;
  }

  void Update() override {
    if (window_.Marked.isEmpty() || !HeadlessControlBackend::Shown(window_)) return;
    TCustomControl& control = *window_.Control;
    control.Application().Dispatch([&control] { control.WMPaint(); });
  }

  void PaintMarkedArea(const std::function<void(TControlCanvas&)>& paint) override {
    const Region area = std::move(window_.Marked);
    window_.Marked = Region();
    ++window_.Paints;
    if (area.isEmpty()) return;
    if (window_.EraseMarked) {
      window_.EraseMarked = false;
      if (!window_.Control->WMEraseBkgnd()) {
        graphics::Canvas erased(window_.Screen);
        erased.clipTo(area);
        erased.fill({0, 0, window_.Screen.width(), window_.Screen.height()}, window_.Control->ColorValue());
      }
    }
    ScreenCanvas canvas(window_.Screen, area);
    paint(canvas);
  }

 private:
  HeadlessControlBackend& backend_;
  ControlWindow& window_;
};

HeadlessControlBackend::HeadlessControlBackend() = default;

HeadlessControlBackend::~HeadlessControlBackend() = default;

ControlWindow& HeadlessControlBackend::RecordOf(const TCustomControl& control) const {
  for (const auto& window : windows_) {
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
  for (const TControl* parent = window.Control->Parent(); parent; parent = parent->Parent()) {
    if (!parent->Visible()) return false;
  }
  return true;
}

void HeadlessControlBackend::PaintMarkedWindows() {
  // A paint may make or destroy windows: the list is walked by handle.
  std::vector<WindowHandle> handles;
  for (const auto& window : windows_) handles.push_back(window->Handle);
  for (WindowHandle handle : handles) {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [handle](const auto& window) { return window->Handle == handle; });
    if (found == windows_.end()) continue;
    ControlWindow& window = **found;
    if (window.Marked.isEmpty() || !Shown(window)) continue;
    TCustomControl& control = *window.Control;
    control.Application().Dispatch([&control] { control.WMPaint(); });
  }
}

void HeadlessControlBackend::MoveMouse(TCustomControl& control, int x, int y) {
  ControlWindow& window = RecordOf(control);
  if (!window.MouseInside) {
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
  window->Handle = nextHandle_++;
  window->Bounds = control.BoundsRect();
  window->Visible = control.Visible();
  window->Screen = Bitmap(std::max(control.Width(), 0), std::max(control.Height(), 0));
  window->Marked = Region::rectangle(control.ClientRect());
  window->EraseMarked = true;
  ControlWindow& made = *window;
  windows_.push_back(std::move(window));
  return std::make_unique<HeadlessControlPeer>(*this, made);
}

void HeadlessControlBackend::ProcessMessages() {
  FreeEndedThreads();
  HandOffs().Serve();
  PaintMarkedWindows();
}

// A scripted clock has no real time to wait for: waiting moves it on, unless a call waits.
void HeadlessControlBackend::WaitMessage(std::uint32_t milliseconds) {
  if (clock_.Scripted()) {
    if (!HandOffs().HasCalls()) clock_.Advance(milliseconds);
    return;
  }
  HandOffs().WaitForCall(std::chrono::milliseconds(milliseconds));
}

graphics::Color HeadlessControlBackend::ColorToRGB(const TColor& color) {
  if (!color.IsSystemColor()) return color.FixedColor();
  for (const SystemColorRow& row : kSystemColors) {
    if (row.index == color.SystemIndex()) return row.color;
  }
  return {};
}

}  // namespace platform::headless

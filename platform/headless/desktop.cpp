#include "platform/headless/desktop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/label.h"

namespace platform::headless {

// The peer of every headless window: it keeps the window's record up to date.
class HeadlessPeer : public WindowPeer {
 public:
  HeadlessPeer(HeadlessDesktop& desktop, WindowHandle handle) : desktop_(desktop), handle_(handle) {}
  ~HeadlessPeer() override { desktop_.Destroy(handle_); }

  WindowHandle Handle() const override { return handle_; }
  void SetCaption(const std::string& caption) override { Record().Caption = caption; }
  void SetVisible(bool visible) override { Record().Visible = visible; }
  void SetFont(const TFont& font) override { Record().Font = font; }
  void SetFocus() override { desktop_.focus_ = handle_; }
  void SetBounds(const graphics::Rect& bounds) override { Record().Bounds = bounds; }
  void SetColor(const TColor& color) override { Record().Color = color; }

 private:
  Window& Record() { return desktop_.Record(handle_); }

  HeadlessDesktop& desktop_;
  WindowHandle handle_;
};

std::vector<const Window*> HeadlessDesktop::Windows() const {
  std::vector<const Window*> all;
  for (const auto& [handle, window] : windows_) all.push_back(&window);
  return all;
}

const Window& HeadlessDesktop::WindowOf(WindowHandle handle) const {
  const auto found = windows_.find(handle);
  if (found == windows_.end()) throw std::logic_error("no such window");
  return found->second;
}

Window& HeadlessDesktop::Record(WindowHandle handle) { return const_cast<Window&>(WindowOf(handle)); }

const Window* HeadlessDesktop::FindForm(const std::string& caption) const {
  for (const auto& [handle, window] : windows_) {
    if (window.Kind == WindowKind::Form && window.Visible && window.Caption == caption) return &window;
  }
  return nullptr;
}

std::vector<const Window*> HeadlessDesktop::ChildrenOf(WindowHandle parent) const {
  std::vector<const Window*> children;
  for (const auto& [handle, window] : windows_) {
    if (window.Parent == parent) children.push_back(&window);
  }
  return children;
}

void HeadlessDesktop::Click(WindowHandle handle) {
  const Window& window = WindowOf(handle);
  if (window.Kind != WindowKind::Button) throw std::logic_error("only a button can be clicked");
  // A user can only click what is on the screen.
  for (const Window* shown = &window; shown->Kind != WindowKind::Application; shown = &WindowOf(shown->Parent)) {
    if (!shown->Visible) throw std::logic_error("the button is not on the screen");
  }
  ClickButton(static_cast<TButton&>(*window.Control));
}

// The dialog keys as the window system handles them: Enter clicks the button that has the
// focus, or else the default button; Esc clicks the cancel button; Tab moves the focus on.
void HeadlessDesktop::PressKey(Key key) {
  TForm* form = ActiveForm();
  if (!form || !form->Visible()) return;
  switch (key) {
    case Key::Enter: {
      const auto focused = windows_.find(focus_);
      if (focused != windows_.end() && focused->second.Kind == WindowKind::Button) {
        ClickButton(static_cast<TButton&>(*focused->second.Control));
      } else if (TButton* button = form->DefaultButton()) {
        ClickButton(*button);
      }
      break;
    }
    case Key::Escape:
      if (TButton* button = form->CancelButton()) ClickButton(*button);
      break;
    case Key::Tab: {
      const std::vector<TControl*> cycle = form->TabCycle();
      if (cycle.empty()) break;
      const auto current =
          std::find_if(cycle.begin(), cycle.end(), [this](const TControl* c) { return c->Handle() == focus_; });
      const auto next = current == cycle.end() || current + 1 == cycle.end() ? cycle.begin() : current + 1;
      (*next)->SetFocus();
      break;
    }
  }
}

void HeadlessDesktop::CloseByTitleBar(WindowHandle handle) {
  TForm& form = FormOf(handle);
  form.Application().Dispatch([&form] { form.Close(); });
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateApplicationWindow(TApplication& application) {
  Window window;
  window.Kind = WindowKind::Application;
  window.Caption = application.Title();
  return Make(std::move(window), nullptr, nullptr);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateFormWindow(TForm& form, WindowPeer& owner) {
  Window window;
  window.Kind = WindowKind::Form;
  window.BorderStyle = form.BorderStyle();
  window.Color = form.Color();
  return Make(std::move(window), &form, &owner);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateButton(TButton& button, WindowPeer& parent) {
  Window window;
  window.Kind = WindowKind::Button;
  window.DefaultButton = button.Default();
  window.CancelButton = button.Cancel();
  return Make(std::move(window), &button, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateLabel(TLabel& label, WindowPeer& parent) {
  Window window;
  window.Kind = WindowKind::Label;
  return Make(std::move(window), &label, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreatePanel(TPanel& panel, WindowPeer& parent) {
  Window window;
  window.Kind = WindowKind::Panel;
  window.BevelOuter = panel.BevelOuter();
  window.BevelInner = panel.BevelInner();
  window.Color = panel.Color();
  return Make(std::move(window), &panel, &parent);
}

TextExtent HeadlessDesktop::MeasureText(const std::string& text, const TFont& font) {
  const int characterWidth = font.Style == TFontStyle::fsBold ? kBoldCharacterWidth : kCharacterWidth;
  return {static_cast<int>(text.size()) * characterWidth, kLineHeight};
}

void HeadlessDesktop::RunMessageLoop(TApplication&) {
  quit_ = false;
  while (!quit_ && !idleActions_.empty()) {
    auto action = std::move(idleActions_.front());
    idleActions_.pop_front();
    action(*this);
  }
}

std::unique_ptr<WindowPeer> HeadlessDesktop::Make(Window window, TControl* control, const WindowPeer* parent) {
  window.Handle = nextHandle_++;
  window.Parent = parent ? parent->Handle() : 0;
  window.Control = control;
  if (control) {
    window.Caption = control->Caption();
    window.Bounds = control->BoundsRect();
    window.Visible = control->Visible();
    window.Font = control->Font();
  }
  const WindowHandle handle = window.Handle;
  windows_.emplace(handle, std::move(window));
  return std::make_unique<HeadlessPeer>(*this, handle);
}

void HeadlessDesktop::Destroy(WindowHandle handle) {
  windows_.erase(handle);
  if (focus_ == handle) focus_ = 0;
}

TForm& HeadlessDesktop::FormOf(WindowHandle handle) {
  const Window* window = &WindowOf(handle);
  while (window->Kind != WindowKind::Form) window = &WindowOf(window->Parent);
  return static_cast<TForm&>(*window->Control);
}

TForm* HeadlessDesktop::ActiveForm() {
  if (windows_.contains(focus_)) return &FormOf(focus_);
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (it->second.Kind == WindowKind::Form && it->second.Visible) return static_cast<TForm*>(it->second.Control);
  }
  return nullptr;
}

void HeadlessDesktop::ClickButton(TButton& button) {
  button.Application().Dispatch([&button] { button.Click(); });
}

}  // namespace platform::headless

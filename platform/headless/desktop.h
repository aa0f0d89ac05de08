#pragma once
// The headless backend: windows kept in memory, the operating-system seam recorded, and
// user input given by the test. It plays the window system's part: the dialog keys (Enter,
// Esc, Tab), clicks and closing by the title bar reach the objects as they would on the
// screen, through TApplication::Dispatch.
//
// Its message loop has no user to wait for: it performs the actions given to WhenIdle in
// order, and returns when the loop is quit or when none is left.
//
// The desktop must outlive the application that uses it.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/geometry.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/headless/control_windows.h"
#include "platform/headless/headless_system.h"
#include "platform/panel.h"

namespace platform::headless {

enum class WindowKind { Application, Form, Button, Label, Panel };

// What a user would see of one window.
struct Window {
  WindowHandle Handle = 0;
  WindowKind Kind = WindowKind::Form;
  WindowHandle Parent = 0;  // a form's owner: the application's window
  std::string Caption;
  graphics::Rect Bounds;  // as WindowPeer::SetBounds has it
  bool Visible = false;
  TFont Font;
  TColor Color = clBtnFace;
  // Fixed when the window is made:
  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
  bool DefaultButton = false;
  bool CancelButton = false;
  TBevelCut BevelOuter = TBevelCut::bvNone;
  TBevelCut BevelInner = TBevelCut::bvNone;
  TControl* Control = nullptr;  // the object the window stands for; none for the application's
};

enum class Key { Enter, Escape, Tab };

class HeadlessDesktop : public Backend, public HeadlessControlBackend {
 public:
  HeadlessSystem& System() override { return system_; }

  // The windows that exist, in the order they were made.
  std::vector<const Window*> Windows() const;
  const Window& WindowOf(WindowHandle handle) const;
  const Window& WindowOf(const TControl& control) const { return WindowOf(control.Handle()); }
  // The visible form with this caption; nullptr when there is none.
  const Window* FindForm(const std::string& caption) const;
  // A window's children, in the order they were made (the tab order).
  std::vector<const Window*> ChildrenOf(WindowHandle parent) const;
  WindowHandle Focus() const { return focus_; }

  // User input, handled at once. The keys go to the form that has the focus.
  void Click(WindowHandle button);
  void PressKey(Key key);
  void CloseByTitleBar(WindowHandle form);
  // An action for the message loop to perform when it has nothing else to do.
  void WhenIdle(std::function<void(HeadlessDesktop&)> action) { idleActions_.push_back(std::move(action)); }

  // Text is measured with a fixed metric: 6 pixels a character (7 in bold), 13 a line.
  static constexpr int kCharacterWidth = 6;
  static constexpr int kBoldCharacterWidth = 7;
  static constexpr int kLineHeight = 13;

  std::unique_ptr<WindowPeer> CreateApplicationWindow(TApplication& application) override;
  std::unique_ptr<WindowPeer> CreateFormWindow(TForm& form, WindowPeer& owner) override;
  std::unique_ptr<WindowPeer> CreateButton(TButton& button, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateLabel(TLabel& label, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreatePanel(TPanel& panel, WindowPeer& parent) override;
  TextExtent MeasureText(const std::string& text, const TFont& font) override;
  void RunMessageLoop(TApplication& application) override;
  void QuitMessageLoop() override { quit_ = true; }

 private:
  friend class HeadlessPeer;

  Window& Record(WindowHandle handle);
  std::unique_ptr<WindowPeer> Make(Window window, TControl* control, const WindowPeer* parent);
  void Destroy(WindowHandle handle);
  TForm& FormOf(WindowHandle handle);
  TForm* ActiveForm();
  void ClickButton(TButton& button);

  HeadlessSystem system_;
  std::map<WindowHandle, Window> windows_;
  WindowHandle nextHandle_ = 0x100;
  WindowHandle focus_ = 0;
  std::deque<std::function<void(HeadlessDesktop&)>> idleActions_;
  bool quit_ = false;
};

}  // namespace platform::headless

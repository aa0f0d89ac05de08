#pragma once
// The headless backend: windows kept in memory, the operating-system seam recorded, and
// user input given by the test. It plays the window system's part: the dialog keys (Enter,
// Esc, Tab), clicks and closing by the title bar reach the objects as they would on the
// screen, through TApplication::Dispatch.
//
// Its message loop has no user to wait for: it performs the actions given to WhenIdle in
// order, firing the timers that are due before each, and returns when the loop is quit or when
// none is left.
//
// Forms are made from their creation parameters (TCreateParams): the window keeps their style,
// extended style and parent, and a parent that names no window makes the creation fail as on
// the screen. Windows of other programs, such as a host that a form lives in, are added by the
// test (AddForeignWindow); destroying one destroys the forms inside it (TForm::WindowDestroyed).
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

enum class WindowKind { Application, Form, Button, Label, Panel, Edit, CheckBox, ComboBox, ProgressBar, ListView, Foreign };

// What a user would see of one window.
struct Window {
  WindowHandle Handle = 0;
  WindowKind Kind = WindowKind::Form;
  // A form's owner (the application's window), or its parent when it is a child window.
  WindowHandle Parent = 0;
  std::string ClassName;  // window_class:: for the library's own top-level windows
  std::string Caption;
  graphics::Rect Bounds;  // as WindowPeer::SetBounds has it
  bool Visible = false;
  bool Enabled = true;
  TFont Font;
  int Dpi = 96;  // of the monitor the window is on
  TColor Color = clBtnFace;
  TCursor Cursor = TCursor::crDefault;
  int Repaints = 0;
  // The window style and extended style (window_style::), as made and as SetWindowLongA
  // changed them.
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  // Fixed when the window is made:
  TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
  bool DefaultButton = false;
  bool CancelButton = false;
  TBevelCut BevelOuter = TBevelCut::bvNone;
  TBevelCut BevelInner = TBevelCut::bvNone;
  TControl* Control = nullptr;  // the object the window stands for; none for the application's
  // What the controls that show them show:
  bool Checked = false;                 // a check box
  std::vector<std::string> Items;       // a combo box's items, a list view's captions
  int ItemIndex = -1;                   // a combo box
  int Position = 0;                     // a progress bar, of Max
  int Max = 0;
  std::vector<bool> HasThumbnail;       // a list view, by item
  std::vector<int> Selection;           // a list view
  bool TextSelected = false;            // an edit box: its whole text, which typing replaces
  int SpinLow = 0;                      // an edit box's up-down buttons; none while Low > High
  int SpinHigh = -1;
  int DroppedWidth = 0;                 // a combo box's open list; 0: the box's width
};

enum class Key { Enter, Escape, Tab };

// A WM_SYSKEYDOWN the desktop gave a form, and whether the form passed it on to the system.
struct SysKeyRecord {
  std::uint16_t Key = 0;
  bool PassedOn = false;
  friend bool operator==(const SysKeyRecord&, const SysKeyRecord&) = default;
};

class HeadlessDesktop : public Backend, public HeadlessControlBackend, private WindowSystem {
 public:
  HeadlessDesktop();
  ~HeadlessDesktop() override;

  HeadlessSystem& System() override { return FSystem; }
  // The sound output a test gives the program (headless/scripted_audio_device.h); none unless
  // it gives one.
  std::function<std::unique_ptr<AudioDevice>()> AudioDevices;
  std::unique_ptr<AudioDevice> CreateAudioDevice() override { return AudioDevices ? AudioDevices() : nullptr; }
  ControlBackend& Controls() override { return *this; }

  // The windows that exist, in the order they were made.
  std::vector<const Window*> Windows() const;
  const Window& WindowOf(WindowHandle handle) const;
  const Window& WindowOf(const TControl& control) const { return WindowOf(control.Handle()); }
  // The visible form with this caption; nullptr when there is none.
  const Window* FindForm(const std::string& caption) const;
  // A window's children, in the order they were made (the tab order).
  std::vector<const Window*> ChildrenOf(WindowHandle parent) const;
  WindowHandle Focus() const { return FFocus; }

  // User input, handled at once. The keys go to the form that has the focus (the active form).
  // Click clicks a button or a panel.
  void Click(WindowHandle window);
  void PressKey(Key key);
  // A key released, and a key pressed with Alt (or F10), by their virtual key codes.
  void KeyUp(std::uint16_t key);
  void SysKeyDown(std::uint16_t key);
  const std::vector<SysKeyRecord>& SysKeys() const { return FSysKeys; }
  void CloseByTitleBar(WindowHandle form);
  // The user's work on the controls, each on a control on the screen of the kind it names:
  // typing a whole new text into an edit box, picking a combo box's item, selecting a list
  // view's items, pressing a key on a list view. Click ticks or clears a check box.
  // TypeText puts the focus in the box first, as a click in it does (the box that had it hears
  // that it was left).
  void TypeText(WindowHandle edit, const std::string& text);
  // Keys typed on whatever has the focus, as the dialog manager handles them: an edit box takes
  // them (replacing its text while all of it is selected); on any other control a letter is a
  // mnemonic and clicks the button whose caption underlines it.
  void TypeKeys(const std::string& keys);
  // A letter pressed with Ctrl ('Z'): an edit box keeps it, else the active form hears it.
  void PressCtrlKey(char letter);
  // The up-down buttons of an edit box pressed: its number steps by delta within the range.
  void Spin(WindowHandle edit, int delta);
  void PickItem(WindowHandle comboBox, int index);
  void SelectItems(WindowHandle listView, const std::vector<int>& indices);
  void KeyDownOn(WindowHandle listView, std::uint16_t key);
  // Selects the items and drags them onto the place before the item at dropIndex.
  void DragItems(WindowHandle listView, const std::vector<int>& indices, int dropIndex);
  using HeadlessControlBackend::KeyDownOn;
  // Files dragged from the file manager and dropped on a form; a form that takes none ignores them.
  void DropFiles(WindowHandle form, const std::vector<std::string>& paths);
  // The monitors change (one added, one taken away): the system reports them from now on and
  // every top-level form hears WM_DISPLAYCHANGE.
  void ChangeMonitors(const std::vector<MonitorArea>& monitors);
  // The scale of the screen (dots per inch, 96 at 100%) that windows made from now on are on.
  void SetDpi(int dpi) { FDpi = dpi; }
  // The form's window moves to a monitor of that scale: it hears WM_DPICHANGED, then takes
  // the client rectangle the system suggests for it.
  void ChangeDpi(WindowHandle form, int dpi, const graphics::Rect& suggested);
  // A key released while this form has the focus (on another monitor's window, say).
  void KeyUpOn(TForm& form, std::uint16_t key);

  // A top-level window of another program, with a client area of that size.
  WindowHandle AddForeignWindow(const std::string& className, const std::string& title, int clientWidth,
                                int clientHeight);
  // The window goes away; the forms that live inside it are destroyed with it.
  void DestroyForeignWindow(WindowHandle window);
  // Told when a shown form's window is hidden, at that moment: what a timing of the screen
  // given back looks for.
  std::function<void(const Window&)> OnFormHidden;
  // An action for the message loop to perform when it has nothing else to do.
  void WhenIdle(std::function<void(HeadlessDesktop&)> action) { FIdleActions.push_back(std::move(action)); }

  // Text is measured with a fixed metric: 6 pixels a character (7 in bold), 13 a line.
  static constexpr int kCharacterWidth = 6;
  static constexpr int kBoldCharacterWidth = 7;
  static constexpr int kLineHeight = 13;

  std::unique_ptr<WindowPeer> CreateApplicationWindow(TApplication& application) override;
  std::unique_ptr<WindowPeer> CreateFormWindow(TForm& form, const TCreateParams& params) override;
  std::unique_ptr<WindowPeer> CreateButton(TButton& button, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateLabel(TLabel& label, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreatePanel(TPanel& panel, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateEdit(TEdit& edit, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateCheckBox(TCheckBox& checkBox, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateComboBox(TComboBox& comboBox, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateProgressBar(TProgressBar& progressBar, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateListView(TListView& listView, WindowPeer& parent) override;
  TextExtent MeasureText(const std::string& text, const TFont& font) override;
  void RunMessageLoop(TApplication& application) override;
  void QuitMessageLoop() override { FQuit = true; }

 private:
  friend class HeadlessPeer;

  Window& Record(WindowHandle handle);
  Window* FindRecord(WindowHandle handle);
  std::unique_ptr<WindowPeer> Make(Window window, TControl* control, const WindowPeer* parent);
  void Destroy(WindowHandle handle);
  // Destroys the window's record and those of its children, as the window system destroys a
  // window; the objects are not told.
  void DestroyWithChildren(WindowHandle handle);
  // Shows or hides the window; a form hidden is reported to OnFormHidden.
  void SetVisibility(Window& window, bool visible);
  // A shown maximized form takes the screen, or its parent's client area.
  void ApplyWindowState(WindowHandle form);

  // The window calls of the system seam.
  bool WindowExists(WindowHandle window) const override { return FWindows.contains(window); }
  WindowHandle FindTopLevelWindow(const std::string& className, const std::string& title) const override;
  bool ShowWindowBy(WindowHandle window, int command) override;
  std::int32_t WindowLong(WindowHandle window, int index) const override;
  void SetWindowLong(WindowHandle window, int index, std::int32_t value) override;
  void DisplayResized() override;
  TForm& FormOf(WindowHandle handle);
  TForm* ActiveForm();
  void ClickButton(TButton& button);
  // The focus goes to the window; an edit box that had it hears that it was left.
  void MoveFocus(WindowHandle handle);
  // Whether the window and every parent take input.
  bool EnabledOnScreen(const Window& window) const;
  // The window of a control on the screen, of that kind; std::logic_error otherwise.
  Window& ShownControl(WindowHandle handle, WindowKind kind, const char* what);

  HeadlessSystem FSystem;
  std::map<WindowHandle, Window> FWindows;
  WindowHandle FNextHandle = 0x100;
  WindowHandle FFocus = 0;
  std::deque<std::function<void(HeadlessDesktop&)>> FIdleActions;
  std::vector<SysKeyRecord> FSysKeys;
  bool FQuit = false;
  int FDpi = 96;
};

}  // namespace platform::headless

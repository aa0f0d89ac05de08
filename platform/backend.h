#pragma once
// What a backend gives the class library: the operating-system seam, native windows for
// its objects, text measuring and the message loop. The win32 backend makes real windows;
// the headless one keeps windows in memory for tests.
//
// The library creates a window when its object first needs one, passing the object so
// that the backend reads its initial state from it; later changes arrive through the
// peer's setters. User input flows back as calls on the objects, each run through
// TApplication::Dispatch.

#include <memory>
#include <string>
#include <vector>

#include "graphics/geometry.h"
#include "platform/audio_device.h"
#include "platform/control_values.h"
#include "platform/font.h"
#include "platform/operating_system.h"

namespace platform {

class TApplication;
class ControlBackend;
class TControl;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TForm;
class TLabel;
class TListView;
class TPanel;
class TProgressBar;
struct TCreateParams;
struct TListItem;

struct TextExtent {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// The native window of one object. Destroying the peer destroys the window.
class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual WindowHandle Handle() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Showing a form's window applies the form's WindowState: a maximized form takes the screen
  // (or its parent's client area) and hears of its new size through SetBounds. A shown form
  // whose state changes is shown again.
  virtual void SetVisible(bool visible) = 0;
  virtual void SetFont(const TFont& font) = 0;
  virtual void SetFocus() = 0;
  // A disabled window takes no input and looks greyed.
  virtual void SetEnabled(bool) {}
  // The dots per inch of the monitor the window is on (96 at 100% scale).
  virtual int Dpi() const { return 96; }
  // A control: its rectangle in its parent's client area. A form: its window's top-left
  // corner on the screen and the size of its client area (the backend adds the frame).
  virtual void SetBounds(const graphics::Rect& bounds) = 0;
  // Only windows that paint a background of their own take a colour.
  virtual void SetColor(const TColor&) {}
  virtual void SetCursor(TCursor) {}
  // Marks the whole window for repainting and paints it.
  virtual void Repaint() {}
  // Only the windows of the controls that show them take these:
  virtual void SetChecked(bool) {}                                // a check box
  virtual void SetItems(const std::vector<std::string>&) {}       // a combo box
  virtual void SetItemIndex(int) {}                               // a combo box
  virtual void SetProgress(int, int) {}                           // a progress bar: position, max
  virtual void SetListItems(const std::vector<TListItem>&) {}     // a list view
  virtual void SetListThumbnail(int, const TListItem&) {}         // a list view: one item's thumbnail
  virtual void SetSelection(const std::vector<int>&) {}           // a list view
  virtual void SelectAllText() {}                                 // an edit box: its whole text
  virtual void SetDroppedWidth(int) {}                            // a combo box: its open list's width
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual OperatingSystem& System() = 0;
  // The windows the library paints itself, the message pump, the threads and the clock
  // (control_backend.h): the other half of every backend.
  virtual ControlBackend& Controls() = 0;

  // The application's own window: hidden, captioned with the title, owner of the forms.
  virtual std::unique_ptr<WindowPeer> CreateApplicationWindow(TApplication& application) = 0;
  // Makes a form's window from its parameters. A parent or owner that names no window fails
  // with saver::EOSError, as every failed creation does.
  virtual std::unique_ptr<WindowPeer> CreateFormWindow(TForm& form, const TCreateParams& params) = 0;
  virtual std::unique_ptr<WindowPeer> CreateButton(TButton& button, WindowPeer& parent) = 0;
  virtual std::unique_ptr<WindowPeer> CreateLabel(TLabel& label, WindowPeer& parent) = 0;
  virtual std::unique_ptr<WindowPeer> CreatePanel(TPanel& panel, WindowPeer& parent) = 0;
  virtual std::unique_ptr<WindowPeer> CreateEdit(TEdit& edit, WindowPeer& parent) = 0;
  virtual std::unique_ptr<WindowPeer> CreateCheckBox(TCheckBox& checkBox, WindowPeer& parent) = 0;
  virtual std::unique_ptr<WindowPeer> CreateComboBox(TComboBox& comboBox, WindowPeer& parent) = 0;
  virtual std::unique_ptr<WindowPeer> CreateProgressBar(TProgressBar& progressBar, WindowPeer& parent) = 0;
  virtual std::unique_ptr<WindowPeer> CreateListView(TListView& listView, WindowPeer& parent) = 0;

  // The size of one line of text as a label shows it.
  virtual TextExtent MeasureText(const std::string& text, const TFont& font) = 0;

  // Runs until QuitMessageLoop is called; the handlers of user input run inside it.
  virtual void RunMessageLoop(TApplication& application) = 0;
  virtual void QuitMessageLoop() = 0;

  // A sound output of the program's own, for one player; nullptr where the program plays none.
  virtual std::unique_ptr<AudioDevice> CreateAudioDevice() { return nullptr; }
};

}  // namespace platform

#pragma once
// A top-level window that holds controls. A form's Left and Top place its window on the
// screen; its Width and Height are those of the client area (ClientWidth, ClientHeight),
// the frame that the border style asks for comes on top.
//
// The window is made when it is first needed (Show, HandleNeeded): the form fills in the
// creation parameters from its properties, lets CreateParams change them, and the backend
// makes the window from them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"

namespace platform {

class TButton;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

// The buttons of the title bar, beside the close button that the system menu brings.
struct TBorderIcons {
  bool SystemMenu = true;
  bool Minimize = true;
  bool Maximize = true;
  friend bool operator==(const TBorderIcons&, const TBorderIcons&) = default;
};

// The pixels per inch that a scaled form's layout is written for: 100% scale.
inline constexpr int kDesignPixelsPerInch = 96;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// What closing a form does: caNone keeps it open, caHide hides it (and ends the program
// when it is the main form).
enum class TCloseAction { caNone, caHide };
using TCloseEvent = std::function<void(TObject& Sender, TCloseAction& Action)>;
// Files or folders dropped on a form from the file manager, by their full paths.
using TDropFilesEvent = std::function<void(TObject& Sender, const std::vector<std::string>& Paths)>;

// What the window is made from (the system's window-creation parameters). Style and ExStyle
// hold the system's window_style:: bits; WndParent is the owner of a top-level window, or the
// parent of a child window (window_style::kChild).
struct TCreateParams {
  std::string Caption;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;  // the client area's size; the backend adds the frame
  int Height = 0;
  WindowHandle WndParent = 0;
};

// A key message as a handler receives it. A handler that passes the message on to the
// system's own handling sets PassOn (the base class's handler does).
struct TWMKey {
  std::uint16_t CharCode = 0;
  std::int32_t KeyData = 0;
  bool PassOn = false;
};

class TForm : public TWinControl {
 public:
  explicit TForm(TApplication& application);

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int value) { SetWidth(value); }
  void SetClientHeight(int value) { SetHeight(value); }

  // Read when the window is made: set them while the form is being built.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value) { FBorderStyle = value; }
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons value) { FBorderIcons = value; }

  // Maximized: when shown, the window covers the screen (a top-level window) or its parent's
  // client area (a child window).
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState value);

  const TColor& Color() const { return FColor; }
  void SetColor(const TColor& value);

  // Whether the window takes files dropped on it (OnDropFiles). Read when the window is made.
  bool AcceptFiles() const { return FAcceptFiles; }
  void SetAcceptFiles(bool value) { FAcceptFiles = value; }

  // Whether the form follows the scale of its window's monitor: when the window is made, and
  // whenever it moves to a monitor of another scale, the form's size, its controls' places and
  // sizes and the fonts are scaled from 96 DPI, and its controls are laid out again. Set it while the form is being built; a form
  // that is not scaled keeps its pixels.
  bool Scaled() const { return FScaled; }
  void SetScaled(bool value) { FScaled = value; }
  // The pixels per inch the form is shown at: 96 until a scaled form's window is made.
  int PixelsPerInch() const { return FPixelsPerInch; }
  // A length in 96-DPI units as pixels at the form's scale, and back.
  int Scale(int units) const;
  int Unscale(int pixels) const;

  // The smallest client area the user can size the window to, in 96-DPI units for a scaled
  // form (pixels otherwise); 0 for no limit.
  int MinClientWidth() const { return FMinClientWidth; }
  int MinClientHeight() const { return FMinClientHeight; }
  void SetMinClientSize(int width, int height) {
    FMinClientWidth = width;
    FMinClientHeight = height;
  }

  // Makes the window now if it does not exist yet (asking for a form's Handle does).
  void HandleNeeded();
  using TControl::Handle;
  WindowHandle Handle() {
    HandleNeeded();
    return TControl::Handle();
  }
  // Repaints the whole window.
  void Repaint();

  // Makes the window if needed, runs OnShow, shows the window and puts the focus on the
  // first control of the tab cycle. An error in OnShow is reported and the form is shown.
  void Show();
  void Hide();
  // Asks OnClose; unless it answers caNone the form hides, and the main form ends the run.
  // A form that has been closed already is not asked again.
  void Close();

  // The buttons Enter and Esc act on; nullptr when there is none.
  TButton* DefaultButton() const;
  TButton* CancelButton() const;
  // The controls that take the focus, in the order Tab visits them.
  std::vector<TControl*> TabCycle() const;

  // Window messages, run through TApplication::Dispatch by the backend.
  // A key released while the form has the focus: runs OnKeyUp.
  virtual void KeyUp(std::uint16_t& key);
  // A letter pressed with Ctrl while the focus is on no edit box (which keeps Ctrl+Z and the
  // clipboard's keys for its text): runs OnShortCut with the letter's key code ('Z'). A handler
  // that takes the key sets it to 0; any other goes on to the control with the focus.
  void ShortCut(std::uint16_t& key);
  // WM_SYSKEYDOWN (a key pressed with Alt, or F10). This handler passes it on.
  virtual void WMSysKeyDown(TWMKey& Message) { Message.PassOn = true; }
  // The system destroyed the window without closing it (its parent window went away): the
  // form closes as if closed, without asking; the main form ends the run.
  virtual void WindowDestroyed();
  // WM_DISPLAYCHANGE: the desktop's resolution or its monitors changed. This handler does
  // nothing (a maximized borderless window follows the screen's size in the backend).
  virtual void WMDisplayChange() {}
  // WM_DPICHANGED: the window now shows at dpi. A scaled form scales its controls and fonts and
  // lays its controls out again; the backend then gives the window the size the system suggests.
  virtual void DpiChanged(int dpi);
  // WM_DROPFILES: runs OnDropFiles with the paths (none: nothing runs).
  void FilesDropped(const std::vector<std::string>& paths);

  // Runs once, after the form has been built (TApplication::CreateForm calls it); an error in
  // it reaches the caller of CreateForm.
  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TCloseEvent OnClose;
  TKeyEvent OnKeyUp;
  TKeyEvent OnShortCut;
  TDropFilesEvent OnDropFiles;

 protected:
  // Lets a form change the parameters its window is made from; the base fills them in from
  // the form's properties, border style and owner.
  virtual void CreateParams(TCreateParams& Params);
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* owner) override;
  void CreateHandle(Backend& backend, WindowPeer* owner) override;

 private:
  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  TBorderIcons FBorderIcons;
  TWindowState FWindowState = TWindowState::wsNormal;
  TColor FColor = clBtnFace;
  bool FClosed = false;
  bool FAcceptFiles = false;
  bool FScaled = false;
  int FMinClientWidth = 0;
  int FMinClientHeight = 0;
  int FPixelsPerInch = kDesignPixelsPerInch;
};

}  // namespace platform

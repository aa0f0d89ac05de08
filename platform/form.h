#pragma once
// A top-level window that holds controls. A form's Left and Top place its window on the
// screen; its Width and Height are those of the client area (ClientWidth, ClientHeight),
// the frame that the border style asks for comes on top.

#include <functional>

#include "platform/control.h"

namespace platform {

class TButton;

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

// What closing a form does: caNone keeps it open, caHide hides it (and ends the program
// when it is the main form).
enum class TCloseAction { caNone, caHide };
using TCloseEvent = std::function<void(TObject& Sender, TCloseAction& Action)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TApplication& application);

  TApplication& Application() const override { return FApplication; }

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int value) { SetWidth(value); }
  void SetClientHeight(int value) { SetHeight(value); }

  // Read when the window is made: set it while the form is being built.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle value) { FBorderStyle = value; }

  const TColor& Color() const { return FColor; }
  void SetColor(const TColor& value);

  // Makes the window if needed, runs OnShow, shows the window and puts the focus on the
  // first control of the tab cycle. An error in OnShow is reported and the form is shown.
  void Show();
  void Hide();
  // Asks OnClose; unless it answers caNone the form hides, and the main form ends the run.
  void Close();

  // The buttons Enter and Esc act on; nullptr when there is none.
  TButton* DefaultButton() const;
  TButton* CancelButton() const;
  // The controls that take the focus, in the order Tab visits them.
  std::vector<TControl*> TabCycle() const;

  TNotifyEvent OnShow;
  TCloseEvent OnClose;

 protected:
  std::unique_ptr<WindowPeer> CreatePeer(Backend& backend, WindowPeer* owner) override;

 private:
  TApplication& FApplication;
  TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
  TColor FColor = clBtnFace;
};

}  // namespace platform

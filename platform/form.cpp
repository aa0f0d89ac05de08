#include "platform/form.h"

#include "platform/application.h"
#include "platform/button.h"
#include "platform/system_values.h"

namespace platform {
namespace {

void CollectTabStops(const TWinControl& parent, std::vector<TControl*>& cycle) {
  for (TControl* control : parent.ControlsInTabOrder()) {
    if (!control->Visible()) continue;
    if (control->TabStop()) cycle.push_back(control);
    if (auto* container = dynamic_cast<TWinControl*>(control)) CollectTabStops(*container, cycle);
  }
}

template <class Predicate>
TButton* FindButton(const TWinControl& parent, Predicate wanted) {
  for (const auto& control : parent.Controls()) {
    if (auto* button = dynamic_cast<TButton*>(control.get()); button && wanted(*button)) return button;
    if (auto* container = dynamic_cast<TWinControl*>(control.get())) {
      if (TButton* found = FindButton(*container, wanted)) return found;
    }
  }
  return nullptr;
}

// The window style each border style asks for. A style that takes the border icons gets the
// system menu, and the minimize and maximize boxes beside it, only as BorderIcons says.
struct BorderStyleRow {
  TFormBorderStyle borderStyle;
  std::uint32_t style;
  std::uint32_t exStyle;
  bool systemMenu;  // takes BorderIcons' system menu
  bool boxes;       // takes BorderIcons' minimize and maximize boxes
};

constexpr BorderStyleRow kBorderStyles[] = {
    {TFormBorderStyle::bsNone, window_style::kPopup, 0, false, false},
    {TFormBorderStyle::bsSingle, window_style::kCaption, 0, true, true},
    {TFormBorderStyle::bsSizeable, window_style::kCaption | window_style::kThickFrame, 0, true, true},
    {TFormBorderStyle::bsDialog, window_style::kCaption,
     window_style::kExDialogModalFrame | window_style::kExWindowEdge, true, false},
};

const BorderStyleRow& RowOf(TFormBorderStyle borderStyle) {
  for (const BorderStyleRow& row : kBorderStyles) {
    if (row.borderStyle == borderStyle) return row;
  }
  return kBorderStyles[0];
}

}  // namespace

TForm::TForm(TApplication& application) : TWinControl(nullptr), FApplication(application) {
  TControl::SetVisible(false);
}

void TForm::SetColor(const TColor& value) {
  FColor = value;
  if (Peer()) Peer()->SetColor(value);
}

void TForm::SetWindowState(TWindowState value) {
  FWindowState = value;
  // Showing a window applies its state; a shown one takes the new state at once.
  if (Peer() && Visible()) Peer()->SetVisible(true);
}

void TForm::HandleNeeded() {
  if (!HandleAllocated()) CreateHandle(FApplication.GetBackend(), &FApplication.ApplicationWindow());
}

void TForm::Repaint() {
  if (Peer()) Peer()->Repaint();
}

void TForm::Show() {
  HandleNeeded();
  FClosed = false;
  FApplication.Dispatch([this] {
    if (OnShow) OnShow(*this);
  });
  SetVisible(true);
  const std::vector<TControl*> cycle = TabCycle();
  if (!cycle.empty()) cycle.front()->SetFocus();
}

void TForm::Hide() { SetVisible(false); }

void TForm::Close() {
  if (FClosed) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(*this, action);
  if (action == TCloseAction::caNone) return;
  FClosed = true;
  Hide();
  if (FApplication.MainForm() == this) FApplication.Terminate();
}

void TForm::KeyUp(std::uint16_t& key) {
  if (OnKeyUp) OnKeyUp(*this, key);
}

// The window is gone whatever OnClose answers; an error in it is reported and the form still
// ends.
void TForm::WindowDestroyed() {
  if (!FClosed) {
    FClosed = true;
    FApplication.Dispatch([this] {
      TCloseAction action = TCloseAction::caHide;
      if (OnClose) OnClose(*this, action);
    });
  }
  Hide();
  if (FApplication.MainForm() == this) FApplication.Terminate();
}

TButton* TForm::DefaultButton() const {
  return FindButton(*this, [](const TButton& button) { return button.Default(); });
}

TButton* TForm::CancelButton() const {
  return FindButton(*this, [](const TButton& button) { return button.Cancel(); });
}

std::vector<TControl*> TForm::TabCycle() const {
  std::vector<TControl*> cycle;
  CollectTabStops(*this, cycle);
  return cycle;
}

void TForm::CreateParams(TCreateParams& Params) {
  const BorderStyleRow& row = RowOf(FBorderStyle);
  Params.Caption = Caption();
  Params.Style = row.style | window_style::kClipChildren;
  Params.ExStyle = row.exStyle | window_style::kExControlParent | window_style::kExAppWindow;
  if (row.systemMenu && FBorderIcons.SystemMenu) {
    Params.Style |= window_style::kSystemMenu;
    if (row.boxes && FBorderIcons.Minimize) Params.Style |= window_style::kMinimizeBox;
    if (row.boxes && FBorderIcons.Maximize) Params.Style |= window_style::kMaximizeBox;
  }
  if (FAcceptFiles) Params.ExStyle |= window_style::kExAcceptFiles;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.WndParent = FApplication.Handle();
}

void TForm::FilesDropped(const std::vector<std::string>& paths) {
  if (OnDropFiles && !paths.empty()) OnDropFiles(*this, paths);
}

// The owner is the application's window, which CreateParams names.
std::unique_ptr<WindowPeer> TForm::CreatePeer(Backend& backend, WindowPeer*) {
  TCreateParams params;
  CreateParams(params);
  return backend.CreateFormWindow(*this, params);
}

}  // namespace platform

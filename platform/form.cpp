#include "platform/form.h"

#include <cmath>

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
  TFormBorderStyle BorderStyle;
  std::uint32_t Style;
  std::uint32_t ExStyle;
  bool SystemMenu;  // takes BorderIcons' system menu
  bool Boxes;       // takes BorderIcons' minimize and maximize boxes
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
    if (row.BorderStyle == borderStyle) return row;
  }
  return kBorderStyles[0];
}

int MulDivRounded(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

// The controls keep their places and sizes at the new scale, and those with fonts of their own
// scale them (the others take their parent's).
void ScaleControls(TWinControl& parent, int newDpi, int oldDpi) {
  for (const auto& control : parent.Controls()) {
    auto scaled = [&](int value) { return MulDivRounded(value, newDpi, oldDpi); };
    control->SetBounds(scaled(control->Left()), scaled(control->Top()), scaled(control->Width()),
                       scaled(control->Height()));
    if (!control->ParentFont()) {
      TFont font = control->Font();
      font.Height = MulDivRounded(font.Height, newDpi, oldDpi);
      control->SetFont(font);
    }
    if (auto* container = dynamic_cast<TWinControl*>(control.get())) ScaleControls(*container, newDpi, oldDpi);
  }
}

}  // namespace

TForm::TForm(TApplication& application) : TWinControl(application) {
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

int TForm::Scale(int units) const { return MulDivRounded(units, FPixelsPerInch, kDesignPixelsPerInch); }

int TForm::Unscale(int pixels) const { return MulDivRounded(pixels, kDesignPixelsPerInch, FPixelsPerInch); }

void TForm::CreateHandle(Backend& backend, WindowPeer* owner) {
  TWinControl::CreateHandle(backend, owner);
  if (!FScaled) return;
  const int dpi = Peer()->Dpi();
  if (dpi == FPixelsPerInch) return;
  const int width = MulDivRounded(Width(), dpi, FPixelsPerInch);
  const int height = MulDivRounded(Height(), dpi, FPixelsPerInch);
  DpiChanged(dpi);
  // The window is made at the size the form was built for; here it takes its monitor's scale.
  SetBounds(Left(), Top(), width, height);
}

void TForm::DpiChanged(int dpi) {
  if (!FScaled || dpi <= 0 || dpi == FPixelsPerInch) return;
  const int oldDpi = FPixelsPerInch;
  FPixelsPerInch = dpi;
  // The controls first: a label that sizes itself to its text measures it again in the new font.
  ScaleControls(*this, dpi, oldDpi);
  TFont font = Font();
  font.Height = MulDivRounded(font.Height, dpi, oldDpi);
  SetFont(font);
  // Laid out again at the new scale even when the window's size in pixels stays.
  ControlsResized();
}

void TForm::HandleNeeded() {
  if (!HandleAllocated()) CreateHandle(Application().GetBackend(), &Application().ApplicationWindow());
}

void TForm::Repaint() {
  if (Peer()) Peer()->Repaint();
}

void TForm::Show() {
  HandleNeeded();
  FClosed = false;
  Application().Dispatch([this] {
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
  if (Application().MainForm() == this) Application().Terminate();
}

void TForm::ShortCut(std::uint16_t& key) {
  if (OnShortCut) OnShortCut(*this, key);
}

void TForm::KeyUp(std::uint16_t& key) {
  if (OnKeyUp) OnKeyUp(*this, key);
}

// The window is gone whatever OnClose answers; an error in it is reported and the form still
// ends.
void TForm::WindowDestroyed() {
  if (!FClosed) {
    FClosed = true;
    Application().Dispatch([this] {
      TCloseAction action = TCloseAction::caHide;
      if (OnClose) OnClose(*this, action);
    });
  }
  Hide();
  if (Application().MainForm() == this) Application().Terminate();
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
  Params.Style = row.Style | window_style::kClipChildren;
  Params.ExStyle = row.ExStyle | window_style::kExControlParent | window_style::kExAppWindow;
  if (row.SystemMenu && FBorderIcons.SystemMenu) {
    Params.Style |= window_style::kSystemMenu;
    if (row.Boxes && FBorderIcons.Minimize) Params.Style |= window_style::kMinimizeBox;
    if (row.Boxes && FBorderIcons.Maximize) Params.Style |= window_style::kMaximizeBox;
  }
  if (FAcceptFiles) Params.ExStyle |= window_style::kExAcceptFiles;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.WndParent = Application().Handle();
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

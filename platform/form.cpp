#include "platform/form.h"

#include "platform/application.h"
#include "platform/button.h"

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

}  // namespace

TForm::TForm(TApplication& application) : TWinControl(nullptr), FApplication(application) {
  TControl::SetVisible(false);
}

void TForm::SetColor(const TColor& value) {
  FColor = value;
  if (Peer()) Peer()->SetColor(value);
}

void TForm::Show() {
  if (!HandleAllocated()) CreateHandle(FApplication.GetBackend(), &FApplication.ApplicationWindow());
  FApplication.Dispatch([this] {
    if (OnShow) OnShow(*this);
  });
  SetVisible(true);
  const std::vector<TControl*> cycle = TabCycle();
  if (!cycle.empty()) cycle.front()->SetFocus();
}

void TForm::Hide() { SetVisible(false); }

void TForm::Close() {
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(*this, action);
  if (action == TCloseAction::caNone) return;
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

std::unique_ptr<WindowPeer> TForm::CreatePeer(Backend& backend, WindowPeer* owner) {
  return backend.CreateFormWindow(*this, *owner);
}

}  // namespace platform

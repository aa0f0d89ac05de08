/*
 * Changes to the caption, the font or AutoSize all end in AdjustSize, which measures the text
 * through the backend and resizes the label with its top left corner kept.
 */
#include "platform/label.h"

#include "platform/application.h"

namespace platform {

TLabel::TLabel(TWinControl& parent) : TControl(&parent) { AdjustSize(); }

void TLabel::SetAutoSize(bool value) {
  // Switching it off leaves the current size alone, as AdjustSize then returns at once.
  FAutoSize = value;
  AdjustSize();
}

std::unique_ptr<WindowPeer> TLabel::CreatePeer(Backend& backend, WindowPeer* parent) {
  return backend.CreateLabel(*this, *parent);
}

void TLabel::CaptionChanged() { AdjustSize(); }

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!FAutoSize) return;
  const TextExtent extent = Application().GetBackend().MeasureText(Caption(), Font());
  SetBounds(Left(), Top(), extent.Width, extent.Height);
}

}  // namespace platform

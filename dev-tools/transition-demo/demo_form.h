#pragma once
// The demo window: one transition view filling it, bringing in the two sample pictures by
// turns, one style after another, with the style's number and name in the caption.
//
// Keys: Right the next style, Left the previous one, Space pause and go on, S the placement
// (fitted, filled, centred), B the background (none, tiled, stretched, centred).

#include <cstdint>
#include <string>

#include "codecs/picture.h"
#include "platform/form.h"
#include "dev-tools/transition-demo/demo_options.h"
#include "transition/view/transition_view.h"

namespace transition_demo {

class TDemoForm : public platform::TForm {
 public:
  TDemoForm(platform::TApplication& application, const DemoOptions& options, const std::string& programFolder);

  // The caption shown while a style runs: "Transition 14: Unroll from left".
  static std::string CaptionFor(int style);

 private:
  void FormShow(platform::TObject& Sender);
  void FormClose(platform::TObject& Sender, platform::TCloseAction& Action);
  void DemoViewComplete(platform::TObject& Sender);
  void DemoViewProgress(platform::TObject& Sender);
  void DemoViewKeyDown(platform::TObject& Sender, std::uint16_t& Key);

  // Starts the transition of the current style to the picture whose turn it is.
  void StartTransition();
  // Stops what runs and starts style, counting round the table.
  void JumpTo(int style);
  void SetPaused(bool paused);
  void NextPlacement();
  void NextBackground();

  transition::TTransitionView* DemoView;
  DemoOptions FOptions;
  codecs::Picture FPictures[2];
  int FStyle = 0;
  int FTurn = 0;  // which picture comes in next
  bool FIntro = false;  // the old picture is being brought in before the first style
  bool FPaused = false;
  bool FHeld = false;  // the running transition has been held at /pause-at
  int FPlacement = 0;
};

}  // namespace transition_demo

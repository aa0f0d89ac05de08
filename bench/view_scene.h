#pragma once
// The view control's pipeline of one frame as the benchmarks time it: a shown form on the
// headless backend whose client area the view fills, stretching a 1024 x 768 picture with the
// smooth filter and the aspect kept, and the baseline copy of one 32-bit frame of the client's
// size. Shared by the benchmark programs so that every one of them paints the same scene.

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_pictures.h"
#include "bench/compiler_barrier.h"
#include "graphics/bitmap.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/desktop.h"
#include "transition/show_style.h"
#include "transition/view/transition_view.h"

namespace bench {

struct ClientSize {
  int Width;
  int Height;
  double TargetMilliseconds;
  std::string Label() const { return std::to_string(Width) + "x" + std::to_string(Height); }
};

inline constexpr ClientSize ClientFullHd{1920, 1080, 8.0};
inline constexpr ClientSize ClientUltraHd{3840, 2160, 33.0};
inline constexpr ClientSize ClientSizes[] = {ClientFullHd, ClientUltraHd};

struct Scene {
  explicit Scene(const ClientSize& size) {
    Application.CreateForm(Form);
    Form->SetBounds(0, 0, size.Width, size.Height);
    View = Form->AddControl<transition::TTransitionView>();
    View->SetAlign(platform::TAlign::alClient);
    View->SetStretch(true);
    View->SetStretchFine(true);
    View->SetColor(platform::clBlack);
    Form->Show();
    Desktop.ProcessMessages();
    View->Picture().SetGraphic(MakeTestPicture(1024, 768, 1, graphics::PixelFormat::Device32));
    BaselineSource = graphics::Bitmap(size.Width, size.Height);
    BaselineTarget = graphics::Bitmap(size.Width, size.Height);
  }

  void CopyWholeFrame() {
    std::memcpy(BaselineTarget.Row(0), BaselineSource.Row(0),
                BaselineSource.Stride() * static_cast<std::size_t>(BaselineSource.Height()));
    ClobberMemory();
  }

  // The view stepped by hand through the style's frames.
  void StartManual(int style) {
    View->Stop();
    View->SetStyle(static_cast<transition::TShowStyle>(style));
    View->SetManual(true);
    View->Execute();
  }

  platform::headless::HeadlessDesktop Desktop;
  platform::TApplication Application{Desktop};
  platform::TForm* Form = nullptr;
  transition::TTransitionView* View = nullptr;
  graphics::Bitmap BaselineSource;
  graphics::Bitmap BaselineTarget;
};

inline Scene& SceneFor(const ClientSize& size) {
  static std::map<int, std::unique_ptr<Scene>> scenes;
  auto& scene = scenes[size.Width];
  if (!scene) scene = std::make_unique<Scene>(size);
  return *scene;
}

inline std::string PipelineName(int style, const ClientSize& size) {
  char name[64];
  std::snprintf(name, sizeof name, "Pipeline/%03d/%dx%d", style, size.Width, size.Height);
  return name;
}

}  // namespace bench

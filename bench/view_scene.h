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
  int width;
  int height;
  double targetMilliseconds;
  std::string label() const { return std::to_string(width) + "x" + std::to_string(height); }
};

inline constexpr ClientSize ClientFullHd{1920, 1080, 8.0};
inline constexpr ClientSize ClientUltraHd{3840, 2160, 33.0};
inline constexpr ClientSize ClientSizes[] = {ClientFullHd, ClientUltraHd};

struct Scene {
  explicit Scene(const ClientSize& size) {
    application.CreateForm(form);
    form->SetBounds(0, 0, size.width, size.height);
    view = form->AddControl<transition::TTransitionView>();
    view->SetAlign(platform::TAlign::alClient);
    view->SetStretch(true);
    view->SetStretchFine(true);
    view->SetColor(platform::clBlack);
    form->Show();
    desktop.ProcessMessages();
    view->Picture().SetGraphic(MakeTestPicture(1024, 768, 1, graphics::PixelFormat::Device32));
    baselineSource = graphics::Bitmap(size.width, size.height);
    baselineTarget = graphics::Bitmap(size.width, size.height);
  }

  void CopyWholeFrame() {
    std::memcpy(baselineTarget.Row(0), baselineSource.Row(0),
                baselineSource.Stride() * static_cast<std::size_t>(baselineSource.Height()));
    ClobberMemory();
  }

  // The view stepped by hand through the style's frames.
  void StartManual(int style) {
    view->Stop();
    view->SetStyle(static_cast<transition::TShowStyle>(style));
    view->SetManual(true);
    view->Execute();
  }

  platform::headless::HeadlessDesktop desktop;
  platform::TApplication application{desktop};
  platform::TForm* form = nullptr;
  transition::TTransitionView* view = nullptr;
  graphics::Bitmap baselineSource;
  graphics::Bitmap baselineTarget;
};

inline Scene& SceneFor(const ClientSize& size) {
  static std::map<int, std::unique_ptr<Scene>> scenes;
  auto& scene = scenes[size.width];
  if (!scene) scene = std::make_unique<Scene>(size);
  return *scene;
}

inline std::string PipelineName(int style, const ClientSize& size) {
  char name[64];
  std::snprintf(name, sizeof name, "Pipeline/%03d/%dx%d", style, size.width, size.height);
  return name;
}

}  // namespace bench

#pragma once
// The application object: the title, the application's own window, the forms, the message
// loop, and the error box for an error that escapes an event handler.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/form.h"
#include "platform/object.h"

namespace platform {

class TApplication : public TObject {
 public:
  // The title starts as DefaultTitle of the program's file.
  explicit TApplication(Backend& backend);
  ~TApplication() override;

  // Makes the application's window.
  void Initialize();

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& value);

  // Creates a form of type T (its constructor takes the application first), stores it in
  // reference and runs its OnCreate. The first form created is the main form.
  template <class T, class... Args>
  void CreateForm(T*& reference, Args&&... args) {
    auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
    reference = form.get();
    if (!FMainForm) FMainForm = form.get();
    FForms.push_back(std::move(form));
    if (reference->OnCreate) reference->OnCreate(*reference);
  }
  TForm* MainForm() const { return FMainForm; }

  // Shows the main form and runs the message loop until the main form closes.
  void Run();
  void Terminate();
  // The message pump: handles every message waiting for the GUI thread (paints and the
  // hand-offs of other threads included), then returns.
  void ProcessMessages();
  bool Terminated() const { return FTerminated; }

  // The application's window; made on first use.
  WindowPeer& ApplicationWindow();
  WindowHandle Handle() { return ApplicationWindow().Handle(); }

  Backend& GetBackend() { return FBackend; }
  OperatingSystem& System() { return FBackend.System(); }

  // Runs an event handler; an error that escapes it is shown in an error box and the
  // program goes on. The backends run every handler of user input through here.
  void Dispatch(const std::function<void()>& handler) noexcept;
  // The error box: the message with a full stop, captioned with the title.
  void ShowException(const std::string& message);

 private:
  Backend& FBackend;
  std::string FTitle;
  bool FTerminated = false;
  TForm* FMainForm = nullptr;
  // Declared before the forms so that it outlives them: it owns their windows.
  std::unique_ptr<WindowPeer> FWindow;
  std::vector<std::unique_ptr<TForm>> FForms;
};

// The program file's name up to its first ".", its first letter as written and the others
// in lower case: "C:\Setup\SETUP.EXE" gives "Setup".
std::string DefaultTitle(const std::string& programPath);

}  // namespace platform

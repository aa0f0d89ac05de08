/*
 * Holds the program's title, makes the application's window on demand and hands control to the
 * backend's message loop. Handlers passed to Dispatch have their escaping exceptions turned into a
 * message box. Run and Terminate share FTerminated, which keeps a repeated Terminate from asking
 * the loop to quit again.
 */
#include "platform/application.h"

#include <cctype>
#include <new>

#include "platform/control_backend.h"
#include "platform/error_text.h"

namespace platform {

std::string DefaultTitle(const std::string& programPath) {
  const auto nameStart = programPath.find_last_of("\\/:");
  std::string title = programPath.substr(nameStart == std::string::npos ? 0 : nameStart + 1);
  // "my.tool.exe" becomes "my"; without a dot, find gives npos and substr keeps the whole name.
  title = title.substr(0, title.find('.'));
  for (std::size_t i = 1; i < title.size(); ++i) {
    // tolower needs a value that fits unsigned char, and a plain char may be negative.
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

TApplication::TApplication(Backend& backend)
    : FBackend(backend), FTitle(DefaultTitle(backend.System().GetModuleFileNameA())) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() { ApplicationWindow(); }

void TApplication::SetTitle(const std::string& value) {
  FTitle = value;
  if (FWindow) FWindow->SetCaption(FTitle);
}

WindowPeer& TApplication::ApplicationWindow() {
  if (!FWindow) FWindow = FBackend.CreateApplicationWindow(*this);
  return *FWindow;
}

void TApplication::Run() {
  if (FMainForm) FMainForm->Show();
  // Showing the form may already have led to Terminate; the loop is then not entered.
  if (!FTerminated) FBackend.RunMessageLoop(*this);
}

void TApplication::Terminate() {
  if (FTerminated) return;
  FTerminated = true;
  FBackend.QuitMessageLoop();
}

void TApplication::ProcessMessages() { FBackend.Controls().ProcessMessages(); }

void TApplication::Dispatch(const std::function<void()>& handler) noexcept {
  try {
    // bad_alloc derives from std::exception, so its handler has to stand first.
    handler();
  } catch (const std::bad_alloc&) {
    ShowException("Out of memory");
  } catch (const std::exception& error) {
    ShowException(error.what());
  } catch (...) {
    ShowException("Unknown error");
  }
}

void TApplication::ShowException(const std::string& message) {
  // While the main form is missing or hidden, the application's window owns the box and is made
  // here if need be.
  const WindowHandle owner = FMainForm && FMainForm->Visible() ? FMainForm->Handle() : Handle();
  System().MessageBoxA(owner, WithFullStop(message), FTitle, message_box::kOk | message_box::kIconError);
}

}  // namespace platform

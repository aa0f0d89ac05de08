#pragma once
// The Windows backend: real windows, the system's dialog keyboard handling, and the
// operating-system calls passed to the system.

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "platform/backend.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_system.h"

namespace platform::win32 {

class Win32Backend : public Backend, public Win32ControlBackend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  OperatingSystem& System() override { return FSystem; }
  ControlBackend& Controls() override { return *this; }

  std::unique_ptr<WindowPeer> CreateApplicationWindow(TApplication& application) override;
  std::unique_ptr<WindowPeer> CreateFormWindow(TForm& form, const TCreateParams& params) override;
  std::unique_ptr<WindowPeer> CreateButton(TButton& button, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateLabel(TLabel& label, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreatePanel(TPanel& panel, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateEdit(TEdit& edit, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateCheckBox(TCheckBox& checkBox, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateComboBox(TComboBox& comboBox, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateProgressBar(TProgressBar& progressBar, WindowPeer& parent) override;
  std::unique_ptr<WindowPeer> CreateListView(TListView& listView, WindowPeer& parent) override;
  TextExtent MeasureText(const std::string& text, const TFont& font) override;
  void RunMessageLoop(TApplication& application) override;
  void QuitMessageLoop() override;

  // Shared by the windows; owned here for as long as the backend lives. The font's colour
  // is the text's, which the windows set when they draw.
  HFONT FontFor(const TFont& font);
  HBRUSH BrushFor(const TColor& color);
  static COLORREF ColorRefFor(const TColor& color);

 private:
  static bool IsShortCut(const MSG& message, HWND root);
  HWND MakeChild(const char* windowClass, DWORD style, DWORD extendedStyle, const TControl& control,
                 WindowPeer& parent);

  Win32System FSystem;
  HINSTANCE FInstance;
  ATOM FFormClass = 0;
  int FNextControlId = 100;  // below 100 lie the dialog answers IDOK, IDCANCEL, ...
  // By face, height, bold, underline and character set.
  std::map<std::tuple<std::string, int, bool, bool, int>, GdiObject<HFONT>> FFonts;
  std::map<COLORREF, GdiObject<HBRUSH>> FBrushes;
};

}  // namespace platform::win32

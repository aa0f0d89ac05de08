#pragma once
// The window a successful build ends with: the setup program's size and path, and what to do
// next: test the show full screen, open the folder it is in, or close.

#include <string>

#include "platform/button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "maker/core/saver_builder.h"

namespace maker_window {

class TBuiltForm : public platform::TForm {
 public:
  static constexpr const char* kCaption = "Screensaver built";

  explicit TBuiltForm(platform::TApplication& application);

  // Shows the window for this build.
  void ShowBuild(const maker::BuildSummary& summary);

  platform::TLabel* SizeLabel;
  platform::TLabel* PathLabel;
  platform::TButton* TestButton;
  platform::TButton* OpenFolderButton;
  platform::TButton* CloseButton;

 private:
  void TestClick(platform::TObject& Sender);
  void OpenFolderClick(platform::TObject& Sender);
  void ShowError(const std::string& text);

  maker::BuildSummary FSummary;
};

// Takes the screensaver a setup program carries out into the temporary folder, and answers its
// path (UTF-8); the file of an earlier test is replaced. Raises maker::EMakerError.
std::string UnpackScreensaverForTest(const maker::BuildSummary& summary);
// Removes what the tests of the show left in the temporary folder (when the window closes).
void RemoveTestScreensavers();

}  // namespace maker_window

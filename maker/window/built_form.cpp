/*
 * Tells the user that the setup program is built and lets them try its show. ShowBuild keeps the
 * summary that the buttons work from later, so it comes before any click. Testing reads the built
 * file itself: the screensaver is copied out of the container at its end into a temporary folder
 * and started from there. Failures reach the user as message boxes, since the click handlers catch
 * what is thrown beneath them.
 */
#include "maker/window/built_form.h"

#include <filesystem>
#include <system_error>

#include "container/reader.h"
#include "maker/core/maker_error.h"
#include "platform/application.h"
#include "maker/core/text_encoding.h"
#include "maker/core/text_paths.h"

namespace maker_window {

namespace fs = std::filesystem;

namespace {

// The one place that names the folder, so that unpacking and removing agree on it.
fs::path TestFolder() {
  std::error_code error;
  return fs::temp_directory_path(error) / "Screensaver Maker test";
}

}  // namespace

// A show still running from the folder keeps its file: the rest goes, and the file with the
// next test or the next close.
void RemoveTestScreensavers() {
  std::error_code error;
  fs::remove_all(TestFolder(), error);
}

std::string UnpackScreensaverForTest(const maker::BuildSummary& summary) {
  std::error_code error;
  const fs::path folder = TestFolder();
  fs::create_directories(folder, error);
  if (error) throw maker::EMakerError("cannot make a folder to test the show in: " + error.message());
  // ScreensaverName is in the Windows encoding: it is turned into UTF-8 for the path, but compared
  // as it stands with the entry's name below.
  const std::string target = maker::TextFromPath(folder / maker::PathFromText(maker::FromWindowsText(summary.ScreensaverName)));
  try {
    // An empty result means the file has no container; it falls through to the last throw, as does
    // a container without the screensaver.
    std::optional<container::OpenContainer> carried = container::ReadContainerTrailer(maker::SystemPath(summary.Output));
    if (carried) {
      for (std::int32_t entry = 0; entry < carried->EntryCount; ++entry) {
        const container::EntryHeader header = container::ReadEntryHeader(carried->File);
        if (header.Name != summary.ScreensaverName) {
          // The entries lie one after another, each header followed by its data. Having read the
          // header, the file stands at the data, so skipping DataSize bytes brings it to the next
          // header.
          carried->File.Seek(carried->File.Position() + header.DataSize);
          continue;
        }
        container::CopyEntryData(carried->File, header.DataSize, maker::SystemPath(target));
        return target;
      }
    }
  } catch (const saver::EInOutError& failure) {
    // Callers expect EMakerError, so a file error is raised anew as one, with the output's name in
    // front.
    throw maker::EMakerError(summary.Output + " does not read: " + failure.what());
  }
  throw maker::EMakerError(summary.Output + " carries no screensaver");
}

TBuiltForm::TBuiltForm(platform::TApplication& application) : TForm(application) {
  SetCaption(kCaption);
  SetBorderStyle(platform::TFormBorderStyle::bsDialog);
  SetScaled(true);  // placed in 96-DPI units; the window takes its monitor's scale
  SetBounds(200, 200, 460, 110);
  SizeLabel = AddControl<platform::TLabel>();
  SizeLabel->SetBounds(12, 12, 0, 0);
  PathLabel = AddControl<platform::TLabel>();
  PathLabel->SetBounds(12, 34, 0, 0);
  TestButton = AddControl<platform::TButton>();
  TestButton->SetCaption("&Test the show");
  TestButton->SetBounds(12, 70, 130, 25);
  // Enter tests the show, and Escape closes the window through SetCancel below.
  TestButton->SetDefault(true);
  TestButton->OnClick = [this](platform::TObject& Sender) { TestClick(Sender); };
  OpenFolderButton = AddControl<platform::TButton>();
  OpenFolderButton->SetCaption("&Open folder");
  OpenFolderButton->SetBounds(154, 70, 130, 25);
  OpenFolderButton->OnClick = [this](platform::TObject& Sender) { OpenFolderClick(Sender); };
  CloseButton = AddControl<platform::TButton>();
  CloseButton->SetCaption("&Close");
  CloseButton->SetBounds(318, 70, 130, 25);
  CloseButton->SetCancel(true);
  CloseButton->OnClick = [this](platform::TObject&) { Close(); };
}

void TBuiltForm::ShowBuild(const maker::BuildSummary& summary) {
  // A copy, because the buttons use it long after the caller's summary may be gone.
  FSummary = summary;
  HandleNeeded();  // at its monitor's scale, so that the path is measured in the font shown
  char size[32];
  // A megabyte is 1024 * 1024 bytes here: 5767168 bytes show as 5.5 MB.
  std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(summary.OutputSize) / (1024.0 * 1024.0));
  SizeLabel->SetCaption("The setup program is built: " + std::to_string(summary.Pictures.size()) + " photos, " + size +
                        ".");
  PathLabel->SetCaption(summary.Output);
  // The path's label starts 12 units in, and 24 leaves the same margin on its right. At 96 DPI a
  // path 600 pixels wide makes the window 624 wide, and one of 300 leaves it at 460. It must
  // follow SetCaption, which gives the label its text.
  SetClientWidth(std::max(Scale(460), PathLabel->Width() + Scale(24)));
  Show();
}

// The show as the screensaver runs it, full screen (/s), until a key or the mouse ends it.
void TBuiltForm::TestClick(platform::TObject&) {
  try {
    const std::string screensaver = UnpackScreensaverForTest(FSummary);
    // SystemPath raises an error for a path the code page cannot hold, which the catch below
    // shows. The show starts with its own folder as the working folder.
    const std::intptr_t result = Application().GetBackend().System().ShellExecuteA(
        Handle(), "open", maker::SystemPath(screensaver), "/s",
        maker::SystemPath(maker::TextFromPath(maker::PathFromText(screensaver).parent_path())), platform::kShowNormal);
    // ShellExecute answers a value above 32 when it succeeds; 32 and below are error codes.
    if (result <= 32) ShowError("The screensaver " + screensaver + " did not start (system error " + std::to_string(result) + ").");
  } catch (const std::exception& error) {
    ShowError(std::string("The show cannot be tested: ") + error.what());
  }
}

void TBuiltForm::OpenFolderClick(platform::TObject&) {
  try {
    // The folder is taken from the path as UTF-8 text and turned into the system's code page only
    // for the call.
    const std::string folder = maker::TextFromPath(maker::PathFromText(FSummary.Output).parent_path());
    const std::intptr_t result = Application().GetBackend().System().ShellExecuteA(
        Handle(), "open", maker::SystemPath(folder), "", std::nullopt, platform::kShowNormal);
    if (result <= 32) ShowError("The folder " + folder + " did not open (system error " + std::to_string(result) + ").");
  } catch (const std::exception& error) {
    ShowError(std::string("The folder cannot be opened: ") + error.what());
  }
}

void TBuiltForm::ShowError(const std::string& text) {
  Application().GetBackend().System().MessageBoxA(Handle(), text, kCaption,
                                                  platform::message_box::kOk | platform::message_box::kIconError);
}

}  // namespace maker_window

// The application object: its title, the error box of an event handler, the last-chance
// handler, and the order of start-up.

#include <gtest/gtest.h>

#include "common/errors.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/headless/desktop.h"
#include "platform/last_chance.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDesktop;

// Runs the application object on a headless desktop, where clicks, idle moments and message boxes
// are driven and recorded by the test. The title comes first, derived from the program's file name
// and shown on the application's window. Then come errors thrown inside event handlers, which end
// in a box while the program carries on, and the closing of the main form, which ends Run. The
// last tests cover RunProgram, which turns an error that escapes the whole program into a box and
// an exit code.
TEST(DefaultTitle, IsTheFileNameUpToItsFirstDotWithTheFirstLetterAsWritten) {
  const struct {
    const char* Path;
    const char* Title;
  } cases[] = {
      {"C:\\Program Files\\Setup\\Setup.exe", "Setup"},
      {"C:\\WINDOWS\\SETUP.EXE", "Setup"},
      {"C:\\WINDOWS\\system32\\ScreenSaver.scr", "Screensaver"},
      {"C:\\WINDOWS\\my.saver.scr", "my"},          // the first dot, not the last
      {"C:\\Folder.With.Dots\\Prog.exe", "Prog"},  // dots of the folder do not count
      {"D:NoFolder.exe", "Nofolder"},
      {"/tmp/build/Garden", "Garden"},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultTitle(c.Path), c.Title) << c.Path;
}

TEST(TApplication, CaptionsItsWindowWithTheTitle) {
  HeadlessDesktop desktop;
  // The file name is set before the application exists, because the default title is derived from
  // it.
  desktop.System().SetModuleFileName("C:\\Apps\\SETUP.EXE");
  TApplication application(desktop);
  application.Initialize();
  EXPECT_EQ(application.Title(), "Setup");
  EXPECT_EQ(desktop.WindowOf(application.Handle()).Caption, "Setup");

  // A title set by hand is taken as written: the inner capital stays, where a file name would have
  // given "Screensaver". The window that already exists follows the change.
  application.SetTitle("ScreenSaver");
  EXPECT_EQ(desktop.WindowOf(application.Handle()).Caption, "ScreenSaver");
}

// A form with one button whose click handler raises what the test asks for.
class FailingForm : public TForm {
 public:
  FailingForm(TApplication& application, std::function<void()> failure) : TForm(application) {
    SetCaption("Failing");
    Button = AddControl<TButton>();
    // The handler holds its own copy of failure, so it does not depend on the constructor's
    // argument living on. The click is counted before the throw; counted afterwards it would stay
    // at 0.
    Button->OnClick = [this, failure](TObject&) {
      ++Clicks;
      failure();
    };
  }
  TButton* Button;
  int Clicks = 0;
};

TEST(TApplication, ShowsAnErrorOfAnEventHandlerWithAFullStopAndGoesOn) {
  // A full stop is added only where the message lacks one, so the second row keeps its single
  // stop. Running out of memory has a fixed text of its own.
  const struct {
    std::function<void()> Failure;
    const char* Text;
  } cases[] = {
      {[] { throw saver::EInOutError("File not found", 2); }, "File not found."},
      {[] { throw saver::EConvertError("'x' is not a valid integer value."); }, "'x' is not a valid integer value."},
      {[] { throw std::bad_alloc(); }, "Out of memory."},
  };
  for (const auto& c : cases) {
    HeadlessDesktop desktop;
    desktop.System().SetModuleFileName("C:\\Saver\\Pictures.scr");
    TApplication application(desktop);
    FailingForm* form = nullptr;
    // CreateForm fills in the pointer and passes the extra argument on to the form's constructor.
    application.CreateForm(form, c.Failure);
    application.Run();

    desktop.Click(form->Button->Handle());
    // The second click shows that the first error left the form and its handler working.
    desktop.Click(form->Button->Handle());

    EXPECT_EQ(form->Clicks, 2) << "the program goes on after the error box";
    ASSERT_EQ(desktop.System().MessageBoxes().size(), 2u);
    const auto& box = desktop.System().MessageBoxes().front();
    EXPECT_EQ(box.Text, c.Text);
    EXPECT_EQ(box.Caption, "Pictures");
    EXPECT_EQ(box.Style, message_box::kOk | message_box::kIconError);
    EXPECT_EQ(box.Owner, form->Handle()) << "the box belongs to the form on the screen";
    EXPECT_TRUE(form->Visible());
  }
}

TEST(TApplication, ShowsTheFormAfterAnErrorInItsShowHandler) {
  HeadlessDesktop desktop;
  TApplication application(desktop);
  TForm* form = nullptr;
  application.CreateForm(form);
  // Starts as true, so the check below also fails if the answer callback never runs.
  bool visibleAtTheBox = true;
  // The callback runs while the box is up, which is the one moment at which the form's state can
  // be compared with it.
  desktop.System().SetMessageBoxAnswer([&](const headless::MessageBoxCall&) {
    visibleAtTheBox = form->Visible();
    return message_box::kAnswerOk;
  });
  // The handler can still be attached here, because the form is first shown by Run.
  form->OnShow = [](TObject&) { throw saver::EInOutError("File access denied", 5); };

  application.Run();

  ASSERT_EQ(desktop.System().MessageBoxes().size(), 1u);
  EXPECT_EQ(desktop.System().MessageBoxes()[0].Text, "File access denied.");
  EXPECT_FALSE(visibleAtTheBox) << "the box comes before the form is shown";
  EXPECT_TRUE(form->Visible());
  // Run has returned although nothing closed the main form, so returning from it does not imply
  // termination.
  EXPECT_FALSE(application.Terminated());
}

TEST(TApplication, RunReturnsWhenTheMainFormCloses) {
  HeadlessDesktop desktop;
  TApplication application(desktop);
  TForm* main = nullptr;
  TForm* other = nullptr;
  application.CreateForm(main);
  application.CreateForm(other);
  EXPECT_EQ(application.MainForm(), main) << "the first form created is the main form";

  bool stillRunningAfterOther = false;
  // The idle steps run one at a time in the order they were queued. Closing the other form and
  // looking at the application are separate steps, so the close is handled before the look.
  desktop.WhenIdle([&](HeadlessDesktop&) { other->Close(); });
  desktop.WhenIdle([&](HeadlessDesktop&) { stillRunningAfterOther = !application.Terminated(); });
  desktop.WhenIdle([&](HeadlessDesktop& d) { d.CloseByTitleBar(main->Handle()); });
  // Stays queued when all goes well, since closing the main form in the step before ends the loop.
  desktop.WhenIdle([](HeadlessDesktop&) { FAIL() << "the loop went on after the main form closed"; });
  application.Run();

  EXPECT_TRUE(stillRunningAfterOther);
  EXPECT_TRUE(application.Terminated());
  EXPECT_FALSE(main->Visible());
}

TEST(RunProgram, ShowsAnEscapedErrorCaptionedApplicationErrorAndAnswersOne) {
  // RunProgram needs only the system, so its box can appear without any application object or
  // form.
  headless::HeadlessSystem system;
  const int exitCode = RunProgram(system, [] { throw saver::EInOutError("Read beyond end of file", 0); });

  EXPECT_EQ(exitCode, 1);
  ASSERT_EQ(system.MessageBoxes().size(), 1u);
  const auto& box = system.MessageBoxes()[0];
  // The caption is fixed here, not the program's title, and the text names the error's class
  // before the message.
  EXPECT_EQ(box.Caption, "Application Error");
  EXPECT_EQ(box.Text, "EInOutError: Read beyond end of file.");
  // Task modal, unlike the box for an error in an event handler.
  EXPECT_EQ(box.Style, message_box::kOk | message_box::kIconError | message_box::kTaskModal);
}

TEST(RunProgram, AnswersZeroAndShowsNothingWhenTheBodyEndsNormally) {
  headless::HeadlessSystem system;
  bool ran = false;
  EXPECT_EQ(RunProgram(system, [&] { ran = true; }), 0);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(system.MessageBoxes().empty());
}

}  // namespace

// How a form's window is made and lives: creation parameters from the border style, a form
// that makes itself a child of another program's window, the maximized state, and the
// window messages a form handles (keys, closing, the window going away).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "platform/application.h"
#include "platform/headless/desktop.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/system_values.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDesktop;
namespace ws = platform::window_style;

TEST(TForm, MakesItsWindowStyleFromTheBorderStyleAndBorderIcons) {
  const TBorderIcons all;
  const TBorderIcons none{false, false, false};
  const TBorderIcons menuOnly{true, false, false};
  constexpr std::uint32_t kTopLevel = ws::kExControlParent | ws::kExAppWindow;
  const struct {
    TFormBorderStyle BorderStyle;
    TBorderIcons Icons;
    std::uint32_t Style;
    std::uint32_t ExStyle;
  } cases[] = {
      {TFormBorderStyle::bsNone, all, ws::kPopup, kTopLevel},
      {TFormBorderStyle::bsSingle, all, ws::kCaption | ws::kSystemMenu | ws::kMinimizeBox | ws::kMaximizeBox,
       kTopLevel},
      {TFormBorderStyle::bsSingle, menuOnly, ws::kCaption | ws::kSystemMenu, kTopLevel},
      {TFormBorderStyle::bsSingle, none, ws::kCaption, kTopLevel},
      {TFormBorderStyle::bsSizeable, all,
       ws::kCaption | ws::kThickFrame | ws::kSystemMenu | ws::kMinimizeBox | ws::kMaximizeBox, kTopLevel},
      {TFormBorderStyle::bsDialog, all, ws::kCaption | ws::kSystemMenu,
       kTopLevel | ws::kExDialogModalFrame | ws::kExWindowEdge},
  };
  for (const auto& c : cases) {
    HeadlessDesktop desktop;
    TApplication application(desktop);
    TForm* form = nullptr;
    application.CreateForm(form);
    form->SetCaption("About");
    form->SetBounds(177, 157, 536, 348);
    form->SetBorderStyle(c.BorderStyle);
    form->SetBorderIcons(c.Icons);
    form->HandleNeeded();

    const auto& window = desktop.WindowOf(*form);
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(window.Style, c.Style | ws::kClipChildren) << "row " << row;
    EXPECT_EQ(window.ExStyle, c.ExStyle) << "row " << row;
    EXPECT_EQ(window.Parent, application.Handle()) << "the application's window owns the form";
    EXPECT_EQ(window.Caption, "About");
    EXPECT_EQ(window.Bounds, (graphics::Rect{177, 157, 177 + 536, 157 + 348}));
    EXPECT_FALSE(window.Visible);
  }
}

// A form that lives inside a window of another program, as a preview does.
class ChildForm : public TForm {
 public:
  // Stores the host and sets properties, but makes no window yet. CreateParams is therefore called
  // on the finished object, when FHost already has its value.
  ChildForm(TApplication& application, WindowHandle host) : TForm(application), FHost(host) {
    SetCaption("Preview");
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetBorderIcons({false, false, false});
    SetWindowState(TWindowState::wsMaximized);
  }

 protected:
  void CreateParams(TCreateParams& Params) override {
    // The base goes first, as it fills in the parameters for a top-level form and would overwrite
    // the changes below.
    TForm::CreateParams(Params);
    // Added to the bits from the border style, so the caption stays. The extended style is
    // replaced as a whole, which removes the top-level bits, and the parent changes from the
    // application's window to the host.
    Params.Style |= window_style::kChild;
    Params.ExStyle = 0;
    Params.WndParent = FHost;
  }

 private:
  WindowHandle FHost;
};

TEST(TForm, CreateParamsCanMakeTheFormAChildOfAnotherProgramsWindow) {
  HeadlessDesktop desktop;
  // Stands for the other program. Its 152 by 112 client area is the size the maximized form and
  // its picture must take.
  const WindowHandle host = desktop.AddForeignWindow("DisplayHost", "Display", 152, 112);
  TApplication application(desktop);
  ChildForm* form = nullptr;
  application.CreateForm(form, host);
  auto* image = form->AddControl<TImage>();
  image->SetAlign(TAlign::alClient);
  application.Run();

  const auto& window = desktop.WindowOf(*form);
  EXPECT_EQ(window.Parent, host);
  EXPECT_EQ(window.Style, ws::kChild | ws::kCaption | ws::kClipChildren);
  EXPECT_EQ(window.ExStyle, 0u);
  EXPECT_EQ(form->BoundsRect(), (graphics::Rect{0, 0, 152, 112})) << "maximized, it fills its parent's client area";
  EXPECT_EQ(image->BoundsRect(), (graphics::Rect{0, 0, 152, 112}));
  EXPECT_EQ(desktop.System().FindWindowA(window_class::kForm, "Preview"), 0u) << "a child is no top-level window";

  // Clearing the caption bits through the system, as the preview does.
  auto& system = desktop.System();
  const std::int32_t style = system.GetWindowLongA(form->Handle(), window_long::kStyle);
  // The window long is signed while the style constants are unsigned, hence the cast before the
  // bits are inverted. Masking clears the caption and leaves the child and clip-children bits
  // alone.
  system.SetWindowLongA(form->Handle(), window_long::kStyle, style & ~static_cast<std::int32_t>(ws::kCaption));
  EXPECT_EQ(desktop.WindowOf(*form).Style, ws::kChild | ws::kClipChildren);
}

TEST(TForm, AParentThatNamesNoWindowFailsTheCreation) {
  HeadlessDesktop desktop;
  TApplication application(desktop);
  ChildForm* form = nullptr;
  // No window is made here, so a bad parent goes unnoticed until HandleNeeded asks for the handle
  // and throws.
  application.CreateForm(form, 0xDEAD);
  EXPECT_THROW(form->HandleNeeded(), saver::EOSError);
  EXPECT_FALSE(form->HandleAllocated());
  // A failed creation must leave no half-made form behind. Only the kind Form is ruled out, as
  // other windows may exist.
  for (const auto* window : desktop.Windows()) EXPECT_NE(window->Kind, headless::WindowKind::Form);
}

TEST(TForm, AMaximizedTopLevelFormCoversTheScreenAndFollowsItsSize) {
  HeadlessDesktop desktop;
  TApplication application(desktop);
  TForm* form = nullptr;
  application.CreateForm(form);
  form->SetCaption("Saver");
  form->SetBorderStyle(TFormBorderStyle::bsNone);
  form->SetWindowState(TWindowState::wsMaximized);
  application.Run();
  EXPECT_EQ(form->BoundsRect(), (graphics::Rect{0, 0, 1024, 768}));
  EXPECT_EQ(desktop.System().FindWindowA(window_class::kForm, "Saver"), form->Handle());

  DisplayMode mode;
  mode.PelsWidth = 800;
  mode.PelsHeight = 600;
  // Names the members of the mode that count, so that just the width and height are changed.
  mode.Fields = display_field::kPelsWidth | display_field::kPelsHeight;
  // Zero is the system's answer for success. The form has to take the new size from this call
  // alone, with nothing else done to it.
  EXPECT_EQ(desktop.System().ChangeDisplaySettingsA(mode, 0), 0);
  EXPECT_EQ(form->BoundsRect(), (graphics::Rect{0, 0, 800, 600}));
}

// An about box: a picture above a link panel 36 pixels high.
TEST(TWinControl, AlignsEdgeControlsInCreationOrderAndGivesTheRestToTheClientControls) {
  HeadlessDesktop desktop;
  TApplication application(desktop);
  TForm* form = nullptr;
  application.CreateForm(form);
  form->SetBounds(0, 0, 320, 236);
  auto* image = form->AddControl<TImage>();
  // The picture is aligned before the panel exists and still gives way to it later: client
  // controls get what the edge controls leave, whichever came first.
  image->SetAlign(TAlign::alClient);
  auto* panel = form->AddControl<TPanel>();
  panel->SetHeight(36);
  panel->SetAlign(TAlign::alBottom);
  // The panel takes the lowest 36 of the 236 pixels, so it starts at 200 and the picture ends
  // there.
  EXPECT_EQ(panel->BoundsRect(), (graphics::Rect{0, 200, 320, 236}));
  EXPECT_EQ(image->BoundsRect(), (graphics::Rect{0, 0, 320, 200}));

  form->SetClientWidth(400);
  form->SetClientHeight(336);
  EXPECT_EQ(panel->BoundsRect(), (graphics::Rect{0, 300, 400, 336}));
  EXPECT_EQ(image->BoundsRect(), (graphics::Rect{0, 0, 400, 300}));

  auto* top = form->AddControl<TPanel>();
  // Aligned first and given its height afterwards, the reverse of the bottom panels; the layout is
  // worked out again when the height changes.
  top->SetAlign(TAlign::alTop);
  top->SetHeight(20);
  auto* bottom = form->AddControl<TPanel>();
  bottom->SetHeight(10);
  bottom->SetAlign(TAlign::alBottom);
  EXPECT_EQ(top->BoundsRect(), (graphics::Rect{0, 0, 400, 20}));
  // The older bottom panel keeps the edge from 300 to 336, and the new one takes the 10 pixels
  // above it. The picture is left with 20 to 290.
  EXPECT_EQ(bottom->BoundsRect(), (graphics::Rect{0, 290, 400, 300})) << "above the earlier bottom panel";
  EXPECT_EQ(image->BoundsRect(), (graphics::Rect{0, 20, 400, 290}));

  top->SetVisible(false);
  EXPECT_EQ(image->BoundsRect(), (graphics::Rect{0, 0, 400, 290})) << "a hidden edge control takes no room";
}

TEST(TApplication, CreateFormRunsOnCreateOnceBeforeTheFormIsShown) {
  HeadlessDesktop desktop;
  TApplication application(desktop);

  struct CreatedForm : TForm {
    explicit CreatedForm(TApplication& application) : TForm(application) {
      OnCreate = [this](TObject&) { CreatedWhileHidden.push_back(!Visible()); };
    }
    std::vector<bool> CreatedWhileHidden;
  };
  CreatedForm* form = nullptr;
  application.CreateForm(form);
  application.Run();
  EXPECT_EQ(form->CreatedWhileHidden, std::vector<bool>{true});

  struct FailingForm : TForm {
    explicit FailingForm(TApplication& application) : TForm(application) {
      OnCreate = [](TObject&) { throw saver::EConvertError("'' is not a valid integer value"); };
    }
  };
  FailingForm* failing = nullptr;
  EXPECT_THROW(application.CreateForm(failing), saver::EConvertError) << "the caller of CreateForm hears of it";
}

// A form that notes its key messages and closes.
class KeyForm : public TForm {
 public:
  explicit KeyForm(TApplication& application) : TForm(application) {
    OnKeyUp = [this](TObject&, std::uint16_t& key) { Notes.push_back("up " + std::to_string(key)); };
    OnClose = [this](TObject&, TCloseAction& action) {
      Notes.push_back("close");
      // The action is touched only when refusing; otherwise the form's own choice stands and it
      // closes.
      if (Refuse) action = TCloseAction::caNone;
    };
  }
  void WMSysKeyDown(TWMKey& message) override {
    Notes.push_back("syskey " + std::to_string(message.CharCode));
    // Whether the base handler is called decides if the key goes on to the system. The note is
    // written first, so it appears either way.
    if (PassOn) TForm::WMSysKeyDown(message);
  }
  std::vector<std::string> Notes;
  bool Refuse = false;
  bool PassOn = true;
};

class KeyFormTest : public ::testing::Test {
 protected:
  KeyFormTest() {
    Application.CreateForm(Form);
    Application.Run();
  }
  HeadlessDesktop Desktop;
  TApplication Application{Desktop};
  KeyForm* Form = nullptr;
};

TEST_F(KeyFormTest, KeysReachTheActiveFormAndASystemKeyIsPassedOnByTheBaseHandler) {
  Desktop.KeyUp(virtual_key::kSpace);
  Desktop.SysKeyDown(virtual_key::kMenu);
  Form->PassOn = false;
  Desktop.SysKeyDown(virtual_key::kF10);
  EXPECT_EQ(Form->Notes, (std::vector<std::string>{"up 32", "syskey 18", "syskey 121"}));
  EXPECT_EQ(Desktop.SysKeys(), (std::vector<headless::SysKeyRecord>{{virtual_key::kMenu, true},
                                                                    {virtual_key::kF10, false}}));
}

TEST_F(KeyFormTest, ARefusedCloseAsksAgainButAClosedFormIsNotAskedAgain) {
  Form->Refuse = true;
  Desktop.CloseByTitleBar(Form->Handle());
  EXPECT_TRUE(Form->Visible());
  Form->Refuse = false;
  Desktop.CloseByTitleBar(Form->Handle());
  EXPECT_FALSE(Form->Visible());
  EXPECT_TRUE(Application.Terminated());

  Form->Close();
  Desktop.CloseByTitleBar(Form->Handle());
  EXPECT_EQ(Form->Notes, (std::vector<std::string>{"close", "close"}));
}

TEST(TForm, AFormWhoseParentWindowGoesAwayClosesWithoutBeingAskedAndEndsTheRun) {
  HeadlessDesktop desktop;
  const WindowHandle host = desktop.AddForeignWindow("DisplayHost", "Display", 152, 112);
  TApplication application(desktop);
  ChildForm* form = nullptr;
  application.CreateForm(form, host);
  int closes = 0;
  form->OnClose = [&](TObject&, TCloseAction& action) {
    ++closes;
    action = TCloseAction::caNone;  // refusing changes nothing: the window is gone
  };
  // Runs inside the loop, once the form's window exists, so the host takes a living child window
  // with it.
  desktop.WhenIdle([host](HeadlessDesktop& d) { d.DestroyForeignWindow(host); });
  desktop.WhenIdle([](HeadlessDesktop&) { FAIL() << "the loop went on without the main form's window"; });
  application.Run();

  // The handler is still told once, but its caNone has no effect. The handle names no window
  // afterwards, and a later Close adds no second call.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(application.Terminated());
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(desktop.System().IsWindow(form->Handle()));
  form->Close();
  EXPECT_EQ(closes, 1);
}

TEST(TPanel, AClickRunsOnClickAndTheWindowShowsTheControlsCursor) {
  HeadlessDesktop desktop;
  TApplication application(desktop);
  TForm* form = nullptr;
  application.CreateForm(form);
  auto* panel = form->AddControl<TPanel>();
  int clicks = 0;
  panel->OnClick = [&](TObject&) { ++clicks; };
  application.Run();

  EXPECT_EQ(desktop.WindowOf(*panel).Cursor, TCursor::crDefault);
  // The window already exists, so the new cursor has to be handed on to it and not just kept in
  // the control.
  panel->SetCursor(TCursor::crHandPoint);
  EXPECT_EQ(desktop.WindowOf(*panel).Cursor, TCursor::crHandPoint);
  desktop.Click(panel->Handle());
  EXPECT_EQ(clicks, 1);
}

}  // namespace

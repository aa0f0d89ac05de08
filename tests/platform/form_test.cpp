// Forms and controls on the headless window system: the dialog keys, closing, label
// sizing, fonts and the tab order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/headless/desktop.h"
#include "platform/label.h"
#include "platform/panel.h"

namespace {

using namespace platform;
using platform::headless::HeadlessDesktop;
using platform::headless::Key;

// An OK/Cancel dialog with a third, plain button and a label on a panel; it notes every
// click by the button's caption.
class Dialog : public TForm {
 public:
  // The buttons are created in the order OK, Cancel, Other, and with no tab order set this is also
  // the order of the Tab key. The key tests count on it, so a new button belongs after these
  // three.
  explicit Dialog(TApplication& application) : TForm(application) {
    SetCaption("Dialog");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    Ok = AddButton("OK");
    Ok->SetDefault(true);
    Cancel = AddButton("Cancel");
    Cancel->SetCancel(true);
    Other = AddButton("Other");
    Panel = AddControl<TPanel>();
    // The label is a child of the panel and not of the form, so a font set on the form has to pass
    // through the panel to reach it.
    Text = Panel->AddControl<TLabel>();
    Text->SetCaption("Name");
  }
  TButton* Ok;
  TButton* Cancel;
  TButton* Other;
  TPanel* Panel;
  TLabel* Text;
  std::vector<std::string> Clicks;

 private:
  TButton* AddButton(const std::string& caption) {
    TButton* button = AddControl<TButton>();
    button->SetCaption(caption);
    // The button pointer is captured by value because the local variable ends with this method.
    // The caption is read at the click, so the note shows what the button is called then.
    button->OnClick = [this, button](TObject&) { Clicks.push_back(button->Caption()); };
    return button;
  }
};

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    Application.CreateForm(dialog);
    Application.Run();
  }
  HeadlessDesktop Desktop;
  TApplication Application{Desktop};
  Dialog* dialog = nullptr;
};

TEST_F(DialogTest, KeysActOnTheButtonsAsTheWindowSystemDoes) {
  const struct {
    std::vector<Key> Keys;
    std::vector<std::string> Clicks;
  } cases[] = {
      {{Key::Enter}, {"OK"}},
      {{Key::Escape}, {"Cancel"}},
      // Enter presses the button that has the focus, the default one only while no
      // other button has it.
      {{Key::Tab, Key::Enter}, {"Cancel"}},
      {{Key::Tab, Key::Tab, Key::Escape}, {"Cancel"}},
      {{Key::Tab, Key::Tab, Key::Tab, Key::Enter}, {"OK"}},
  };
  for (const auto& c : cases) {
    dialog->Clicks.clear();
    dialog->Ok->SetFocus();
    for (Key key : c.Keys) Desktop.PressKey(key);
    EXPECT_EQ(dialog->Clicks, c.Clicks) << "after " << c.Keys.size() << " keys";
  }
}

TEST_F(DialogTest, TheFocusStartsOnTheFirstControlOfTheTabCycle) {
  EXPECT_EQ(Desktop.Focus(), dialog->Ok->Handle());
}

TEST_F(DialogTest, ClosingByTheTitleBarPressesNoButtonAndEndsTheRun) {
  Desktop.CloseByTitleBar(dialog->Handle());
  EXPECT_TRUE(dialog->Clicks.empty());
  EXPECT_FALSE(dialog->Visible());
  EXPECT_TRUE(Application.Terminated());

  Desktop.PressKey(Key::Escape);
  EXPECT_TRUE(dialog->Clicks.empty()) << "a hidden dialog takes no keys";
}

TEST_F(DialogTest, ACloseHandlerCanKeepTheFormOpen) {
  dialog->OnClose = [](TObject&, TCloseAction& action) { action = TCloseAction::caNone; };
  Desktop.CloseByTitleBar(dialog->Handle());
  EXPECT_TRUE(dialog->Visible());
  EXPECT_FALSE(Application.Terminated());
}

TEST_F(DialogTest, TheWindowSystemSeesTheButtonsRoles) {
  EXPECT_TRUE(Desktop.WindowOf(*dialog->Ok).DefaultButton);
  EXPECT_TRUE(Desktop.WindowOf(*dialog->Cancel).CancelButton);
  EXPECT_FALSE(Desktop.WindowOf(*dialog->Other).DefaultButton || Desktop.WindowOf(*dialog->Other).CancelButton);
  EXPECT_EQ(Desktop.WindowOf(*dialog).BorderStyle, TFormBorderStyle::bsDialog);
}

TEST_F(DialogTest, ALabelTakesTheSizeOfItsTextInItsFont) {
  const TextExtent name = Desktop.MeasureText("Name", dialog->Font());
  EXPECT_EQ(Desktop.WindowOf(*dialog->Text).Bounds, (graphics::Rect{0, 0, name.Width, name.Height}));

  const std::string longer = "A much longer name than before";
  dialog->Text->SetCaption(longer);
  EXPECT_EQ(dialog->Text->Width(), Desktop.MeasureText(longer, dialog->Font()).Width);

  TFont bold = dialog->Font();
  bold.Style = TFontStyle::fsBold;
  dialog->Text->SetFont(bold);
  EXPECT_EQ(dialog->Text->Width(), Desktop.MeasureText(longer, bold).Width);
  EXPECT_EQ(Desktop.WindowOf(*dialog->Text).Font, bold);
  EXPECT_EQ(Desktop.WindowOf(*dialog->Text).Bounds.Width(), dialog->Text->Width());
  EXPECT_GT(dialog->Text->Width(), dialog->Panel->Width()) << "the label grows; its parent keeps its size";
}

TEST_F(DialogTest, ControlsUseTheFormsFontUntilTheyHaveTheirOwn) {
  TFont large{"Arial", -20, TFontStyle::fsNormal};
  dialog->SetFont(large);
  EXPECT_EQ(Desktop.WindowOf(*dialog->Other).Font, large);
  EXPECT_EQ(Desktop.WindowOf(*dialog->Text).Font, large) << "through the panel";
  EXPECT_EQ(dialog->Text->Height(), Desktop.MeasureText("Name", large).Height);
}

// On a 200% screen a scaled form doubles its size and every font, its own and its controls';
// a form that is not scaled keeps its pixels. A later change of scale follows the new one.
TEST(TForm, AScaledFormTakesTheScaleOfItsScreen) {
  for (const bool scaled : {true, false}) {
    SCOPED_TRACE(scaled ? "scaled" : "not scaled");
    HeadlessDesktop desktop;
    desktop.SetDpi(192);
    TApplication application(desktop);
    TForm* form = nullptr;
    application.CreateForm(form);
    form->SetScaled(scaled);
    form->SetBounds(10, 20, 300, 200);
    TLabel* own = form->AddControl<TLabel>();
    own->SetFont({"Arial", -12, TFontStyle::fsBold});
    TButton* button = form->AddControl<TButton>();
    button->SetBounds(8, 10, 75, 25);
    form->Show();

    const int factor = scaled ? 2 : 1;
    EXPECT_EQ(form->PixelsPerInch(), scaled ? 192 : 96);
    EXPECT_EQ(desktop.WindowOf(*form).Bounds, (graphics::Rect{10, 20, 10 + 300 * factor, 20 + 200 * factor}));
    EXPECT_EQ(desktop.WindowOf(*button).Bounds, (graphics::Rect{8 * factor, 10 * factor, 83 * factor, 35 * factor}));
    EXPECT_EQ(desktop.WindowOf(*button).Font.Height, -11 * factor);
    EXPECT_EQ(desktop.WindowOf(*own).Font.Height, -12 * factor);
    EXPECT_EQ(form->Scale(50), 50 * factor);

    desktop.ChangeDpi(form->Handle(), 144, {0, 0, 450, 300});
    EXPECT_EQ(form->PixelsPerInch(), scaled ? 144 : 96);
    EXPECT_EQ(desktop.WindowOf(*own).Font.Height, scaled ? -18 : -12);
    EXPECT_EQ(desktop.WindowOf(*button).Bounds.Width(), scaled ? 113 : 75) << "75 units at 150%, rounded";
    EXPECT_EQ(form->ClientWidth(), scaled ? 450 : 300 * factor) << "the suggested size, only for a scaled form";
  }
}

TEST(TWinControl, MakesItsWindowsInTabOrder) {
  HeadlessDesktop desktop;
  TApplication application(desktop);
  TForm* form = nullptr;
  application.CreateForm(form);
  // Created in the opposite order to the tab order, so that creation order alone would give the
  // wrong result.
  TButton* second = form->AddControl<TButton>();
  TButton* first = form->AddControl<TButton>();
  // The tab order is set before Show, since the windows are made in that order when the form
  // appears.
  first->SetTabOrder(0);
  second->SetTabOrder(1);
  form->Show();

  const auto children = desktop.ChildrenOf(form->Handle());
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->Control, first);
  EXPECT_EQ(children[1]->Control, second);
  EXPECT_EQ(desktop.Focus(), first->Handle());

  TButton* late = form->AddControl<TButton>();
  EXPECT_NE(late->Handle(), 0u) << "a control added to a shown form gets its window at once";
}

}  // namespace

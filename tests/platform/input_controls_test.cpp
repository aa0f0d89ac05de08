// The controls a user types into and picks from, on the headless desktop: what their windows
// show, what the user's work tells the objects, and that the program's own changes raise no
// user events; the common dialogs as the test answers them, and files dropped on a form.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/check_box.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/headless/desktop.h"
#include "platform/list_view.h"
#include "platform/progress_bar.h"
#include "platform/system_values.h"

namespace {

using namespace platform;
using platform::headless::DialogAnswer;
using platform::headless::DialogCall;
using platform::headless::HeadlessDesktop;

class InputControls : public testing::Test {
 protected:
  void SetUp() override {
    FApplication.CreateForm(FForm);
    FForm->SetBounds(0, 0, 400, 300);
  }
  void ShowForm() { FForm->Show(); }

  HeadlessDesktop FDesktop;
  TApplication FApplication{FDesktop};
  TForm* FForm = nullptr;
};

TEST_F(InputControls, EditTakesTheUsersTextAndTellsOfIt) {
  auto* edit = FForm->AddControl<TEdit>();
  int changes = 0;
  edit->OnChange = [&](TObject&) { ++changes; };
  edit->SetText("Garden");
  ShowForm();
  EXPECT_EQ(FDesktop.WindowOf(*edit).Caption, "Garden");
  EXPECT_EQ(changes, 0) << "the program's own text is no change of the user's";

  FDesktop.TypeText(edit->Handle(), "Garden 2026");
  EXPECT_EQ(edit->Text(), "Garden 2026");
  EXPECT_EQ(changes, 1);
}

TEST_F(InputControls, ComboBoxPicksAnItemTheUserOrTheProgramChose) {
  auto* combo = FForm->AddControl<TComboBox>();
  combo->SetItems({"Random", "Fade", "Swap"});
  combo->SetItemIndex(1);
  int changes = 0;
  combo->OnChange = [&](TObject&) { ++changes; };
  ShowForm();
  const auto& window = FDesktop.WindowOf(*combo);
  EXPECT_EQ(window.Items, (std::vector<std::string>{"Random", "Fade", "Swap"}));
  EXPECT_EQ(window.ItemIndex, 1);

  FDesktop.PickItem(combo->Handle(), 2);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "Swap");
  EXPECT_EQ(changes, 1);

  combo->SetItemIndex(7);
  EXPECT_EQ(combo->ItemIndex(), -1) << "an index beyond the items picks none";
  EXPECT_EQ(combo->Text(), "");
  EXPECT_EQ(window.ItemIndex, -1);
  EXPECT_EQ(changes, 1);
}

TEST_F(InputControls, CheckBoxTogglesOnAClick) {
  auto* box = FForm->AddControl<TCheckBox>();
  box->SetChecked(true);
  int clicks = 0;
  box->OnClick = [&](TObject&) { ++clicks; };
  ShowForm();
  EXPECT_TRUE(FDesktop.WindowOf(*box).Checked);
  FDesktop.Click(box->Handle());
  EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(FDesktop.WindowOf(*box).Checked);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputControls, ProgressBarKeepsItsPositionWithinItsRange) {
  auto* bar = FForm->AddControl<TProgressBar>();
  ShowForm();
  const struct {
    int Position, Max, ShownPosition, ShownMax;
  } cases[] = {{3, 10, 3, 10}, {12, 10, 10, 10}, {-1, 10, 0, 10}, {0, 0, 0, 1}};
  for (const auto& c : cases) {
    bar->SetProgress(c.Position, c.Max);
    EXPECT_EQ(FDesktop.WindowOf(*bar).Position, c.ShownPosition) << c.Position << " of " << c.Max;
    EXPECT_EQ(FDesktop.WindowOf(*bar).Max, c.ShownMax) << c.Position << " of " << c.Max;
  }
}

TEST_F(InputControls, ListViewShowsItemsThumbnailsAndTheUsersSelection) {
  auto* list = FForm->AddControl<TListView>();
  list->SetItems({{"a.jpg", nullptr}, {"b.jpg", nullptr}, {"c.jpg", nullptr}});
  int changes = 0;
  list->OnSelectionChange = [&](TObject&) { ++changes; };
  std::vector<std::uint16_t> keys;
  list->OnKeyDown = [&](TObject&, std::uint16_t& key) { keys.push_back(key); };
  ShowForm();
  const auto& window = FDesktop.WindowOf(*list);
  EXPECT_EQ(window.Items, (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg"}));
  EXPECT_EQ(window.HasThumbnail, (std::vector<bool>{false, false, false}));

  list->SetThumbnail(1, std::make_shared<const graphics::Bitmap>(4, 4));
  list->SetThumbnail(9, std::make_shared<const graphics::Bitmap>(4, 4));  // gone meanwhile: ignored
  EXPECT_EQ(window.HasThumbnail, (std::vector<bool>{false, true, false}));

  FDesktop.SelectItems(list->Handle(), {2, 0});
  EXPECT_EQ(list->Selection(), (std::vector<int>{0, 2}));
  EXPECT_EQ(changes, 1);
  FDesktop.SelectItems(list->Handle(), {0, 2});
  EXPECT_EQ(changes, 1) << "the same selection again is no change";

  list->SetSelection({1, 5});
  EXPECT_EQ(list->Selection(), (std::vector<int>{1}));
  EXPECT_EQ(window.Selection, (std::vector<int>{1}));
  EXPECT_EQ(changes, 1) << "the program's own selection raises no event";

  int droppedAt = -1;
  list->OnDragDrop = [&](TObject&, int index) { droppedAt = index; };
  FDesktop.DragItems(list->Handle(), {0}, 9);
  EXPECT_EQ(list->Selection(), (std::vector<int>{0}));
  EXPECT_EQ(droppedAt, 3) << "beyond the last item is after it";

  FDesktop.KeyDownOn(list->Handle(), virtual_key::kDelete);
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{virtual_key::kDelete}));

  list->SetItems({{"d.jpg", nullptr}});
  EXPECT_TRUE(list->Selection().empty()) << "new items drop the selection";
  EXPECT_EQ(window.Items, (std::vector<std::string>{"d.jpg"}));
}

TEST_F(InputControls, TabVisitsTheControlsThatTakeTheFocus) {
  auto* edit = FForm->AddControl<TEdit>();
  auto* combo = FForm->AddControl<TComboBox>();
  FForm->AddControl<TProgressBar>();
  auto* list = FForm->AddControl<TListView>();
  ShowForm();
  EXPECT_EQ(FForm->TabCycle(), (std::vector<TControl*>{edit, combo, list}));
}

TEST_F(InputControls, FilesDroppedReachAFormThatTakesThem) {
  std::vector<std::string> dropped;
  FForm->OnDropFiles = [&](TObject&, const std::vector<std::string>& paths) { dropped = paths; };
  FForm->SetAcceptFiles(true);
  ShowForm();
  EXPECT_TRUE(FDesktop.WindowOf(*FForm).ExStyle & window_style::kExAcceptFiles);
  FDesktop.DropFiles(FForm->Handle(), {"C:\\a.jpg", "C:\\Photos"});
  EXPECT_EQ(dropped, (std::vector<std::string>{"C:\\a.jpg", "C:\\Photos"}));

  TForm* other = nullptr;
  FApplication.CreateForm(other);
  other->Show();
  bool heard = false;
  other->OnDropFiles = [&](TObject&, const std::vector<std::string>&) { heard = true; };
  FDesktop.DropFiles(other->Handle(), {"C:\\a.jpg"});
  EXPECT_FALSE(heard) << "a form that takes no files hears of none";
}

TEST(CommonDialogs, AnswerWhatTheUserChoseAndNothingWhenCancelled) {
  headless::HeadlessSystem system;
  FileDialogOptions single{"Open list", {{"Lists", "*.txt"}}, "C:\\", "", "txt", false};
  EXPECT_TRUE(system.GetOpenFileNameA(0, single).empty()) << "without an answer every dialog is cancelled";
  EXPECT_FALSE(system.ChooseColorA(0, 0x123456));

  // One function answers every dialog from here on. It offers two files wherever files are asked
  // for, so each call shows how many it takes, and it returns the initial colour plus one, so 0x10
  // coming back as 0x11 proves that the initial colour reached the dialog.
  system.SetDialogAnswer([](const DialogCall& call) {
    DialogAnswer answer;
    if (call.Which == DialogCall::Kind::Color) answer.Color = call.InitialColor + 1;
    else answer.Files = {"C:\\a.jpg", "C:\\b.jpg"};
    return answer;
  });
  EXPECT_EQ(system.GetOpenFileNameA(0, single), (std::vector<std::string>{"C:\\a.jpg"}))
      << "one file where the dialog takes one";
  FileDialogOptions several = single;
  several.MultiSelect = true;
  EXPECT_EQ(system.GetOpenFileNameA(0, several).size(), 2u);
  // Saving and choosing a folder return one path, the first of the two offered.
  EXPECT_EQ(system.GetSaveFileNameA(0, single), "C:\\a.jpg");
  EXPECT_EQ(system.ChooseColorA(0, 0x10), 0x11u);
  EXPECT_EQ(system.SHBrowseForFolderA(0, "Add a folder"), "C:\\a.jpg");
  // The log counts cancelled dialogs too: two before the answer function was set and five after
  // it. The folder dialog came last, at index 6.
  ASSERT_EQ(system.Dialogs().size(), 7u);
  EXPECT_EQ(system.Dialogs()[0].Options.Title, "Open list");
  EXPECT_EQ(system.Dialogs()[6].Title, "Add a folder");
}

}  // namespace

/*
 * Plays the window system in memory: windows are records in FWindows, and calls that stand for a
 * user act on them. Control changes flow one way, through a HeadlessPeer into the record. User
 * actions flow the other way: the call checks the window's kind and state, updates the record
 * where needed and hands the event to the control through its application's Dispatch. FFocus names
 * the focused window and decides where keys go. An event handler may destroy windows or move the
 * focus, so code that goes on after one looks the handle up again.
 */
#include "platform/headless/desktop.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/errors.h"
#include "platform/application.h"
#include "platform/button.h"
#include "platform/check_box.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/list_view.h"
#include "platform/progress_bar.h"
#include "platform/system_values.h"

namespace platform::headless {
namespace {

// A new window's record of one kind, everything else at the record's defaults.
Window WindowOfKind(WindowKind kind) {
  Window window;
  window.Kind = kind;
  return window;
}

}  // namespace

// The peer of every headless window: it keeps the window's record up to date. A window the
// window system has destroyed takes no more changes, as calls on a gone window do nothing.
class HeadlessPeer : public WindowPeer {
 public:
  HeadlessPeer(HeadlessDesktop& desktop, WindowHandle handle) : FDesktop(desktop), FHandle(handle) {}
  // If the window system destroyed the window first, the record is already gone and this erases
  // nothing.
  ~HeadlessPeer() override { FDesktop.Destroy(FHandle); }

  WindowHandle Handle() const override { return FHandle; }
  void SetCaption(const std::string& caption) override {
    if (Window* window = Record()) {
      window->Caption = caption;
      // The selection belonged to the old text; without this the next typed key would replace the
      // new caption instead of being added to it.
      window->TextSelected = false;
    }
  }
  void SetVisible(bool visible) override {
    Window* window = Record();
    if (!window) return;
    FDesktop.SetVisibility(*window, visible);
    // Comes after the visibility change, because ApplyWindowState ignores a window that is not
    // visible. This is where a maximised form gets its size.
    if (visible && window->Kind == WindowKind::Form) FDesktop.ApplyWindowState(FHandle);
  }
  void SetFont(const TFont& font) override {
    if (Window* window = Record()) window->Font = font;
  }
  void SetFocus() override {
    if (Record()) FDesktop.MoveFocus(FHandle);
  }
  void SetEnabled(bool enabled) override {
    if (Window* window = Record()) window->Enabled = enabled;
  }
  void SelectAllText() override {
    // The flag makes the next key from TypeKeys replace the whole text.
    if (Window* window = Record()) window->TextSelected = true;
  }
  void SetDroppedWidth(int width) override {
    if (Window* window = Record()) window->DroppedWidth = width;
  }
  int Dpi() const override {
    const Window* window = FDesktop.FindRecord(FHandle);
    // A peer whose window is gone still has to return a number, so it answers with the desktop's
    // own scale.
    return window ? window->Dpi : FDesktop.FDpi;
  }
  void SetBounds(const graphics::Rect& bounds) override {
    if (Window* window = Record()) window->Bounds = bounds;
  }
  void SetColor(const TColor& color) override {
    if (Window* window = Record()) window->Color = color;
  }
  void SetCursor(TCursor cursor) override {
    if (Window* window = Record()) window->Cursor = cursor;
  }
  void Repaint() override {
    // Nothing is drawn; the record only counts the requests.
    if (Window* window = Record()) ++window->Repaints;
  }
  void SetChecked(bool checked) override {
    if (Window* window = Record()) window->Checked = checked;
  }
  void SetItems(const std::vector<std::string>& items) override {
    if (Window* window = Record()) {
      window->Items = items;
      // An index into the old items means nothing for the new ones, so a new list starts with no
      // item picked.
      window->ItemIndex = -1;
    }
  }
  void SetItemIndex(int index) override {
    if (Window* window = Record()) window->ItemIndex = index;
  }
  void SetProgress(int position, int max) override {
    if (Window* window = Record()) {
      window->Position = position;
      window->Max = max;
    }
  }
  void SetListItems(const std::vector<TListItem>& items) override {
    Window* window = Record();
    if (!window) return;
    window->Items.clear();
    // Items and HasThumbnail are rebuilt together and stay equally long, so one index serves both.
    window->HasThumbnail.clear();
    for (const TListItem& item : items) {
      window->Items.push_back(item.Caption);
      window->HasThumbnail.push_back(item.Thumbnail != nullptr);
    }
    // The old selection held indices into the old items.
    window->Selection.clear();
  }
  void SetListThumbnail(int index, const TListItem& item) override {
    Window* window = Record();
    // An index outside the list is ignored, so a thumbnail that arrives after the list became
    // shorter does no harm.
    if (window && index >= 0 && index < static_cast<int>(window->HasThumbnail.size())) {
      window->HasThumbnail[index] = item.Thumbnail != nullptr;
    }
  }
  void SetSelection(const std::vector<int>& indices) override {
    if (Window* window = Record()) window->Selection = indices;
  }

 private:
  // Looked up anew on each call and null once the window is destroyed; a stored pointer would
  // dangle then.
  Window* Record() { return FDesktop.FindRecord(FHandle); }

  HeadlessDesktop& FDesktop;
  WindowHandle FHandle;
};

// The desktop registers itself with FSystem for its whole life; the destructor withdraws the
// pointer so that FSystem is not left with a dead one.
HeadlessDesktop::HeadlessDesktop() { FSystem.SetWindowSystem(this); }

HeadlessDesktop::~HeadlessDesktop() { FSystem.SetWindowSystem(nullptr); }

std::vector<const Window*> HeadlessDesktop::Windows() const {
  // The pointers lead to the live records, so later changes show through them, and destroying a
  // window makes its pointer invalid.
  std::vector<const Window*> all;
  for (const auto& [handle, window] : FWindows) all.push_back(&window);
  return all;
}

const Window& HeadlessDesktop::WindowOf(WindowHandle handle) const {
  const auto found = FWindows.find(handle);
  // An unknown handle throws here. FindRecord returns null instead, for callers that expect a
  // window to be gone.
  if (found == FWindows.end()) throw std::logic_error("no such window");
  return found->second;
}

// The cast removes only the const that WindowOf adds, since this method is not const itself.
Window& HeadlessDesktop::Record(WindowHandle handle) { return const_cast<Window&>(WindowOf(handle)); }

Window* HeadlessDesktop::FindRecord(WindowHandle handle) {
  const auto found = FWindows.find(handle);
  return found == FWindows.end() ? nullptr : &found->second;
}

const Window* HeadlessDesktop::FindForm(const std::string& caption) const {
  for (const auto& [handle, window] : FWindows) {
    // Hidden forms do not count, so null can mean that the form exists but is not shown.
    if (window.Kind == WindowKind::Form && window.Visible && window.Caption == caption) return &window;
  }
  return nullptr;
}

std::vector<const Window*> HeadlessDesktop::ChildrenOf(WindowHandle parent) const {
  std::vector<const Window*> children;
  for (const auto& [handle, window] : FWindows) {
    // Only direct children; windows nested deeper have another parent.
    if (window.Parent == parent) children.push_back(&window);
  }
  return children;
}

void HeadlessDesktop::Click(WindowHandle handle) {
  const Window& window = WindowOf(handle);
  // The kind is checked first because the casts below rely on it: each record of these kinds was
  // made with a control of the matching class.
  if (window.Kind != WindowKind::Button && window.Kind != WindowKind::Panel && window.Kind != WindowKind::CheckBox) {
    throw std::logic_error("only a button, a check box or a panel can be clicked");
  }
  // A user can only click what is on the screen.
  for (const Window* shown = &window; shown && shown->Kind != WindowKind::Application;
       shown = FWindows.contains(shown->Parent) ? &WindowOf(shown->Parent) : nullptr) {
    // The walk climbs from the control through its parents and stops at the application window or
    // at a parent with no record. One hidden link is enough to refuse the click.
    if (!shown->Visible) throw std::logic_error("the control is not on the screen");
  }
  // A disabled control takes no click. One that takes the focus takes it first; when the
  // control left refuses to let it go (a wrong number, say), the click does not happen.
  if (!EnabledOnScreen(window)) return;
  if (window.Control->TabStop()) {
    MoveFocus(handle);
    // MoveFocus tells the edit box that is left, and its handler may take the focus back, in which
    // case FFocus no longer names this control.
    if (FFocus != handle) return;
  }
  if (window.Kind == WindowKind::Button) {
    ClickButton(static_cast<TButton&>(*window.Control));
  } else if (window.Kind == WindowKind::CheckBox) {
    TCheckBox& box = static_cast<TCheckBox&>(*window.Control);
    // The record's Checked is not changed here: the control hears of the toggle, and the record
    // follows when SetChecked is called on the peer.
    box.Application().Dispatch([&box] { box.UserToggled(); });
  } else {
    TPanel& panel = static_cast<TPanel&>(*window.Control);
    panel.Application().Dispatch([&panel] { panel.Click(); });
  }
}

// Finds the record and throws if it is of another kind or is hidden, itself or through a parent.
// It does not look at Enabled: callers test that with EnabledOnScreen and return quietly, as a
// disabled control ignores the user.
Window& HeadlessDesktop::ShownControl(WindowHandle handle, WindowKind kind, const char* what) {
  Window& window = Record(handle);
  if (window.Kind != kind) throw std::logic_error(std::string("the window is not ") + what);
  for (const Window* shown = &window; shown && shown->Kind != WindowKind::Application;
       shown = FWindows.contains(shown->Parent) ? &WindowOf(shown->Parent) : nullptr) {
    if (!shown->Visible) throw std::logic_error("the control is not on the screen");
  }
  return window;
}

void HeadlessDesktop::TypeText(WindowHandle handle, const std::string& text) {
  if (!EnabledOnScreen(ShownControl(handle, WindowKind::Edit, "an edit box"))) return;
  MoveFocus(handle);
  // Moving the focus may have run a handler that destroyed this window or took the focus back, so
  // both are checked before the text is written.
  Window* window = FindRecord(handle);
  if (!window || FFocus != handle) return;
  // The text replaces the old caption as a whole, and the record is updated first so that the
  // handler finds the window showing it.
  window->Caption = text;
  window->TextSelected = false;
  TEdit& edit = static_cast<TEdit&>(*window->Control);
  edit.Application().Dispatch([&edit, text] { edit.UserChangedText(text); });
}

void HeadlessDesktop::TypeKeys(const std::string& keys) {
  for (const char key : keys) {
    // The focus is looked up for every key, because the handler of the previous key may have moved
    // it or destroyed the window.
    Window* focused = FindRecord(FFocus);
    if (focused && focused->Kind == WindowKind::Edit) {
      // With "12" in the box the key 3 gives "123"; if the text was selected it gives "3".
      const std::string text = (focused->TextSelected ? std::string() : focused->Caption) + key;
      focused->Caption = text;
      focused->TextSelected = false;
      TEdit& edit = static_cast<TEdit&>(*focused->Control);
      edit.Application().Dispatch([&edit, text] { edit.UserChangedText(text); });
      continue;
    }
    TForm* form = ActiveForm();
    // With no form to receive it the key is dropped, and the next one is tried.
    if (!form) continue;
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    for (auto& [handle, window] : FWindows) {
      if (window.Kind != WindowKind::Button || &FormOf(handle) != form || !window.Visible || !EnabledOnScreen(window)) {
        continue;
      }
      // The letter after the first & is the button's key, in either case: "&Save" answers to s and
      // S. A caption that ends in & has none.
      const std::size_t mark = window.Caption.find('&');
      if (mark != std::string::npos && mark + 1 < window.Caption.size() &&
          lower(window.Caption[mark + 1]) == lower(key)) {
        ClickButton(static_cast<TButton&>(*window.Control));
        // The loop must end here: the click may have changed FWindows, which is being walked. It
        // also means that only the first matching button is clicked.
        break;
      }
    }
  }
}

void HeadlessDesktop::PressCtrlKey(char letter) {
  const Window* focused = FindRecord(FFocus);
  // An edit box with the focus keeps Ctrl keys to itself, so the form's shortcuts do not see them.
  if (focused && focused->Kind == WindowKind::Edit) return;
  TForm* form = ActiveForm();
  if (!form || !form->Visible()) return;
  form->Application().Dispatch([form, letter] {
    // Letter keys have the code of the upper-case letter, so s is sent as 83, the code of S.
    auto key = static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(letter)));
    form->ShortCut(key);
  });
}

void HeadlessDesktop::Spin(WindowHandle handle, int delta) {
  Window& window = ShownControl(handle, WindowKind::Edit, "an edit box");
  // A low bound above the high one marks an edit box without up-down buttons. The check also gives
  // std::clamp below the ordered bounds it requires.
  if (window.SpinLow > window.SpinHigh) throw std::logic_error("the edit box has no up-down buttons");
  if (!EnabledOnScreen(window)) return;
  // Text that is no number counts as the low bound. In a range of 1 to 10, "abc" with delta 1
  // gives 2, and "9" with delta 5 stops at 10.
  int value = window.SpinLow;
  try {
    value = std::stoi(window.Caption);
  } catch (const std::exception&) {
  }
  value = std::clamp(value + delta, window.SpinLow, window.SpinHigh);
  const std::string text = std::to_string(value);
  window.Caption = text;
  TEdit& edit = static_cast<TEdit&>(*window.Control);
  edit.Application().Dispatch([&edit, text] { edit.UserChangedText(text); });
}

void HeadlessDesktop::MoveFocus(WindowHandle handle) {
  const WindowHandle left = FFocus;
  // FFocus changes before the old control hears of it, so that a handler that sets the focus back
  // has the last word. Callers that need the focus compare FFocus afterwards.
  FFocus = handle;
  // Focusing the same window again is no departure, so UserLeft is not called.
  if (left == handle) return;
  const Window* previous = FindRecord(left);
  // Only edit boxes are told that the user left; a previous window that is already destroyed has
  // no record and is skipped.
  if (!previous || previous->Kind != WindowKind::Edit) return;
  TEdit& edit = static_cast<TEdit&>(*previous->Control);
  edit.Application().Dispatch([&edit] { edit.UserLeft(); });
}

bool HeadlessDesktop::EnabledOnScreen(const Window& window) const {
  for (const Window* shown = &window; shown && shown->Kind != WindowKind::Application;
       shown = FWindows.contains(shown->Parent) ? &WindowOf(shown->Parent) : nullptr) {
    // A disabled parent disables everything inside it, though the children's own flags stay set.
    if (!shown->Enabled) return false;
  }
  return true;
}

void HeadlessDesktop::PickItem(WindowHandle handle, int index) {
  Window& window = ShownControl(handle, WindowKind::ComboBox, "a combo box");
  if (!EnabledOnScreen(window)) return;
  // Checked only for an enabled box; on a disabled one the call returns before the index is looked
  // at.
  if (index < 0 || index >= static_cast<int>(window.Items.size())) throw std::logic_error("no such item");
  window.ItemIndex = index;
  TComboBox& box = static_cast<TComboBox&>(*window.Control);
  box.Application().Dispatch([&box, index] { box.UserPicked(index); });
}

void HeadlessDesktop::SelectItems(WindowHandle handle, const std::vector<int>& indices) {
  Window& window = ShownControl(handle, WindowKind::ListView, "a list view");
  if (!EnabledOnScreen(window)) return;
  for (int index : indices) {
    // Every index is checked before Selection is written, so a bad one leaves the old selection in
    // place.
    if (index < 0 || index >= static_cast<int>(window.Items.size())) throw std::logic_error("no such item");
  }
  window.Selection = indices;
  TListView& list = static_cast<TListView&>(*window.Control);
  list.Application().Dispatch([&list, indices] { list.UserSelected(indices); });
}

void HeadlessDesktop::KeyDownOn(WindowHandle handle, std::uint16_t key) {
  Window& window = ShownControl(handle, WindowKind::ListView, "a list view");
  if (!EnabledOnScreen(window)) return;
  TListView& list = static_cast<TListView&>(*window.Control);
  list.Application().Dispatch([&list, key] { list.KeyDown(key); });
}

void HeadlessDesktop::DragItems(WindowHandle handle, const std::vector<int>& indices, int dropIndex) {
  if (!EnabledOnScreen(ShownControl(handle, WindowKind::ListView, "a list view"))) return;
  // The dragged items are selected first, so the list hears of the selection before it hears of
  // the drop.
  SelectItems(handle, indices);
  // Looked up again because the selection handler may have destroyed the list; WindowOf then
  // throws.
  TListView& list = static_cast<TListView&>(*WindowOf(handle).Control);
  list.Application().Dispatch([&list, dropIndex] { list.UserDropped(dropIndex); });
}

void HeadlessDesktop::DropFiles(WindowHandle handle, const std::vector<std::string>& paths) {
  const Window& window = WindowOf(handle);
  if (window.Kind != WindowKind::Form) throw std::logic_error("files are dropped on a form");
  // Files reach only an enabled form whose extended style accepts them; otherwise the drop is
  // ignored. The style is read from the record, so a SetWindowLong call takes effect here.
  if (!(window.ExStyle & window_style::kExAcceptFiles) || !window.Enabled) return;
  TForm& form = static_cast<TForm&>(*window.Control);
  form.Application().Dispatch([&form, paths] { form.FilesDropped(paths); });
}

void HeadlessDesktop::KeyUp(std::uint16_t key) {
  TForm* form = ActiveForm();
  if (!form || !form->Visible()) return;
  form->Application().Dispatch([form, key] {
    // The handler gets a local copy, because the captured key is const inside the lambda.
    std::uint16_t released = key;
    form->KeyUp(released);
  });
}

// Sends the key to the given form whether or not it is the active one, which KeyUp would choose.
void HeadlessDesktop::KeyUpOn(TForm& form, std::uint16_t key) {
  if (!form.Visible()) return;
  form.Application().Dispatch([&form, key] {
    std::uint16_t released = key;
    form.KeyUp(released);
  });
}

void HeadlessDesktop::ChangeDpi(WindowHandle handle, int dpi, const graphics::Rect& suggested) {
  Window& window = Record(handle);
  if (window.Kind != WindowKind::Form) throw std::logic_error("a form's window changes its scale");
  // Set before the form is told, so that the peer's Dpi already answers with the new value inside
  // DpiChanged.
  window.Dpi = dpi;
  TForm& form = static_cast<TForm&>(*window.Control);
  form.Application().Dispatch([&form, dpi, suggested] {
    form.DpiChanged(dpi);
    // The suggested rectangle is applied after the form has taken the new scale, and only when it
    // scales at all.
    if (form.Scaled()) form.SetBounds(suggested.Left, suggested.Top, suggested.Width(), suggested.Height());
  });
}

void HeadlessDesktop::ChangeMonitors(const std::vector<MonitorArea>& monitors) {
  // The new monitors must be in place first, because DisplayResized fits maximised forms to the
  // screen size that FSystem reports.
  FSystem.SetMonitors(monitors);
  DisplayResized();
  std::vector<WindowHandle> forms;
  for (const auto& [handle, window] : FWindows) {
    // Only visible top-level forms are told of the change; child forms are left out.
    if (window.Kind == WindowKind::Form && !(window.Style & window_style::kChild) && window.Visible) {
      forms.push_back(handle);
    }
  }
  // A form may destroy other forms when it hears of the change: each is looked up again.
  for (WindowHandle handle : forms) {
    const Window* window = FindRecord(handle);
    if (!window || !window->Control) continue;
    TForm* form = static_cast<TForm*>(window->Control);
    form->Application().Dispatch([form] { form->WMDisplayChange(); });
  }
}

// The key data of a key pressed with Alt: repeat count 1, the context bit (29) set.
void HeadlessDesktop::SysKeyDown(std::uint16_t key) {
  TForm* form = ActiveForm();
  if (!form || !form->Visible()) return;
  TWMKey message{key, 0x20000001, false};
  // The message is passed by reference, so a change the handler makes to PassOn can be read in the
  // next line.
  form->Application().Dispatch([form, &message] { form->WMSysKeyDown(message); });
  FSysKeys.push_back({key, message.PassOn});
}

// The dialog keys as the window system handles them: Enter clicks the button that has the
// focus, or else the default button; Esc clicks the cancel button; Tab moves the focus on.
void HeadlessDesktop::PressKey(Key key) {
  TForm* form = ActiveForm();
  if (!form || !form->Visible()) return;
  switch (key) {
    case Key::Enter: {
      const auto focused = FWindows.find(FFocus);
      // The focused button wins over the default one. With the focus elsewhere, or on a window
      // that is gone, Enter goes to the default button, if there is one.
      if (focused != FWindows.end() && focused->second.Kind == WindowKind::Button) {
        ClickButton(static_cast<TButton&>(*focused->second.Control));
      } else if (TButton* button = form->DefaultButton()) {
        ClickButton(*button);
      }
      break;
    }
    case Key::Escape:
      if (TButton* button = form->CancelButton()) ClickButton(*button);
      break;
    case Key::Tab: {
      const std::vector<TControl*> cycle = form->TabCycle();
      if (cycle.empty()) break;
      const auto current =
          std::find_if(cycle.begin(), cycle.end(), [this](const TControl* c) { return c->Handle() == FFocus; });
      // Past the last control the cycle starts again: of three controls, Tab on the third leads to
      // the first. A focus outside the cycle also leads to the first.
      const auto next = current == cycle.end() || current + 1 == cycle.end() ? cycle.begin() : current + 1;
      (*next)->SetFocus();
      break;
    }
  }
}

void HeadlessDesktop::CloseByTitleBar(WindowHandle handle) {
  // The handle may also be that of a control on the form, since FormOf climbs to the form.
  TForm& form = FormOf(handle);
  form.Application().Dispatch([&form] { form.Close(); });
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateApplicationWindow(TApplication& application) {
  Window window = WindowOfKind(WindowKind::Application);
  window.ClassName = window_class::kApplication;
  window.Caption = application.Title();
  // There is no control to copy from, so Make leaves the caption and class set above as they are.
  return Make(std::move(window), nullptr, nullptr);
}

WindowHandle HeadlessDesktop::AddForeignWindow(const std::string& className, const std::string& title,
                                               int clientWidth, int clientHeight) {
  Window window;
  window.Handle = FNextHandle++;
  window.Kind = WindowKind::Foreign;
  window.ClassName = className;
  window.Caption = title;
  // The rectangle starts at 0,0 and holds the client size. A maximised child form inside this
  // window takes its size from it.
  window.Bounds = {0, 0, clientWidth, clientHeight};
  window.Visible = true;
  const WindowHandle handle = window.Handle;
  // No peer is made for this window, so no peer's destructor removes the record;
  // DestroyForeignWindow does.
  FWindows.emplace(handle, std::move(window));
  return handle;
}

// The records go first, so that the forms find their windows gone when they hear of it.
void HeadlessDesktop::DestroyForeignWindow(WindowHandle handle) {
  // The forms are collected first because the parent links vanish with the records. Only forms
  // directly inside the window are told.
  std::vector<TForm*> forms;
  for (const auto& [child, window] : FWindows) {
    if (window.Parent == handle && window.Kind == WindowKind::Form) {
      forms.push_back(static_cast<TForm*>(window.Control));
    }
  }
  DestroyWithChildren(handle);
  for (TForm* form : forms) {
    form->Application().Dispatch([form] { form->WindowDestroyed(); });
  }
}

void HeadlessDesktop::DestroyWithChildren(WindowHandle handle) {
  // Destroy erases from FWindows, so the children are listed before any is removed. They go before
  // their parent, each with its own children first.
  std::vector<WindowHandle> children;
  for (const auto& [child, window] : FWindows) {
    if (window.Parent == handle) children.push_back(child);
  }
  for (WindowHandle child : children) DestroyWithChildren(child);
  Destroy(handle);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateFormWindow(TForm& form, const TCreateParams& params) {
  // A parent of 0 means a top-level form. Any other handle must belong to an existing window, or
  // no record is made.
  if (params.WndParent != 0 && !FWindows.contains(params.WndParent)) {
    throw saver::EOSError("Cannot create a window (system error 1400)");  // invalid window handle
  }
  Window window = WindowOfKind(WindowKind::Form);
  window.ClassName = window_class::kForm;
  window.BorderStyle = form.BorderStyle();
  window.Color = form.Color();
  window.Style = params.Style;
  window.ExStyle = params.ExStyle;
  auto peer = Make(std::move(window), &form, nullptr);
  // Make fills the caption and bounds from the form, so the values from params must be written
  // after it or they would be lost. X = 10 with Width = 200 gives a right edge of 210.
  Window& made = Record(peer->Handle());
  made.Parent = params.WndParent;
  made.Caption = params.Caption;
  made.Bounds = {params.X, params.Y, params.X + params.Width, params.Y + params.Height};
  return peer;
}

void HeadlessDesktop::ApplyWindowState(WindowHandle handle) {
  Window* window = FindRecord(handle);
  // Hidden forms are left alone; a maximised one is sized when it is shown.
  if (!window || window->Kind != WindowKind::Form || !window->Visible) return;
  TForm& form = static_cast<TForm&>(*window->Control);
  if (form.WindowState() != TWindowState::wsMaximized) return;
  int width = FSystem.GetSystemMetrics(system_metric::kScreenWidth);
  int height = FSystem.GetSystemMetrics(system_metric::kScreenHeight);
  // A child form fills its parent instead of the screen, and shrinks to 0 by 0 when the parent has
  // no record.
  if (window->Style & window_style::kChild) {
    const Window* parent = FindRecord(window->Parent);
    width = parent ? parent->Bounds.Width() : 0;
    height = parent ? parent->Bounds.Height() : 0;
  }
  // The form hears of its new size as from the window system.
  form.SetBounds(0, 0, width, height);
}

WindowHandle HeadlessDesktop::FindTopLevelWindow(const std::string& className, const std::string& title) const {
  for (const auto& [handle, window] : FWindows) {
    // Applications, foreign windows and forms without the child style are top-level. The style is
    // read from the record, so changing it with SetWindowLong changes the answer.
    const bool topLevel = window.Kind == WindowKind::Application || window.Kind == WindowKind::Foreign ||
                          (window.Kind == WindowKind::Form && !(window.Style & window_style::kChild));
    if (!topLevel) continue;
    // An empty class name or title matches everything, so with both empty the first top-level
    // window is returned. Hidden windows are found too.
    if (!className.empty() && window.ClassName != className) continue;
    if (!title.empty() && window.Caption != title) continue;
    return handle;
  }
  return 0;
}

bool HeadlessDesktop::ShowWindowBy(WindowHandle handle, int command) {
  Window& window = Record(handle);
  const bool wasVisible = window.Visible;
  // Every command but kHide shows the window. This goes past the peer, so a maximised form is not
  // resized as it is in the peer's SetVisible.
  SetVisibility(window, command != show_window::kHide);
  return wasVisible;
}

void HeadlessDesktop::SetVisibility(Window& window, bool visible) {
  const bool wasVisible = window.Visible;
  window.Visible = visible;
  // OnFormHidden is called only when a visible form becomes hidden, not when one is hidden again
  // or destroyed.
  if (wasVisible && !visible && window.Kind == WindowKind::Form && OnFormHidden) OnFormHidden(window);
}

std::int32_t HeadlessDesktop::WindowLong(WindowHandle handle, int index) const {
  const Window& window = WindowOf(handle);
  if (index == window_long::kStyle) return static_cast<std::int32_t>(window.Style);
  if (index == window_long::kExtendedStyle) return static_cast<std::int32_t>(window.ExStyle);
  // An index other than the two styles reads as 0, and SetWindowLong ignores it.
  return 0;
}

void HeadlessDesktop::SetWindowLong(WindowHandle handle, int index, std::int32_t value) {
  Window& window = Record(handle);
  if (index == window_long::kStyle) window.Style = static_cast<std::uint32_t>(value);
  if (index == window_long::kExtendedStyle) window.ExStyle = static_cast<std::uint32_t>(value);
}

void HeadlessDesktop::DisplayResized() {
  // Resizing a form runs its handlers, which may change FWindows, so the handles are listed first
  // and ApplyWindowState looks each one up.
  std::vector<WindowHandle> forms;
  for (const auto& [handle, window] : FWindows) {
    if (window.Kind == WindowKind::Form && !(window.Style & window_style::kChild)) forms.push_back(handle);
  }
  for (WindowHandle form : forms) ApplyWindowState(form);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateButton(TButton& button, WindowPeer& parent) {
  Window window = WindowOfKind(WindowKind::Button);
  // Copied once, when the window is made; PressKey asks the form for these buttons and does not
  // read the flags.
  window.DefaultButton = button.Default();
  window.CancelButton = button.Cancel();
  return Make(std::move(window), &button, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateLabel(TLabel& label, WindowPeer& parent) {
  return Make(WindowOfKind(WindowKind::Label), &label, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreatePanel(TPanel& panel, WindowPeer& parent) {
  Window window = WindowOfKind(WindowKind::Panel);
  window.BevelOuter = panel.BevelOuter();
  window.BevelInner = panel.BevelInner();
  window.Color = panel.Color();
  return Make(std::move(window), &panel, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateEdit(TEdit& edit, WindowPeer& parent) {
  Window window = WindowOfKind(WindowKind::Edit);
  // The range is copied when the window is made, and Spin works with this copy.
  window.SpinLow = edit.SpinLow();
  window.SpinHigh = edit.SpinHigh();
  return Make(std::move(window), &edit, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateCheckBox(TCheckBox& checkBox, WindowPeer& parent) {
  Window window = WindowOfKind(WindowKind::CheckBox);
  window.Checked = checkBox.Checked();
  return Make(std::move(window), &checkBox, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateComboBox(TComboBox& comboBox, WindowPeer& parent) {
  return Make(WindowOfKind(WindowKind::ComboBox), &comboBox, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateProgressBar(TProgressBar& progressBar, WindowPeer& parent) {
  return Make(WindowOfKind(WindowKind::ProgressBar), &progressBar, &parent);
}

std::unique_ptr<WindowPeer> HeadlessDesktop::CreateListView(TListView& listView, WindowPeer& parent) {
  return Make(WindowOfKind(WindowKind::ListView), &listView, &parent);
}

TextExtent HeadlessDesktop::MeasureText(const std::string& text, const TFont& font) {
  const int characterWidth = font.Style == TFontStyle::fsBold ? kBoldCharacterWidth : kCharacterWidth;
  // The width depends only on the number of chars and the font style, so layouts come out the same
  // on every machine: five bold chars measure 5 * kBoldCharacterWidth. The font's size plays no
  // part.
  return {static_cast<int>(text.size()) * characterWidth, kLineHeight};
}

void HeadlessDesktop::RunMessageLoop(TApplication&) {
  // Clears a quit left from an earlier run, which would otherwise end this loop at once.
  FQuit = false;
  while (!FQuit && !FIdleActions.empty()) {
    FireDueTimers();
    // A timer tick may have asked to quit; the next action then stays in the queue.
    if (FQuit) break;
    auto action = std::move(FIdleActions.front());
    // The action is removed before it runs, so it may queue further actions or start a nested loop
    // without being run twice.
    FIdleActions.pop_front();
    action(*this);
  }
}

std::unique_ptr<WindowPeer> HeadlessDesktop::Make(Window window, TControl* control, const WindowPeer* parent) {
  // Handles count upwards, so a stale handle finds no record instead of a newer window.
  window.Handle = FNextHandle++;
  window.Parent = parent ? parent->Handle() : 0;
  window.Control = control;
  window.Dpi = FDpi;
  // The record starts as a copy of the control's state; later changes arrive through the peer. The
  // application window has no control and keeps what its caller set.
  if (control) {
    window.Caption = control->Caption();
    window.Bounds = control->BoundsRect();
    window.Visible = control->Visible();
    window.Font = control->Font();
    window.Cursor = control->Cursor();
  }
  // Kept aside because the record is moved into the map in the next line.
  const WindowHandle handle = window.Handle;
  FWindows.emplace(handle, std::move(window));
  return std::make_unique<HeadlessPeer>(*this, handle);
}

void HeadlessDesktop::Destroy(WindowHandle handle) {
  FWindows.erase(handle);
  // The focus is dropped without a UserLeft call, as the control may already be going away. Key
  // calls then fall back to the form that ActiveForm finds.
  if (FFocus == handle) FFocus = 0;
}

TForm& HeadlessDesktop::FormOf(WindowHandle handle) {
  // Climbs from the window to the form that holds it; a form's own handle gives that form. If the
  // chain ends without a form, WindowOf throws on the missing parent.
  const Window* window = &WindowOf(handle);
  while (window->Kind != WindowKind::Form) window = &WindowOf(window->Parent);
  return static_cast<TForm&>(*window->Control);
}

TForm* HeadlessDesktop::ActiveForm() {
  // The focused window decides, even if its form is hidden, which is why callers test Visible
  // themselves. A foreign window has no form to return.
  if (FWindows.contains(FFocus) && FWindows.at(FFocus).Kind != WindowKind::Foreign) return &FormOf(FFocus);
  // Without a focus the search runs backwards from the highest handle, so the visible form made
  // last is taken as the active one.
  for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it) {
    if (it->second.Kind == WindowKind::Form && it->second.Visible) return static_cast<TForm*>(it->second.Control);
  }
  return nullptr;
}

void HeadlessDesktop::ClickButton(TButton& button) {
  // Clicks by mouse, by caption letter and by dialog key all end here, so each runs inside the
  // application's Dispatch.
  button.Application().Dispatch([&button] { button.Click(); });
}

}  // namespace platform::headless

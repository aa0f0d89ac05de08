// The windows of the controls the user types into and picks from: the system's own edit box,
// check box, combo box, progress bar and list view, each telling its object what the user did.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/check_box.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/list_view.h"
#include "platform/progress_bar.h"
#include "platform/win32/handles.h"
#include "platform/win32/native_window.h"
#include "platform/win32/win32_backend.h"

namespace platform::win32 {
namespace {

// A box with a spin range has the system's up-down buttons beside it, which write the number
// into the box (the box hears it as the user's change) and follow the box's place and state.
class EditWindow : public NativeWindow {
 public:
  EditWindow(Win32Backend& backend, TEdit& edit, HWND window) : NativeWindow(backend, &edit, window), FEdit(edit) {
    if (!edit.HasSpin()) return;
    FSpin = ::CreateWindowExA(0, UPDOWN_CLASSA, "",
                              WS_CHILD | (edit.Visible() ? WS_VISIBLE : 0) | UDS_SETBUDDYINT | UDS_ALIGNRIGHT |
                                  UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                              0, 0, 0, 0, ::GetParent(window), nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!FSpin) return;
    ::SendMessageA(FSpin, UDM_SETRANGE32, static_cast<WPARAM>(edit.SpinLow()), edit.SpinHigh());
    ::SendMessageA(FSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(window), 0);
  }
  ~EditWindow() override {
    if (FSpin && ::IsWindow(FSpin)) ::DestroyWindow(FSpin);
  }

  void SetBounds(const graphics::Rect& bounds) override {
    NativeWindow::SetBounds(bounds);
    // The buttons take their place at the box's right again, narrowing it.
    if (FSpin) ::SendMessageA(FSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Hwnd()), 0);
  }
  void SetVisible(bool visible) override {
    NativeWindow::SetVisible(visible);
    if (FSpin) ::ShowWindow(FSpin, visible ? SW_SHOW : SW_HIDE);
  }
  void SetEnabled(bool enabled) override {
    NativeWindow::SetEnabled(enabled);
    if (FSpin) ::EnableWindow(FSpin, enabled ? TRUE : FALSE);
  }
  void SelectAllText() override {
    if (Hwnd()) ::SendMessageA(Hwnd(), EM_SETSEL, 0, -1);
  }

  // A text set by the program is no change of the user's. The text the user typed comes back
  // here through the object and is not set again: that would put the caret back at the start.
  void SetCaption(const std::string& caption) override {
    if (!Hwnd() || caption == Text()) return;
    FSetting = true;
    NativeWindow::SetCaption(caption);
    FSetting = false;
  }
  bool Commanded(unsigned code) override {
    if (code == EN_KILLFOCUS) {
      FEdit.Application().Dispatch([this] { FEdit.UserLeft(); });
      return true;
    }
    if (code != EN_CHANGE || FSetting) return code == EN_CHANGE;
    const std::string text = Text();
    FEdit.Application().Dispatch([this, &text] { FEdit.UserChangedText(text); });
    return true;
  }

 private:
  std::string Text() const {
    // The length leaves out the closing null, while the call below counts it: "abc" gives a string
    // of 3 and a buffer size of 4, the null landing on the string's own terminator.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(Hwnd())), '\0');
    ::GetWindowTextA(Hwnd(), text.data(), static_cast<int>(text.size() + 1));
    return text;
  }

  TEdit& FEdit;
  bool FSetting = false;
  HWND FSpin = nullptr;
};

class CheckBoxWindow : public NativeWindow {
 public:
  CheckBoxWindow(Win32Backend& backend, TCheckBox& box, HWND window) : NativeWindow(backend, &box, window), FBox(box) {
    SetChecked(box.Checked());
  }
  void SetChecked(bool checked) override {
    if (Hwnd()) ::SendMessageA(Hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  bool Commanded(unsigned code) override {
    if (code != BN_CLICKED) return false;
    FBox.Application().Dispatch([this] { FBox.UserToggled(); });
    return true;
  }

 private:
  TCheckBox& FBox;
};

// The window of a drop-down list is as tall as the box and its opened list together.
constexpr int kDroppedListHeight = 320;

class ComboBoxWindow : public NativeWindow {
 public:
  ComboBoxWindow(Win32Backend& backend, TComboBox& box, HWND window) : NativeWindow(backend, &box, window), FBox(box) {}

  void SetBounds(const graphics::Rect& bounds) override {
    NativeWindow::SetBounds({bounds.Left, bounds.Top, bounds.Right, bounds.Bottom + kDroppedListHeight});
  }
  void SetItems(const std::vector<std::string>& items) override {
    ::SendMessageA(Hwnd(), CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) {
      ::SendMessageA(Hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
  }
  void SetItemIndex(int index) override { ::SendMessageA(Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  void SetDroppedWidth(int width) override { ::SendMessageA(Hwnd(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0); }
  bool Commanded(unsigned code) override {
    if (code != CBN_SELCHANGE) return false;
    const int index = static_cast<int>(::SendMessageA(Hwnd(), CB_GETCURSEL, 0, 0));
    FBox.Application().Dispatch([this, index] { FBox.UserPicked(index); });
    return true;
  }

 private:
  TComboBox& FBox;
};

class ProgressBarWindow : public NativeWindow {
 public:
  using NativeWindow::NativeWindow;
  // The range goes first because the bar clamps a position to the range it has at that moment.
  // Going from a maximum of 50 to 200 with position 120, the other order would stop the bar at 50.
  void SetProgress(int position, int max) override {
    ::SendMessageA(Hwnd(), PBM_SETRANGE32, 0, max);
    ::SendMessageA(Hwnd(), PBM_SETPOS, static_cast<WPARAM>(position), 0);
  }
};

// The thumbnails live in the list's image list, one image per item at the item's index.
class ListViewWindow : public NativeWindow {
 public:
  ListViewWindow(Win32Backend& backend, TListView& list, HWND window)
      : NativeWindow(backend, &list, window), FList(list), FSize(list.ThumbnailSize()) {
    FImages = ::ImageList_Create(FSize, FSize, ILC_COLOR32, 16, 16);
    ::SendMessageA(Hwnd(), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(FImages));
    // Room beside and under each thumbnail for two lines of its caption at the window's scale.
    const int dpi = Dpi();
    ::SendMessageA(Hwnd(), LVM_SETICONSPACING, 0,
                   MAKELPARAM(FSize + ::MulDiv(24, dpi, 96), FSize + ::MulDiv(40, dpi, 96)));
    // The list's own procedure knows no drop: the release of a drag is caught before it.
    ::SetWindowSubclass(Hwnd(), DragProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  ~ListViewWindow() override {
    if (Hwnd()) ::RemoveWindowSubclass(Hwnd(), DragProcedure, 0);
    // The list view does not own an image list given to it.
    if (FImages) ::ImageList_Destroy(FImages);
  }

  void SetListItems(const std::vector<TListItem>& items) override {
    FSetting = true;
    ::SendMessageA(Hwnd(), LVM_DELETEALLITEMS, 0, 0);
    ::ImageList_RemoveAll(FImages);
    for (std::size_t k = 0; k < items.size(); ++k) {
      AddImage(items[k]);
      LVITEMA item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = static_cast<int>(k);
      item.iImage = static_cast<int>(k);
      item.pszText = const_cast<char*>(items[k].Caption.c_str());
      ::SendMessageA(Hwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    FSetting = false;
  }
  void SetListThumbnail(int index, const TListItem& item) override {
    const HBITMAP bitmap = ThumbnailBitmap(item);
    ::ImageList_Replace(FImages, index, bitmap, nullptr);
    ::DeleteObject(bitmap);
    ::SendMessageA(Hwnd(), LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
  }
  void SetSelection(const std::vector<int>& indices) override {
    FSetting = true;
    const int count = static_cast<int>(::SendMessageA(Hwnd(), LVM_GETITEMCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
      LVITEMA state{};
      state.stateMask = LVIS_SELECTED;
      state.state = std::binary_search(indices.begin(), indices.end(), k) ? LVIS_SELECTED : 0;
      ::SendMessageA(Hwnd(), LVM_SETITEMSTATE, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&state));
    }
    if (!indices.empty()) ::SendMessageA(Hwnd(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(indices.front()), FALSE);
    FSetting = false;
  }

  bool Notified(const NMHDR& header, LRESULT& result) override {
    if (header.code == LVN_ITEMCHANGED) {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (FSetting || !(change.uChanged & LVIF_STATE)) return false;
      std::vector<int> selection = Selected();
      FList.Application().Dispatch([this, &selection] { FList.UserSelected(selection); });
      result = 0;
      return true;
    }
    if (header.code == LVN_BEGINDRAG) {
      FDragging = true;
      ::SetCapture(Hwnd());
      result = 0;
      return true;
    }
    if (header.code == LVN_KEYDOWN) {
      const std::uint16_t key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
      FList.Application().Dispatch([this, key] { FList.KeyDown(key); });
      result = 0;
      return true;
    }
    return false;
  }

 private:
  // The item the dragged ones go before: the one under the point, or after the last.
  int DropIndexAt(POINT point) const {
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int index = static_cast<int>(::SendMessageA(Hwnd(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return index >= 0 ? index : static_cast<int>(::SendMessageA(Hwnd(), LVM_GETITEMCOUNT, 0, 0));
  }
  static LRESULT CALLBACK DragProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
    auto* list = reinterpret_cast<ListViewWindow*>(self);
    if (list->FDragging && (message == WM_LBUTTONUP || message == WM_CAPTURECHANGED)) {
      list->FDragging = false;
      if (message == WM_LBUTTONUP) {
        ::ReleaseCapture();
        const int index = list->DropIndexAt({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        list->FList.Application().Dispatch([list, index] { list->FList.UserDropped(index); });
        return 0;
      }
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
  }
  std::vector<int> Selected() const {
    std::vector<int> selection;
    for (int k = -1; (k = static_cast<int>(::SendMessageA(Hwnd(), LVM_GETNEXTITEM, static_cast<WPARAM>(k),
                                                          LVNI_SELECTED))) != -1;) {
      selection.push_back(k);
    }
    return selection;
  }
  void AddImage(const TListItem& item) {
    const HBITMAP bitmap = ThumbnailBitmap(item);
    ::ImageList_Add(FImages, bitmap, nullptr);
    ::DeleteObject(bitmap);
  }
  // The thumbnail centred on the window's colour in a square of the image list's size.
  HBITMAP ThumbnailBitmap(const TListItem& item) const {
    ScreenDC screen;
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, FSize, FSize);
    const HDC dc = ::CreateCompatibleDC(screen);
    const HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT square{0, 0, FSize, FSize};
    ::FillRect(dc, &square, ::GetSysColorBrush(COLOR_WINDOW));
    if (const graphics::Bitmap* picture = item.Thumbnail.get(); picture && !picture->Empty()) {
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = picture->Width();
      info.bmiHeader.biHeight = -picture->Height();
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = static_cast<WORD>(picture->BytesPerPixel() * 8);
      info.bmiHeader.biCompression = BI_RGB;
      const int width = std::min(picture->Width(), FSize);
      const int height = std::min(picture->Height(), FSize);
      ::SetDIBitsToDevice(dc, (FSize - width) / 2, (FSize - height) / 2, static_cast<DWORD>(width),
                          static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(picture->Height()),
                          picture->Row(0), &info, DIB_RGB_COLORS);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
  }

  TListView& FList;
  int FSize;
  HIMAGELIST FImages = nullptr;
  bool FSetting = false;  // the program changes the list: no notice is the user's
  bool FDragging = false;
};

}  // namespace

std::unique_ptr<WindowPeer> Win32Backend::CreateEdit(TEdit& edit, WindowPeer& parent) {
  const HWND window = MakeChild("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, edit, parent);
  return std::make_unique<EditWindow>(*this, edit, window);
}

std::unique_ptr<WindowPeer> Win32Backend::CreateCheckBox(TCheckBox& checkBox, WindowPeer& parent) {
  // BS_CHECKBOX does not toggle itself: a click only sends BN_CLICKED, and the mark changes when
  // SetChecked is called.
  const HWND window = MakeChild("BUTTON", WS_TABSTOP | BS_CHECKBOX, 0, checkBox, parent);
  return std::make_unique<CheckBoxWindow>(*this, checkBox, window);
}

std::unique_ptr<WindowPeer> Win32Backend::CreateComboBox(TComboBox& comboBox, WindowPeer& parent) {
  const HWND window = MakeChild("COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, comboBox, parent);
  auto peer = std::make_unique<ComboBoxWindow>(*this, comboBox, window);
  // The room for the opened list is added only by ComboBoxWindow::SetBounds, so the bounds are
  // applied through it once the peer exists.
  peer->SetBounds(comboBox.BoundsRect());
  return peer;
}

std::unique_ptr<WindowPeer> Win32Backend::CreateProgressBar(TProgressBar& progressBar, WindowPeer& parent) {
  const HWND window = MakeChild(PROGRESS_CLASSA, 0, 0, progressBar, parent);
  return std::make_unique<ProgressBarWindow>(*this, &progressBar, window);
}

std::unique_ptr<WindowPeer> Win32Backend::CreateListView(TListView& listView, WindowPeer& parent) {
  // Without LVS_SINGLESEL several items can be selected at once, which is why selections travel as
  // lists of indices.
  const HWND window = MakeChild(WC_LISTVIEWA, WS_TABSTOP | LVS_ICON | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE,
                                WS_EX_CLIENTEDGE, listView, parent);
  return std::make_unique<ListViewWindow>(*this, listView, window);
}

}  // namespace platform::win32

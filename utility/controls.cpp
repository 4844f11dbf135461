/*
 * Creates a real Win32 window for each C++ control and ties the two together with a window
 * property that points back at the object. A control's commands and notifications find their way
 * back to it by one path. Panels, pages and the tab control subclass their windows and pass their
 * children's WM_COMMAND and WM_NOTIFY up to the root form. The form's procedure finds the sending
 * control through the property and runs its HandleCommand or HandleNotify inside RunEventHandler.
 * The form attaches itself during WM_NCCREATE, and each child created under it takes the form's
 * message font.
 */
#include "controls.h"

#include <commctrl.h>

#include "app_errors.h"

namespace {

// The window class that CreateForm registers for every form.
const wchar_t kFormClass[] = L"KestaForm";
// Set by Attach, read by FromHandle and removed by FormProc on WM_NCDESTROY; its value is the
// owning TControl pointer.
const wchar_t kControlProperty[] = L"KestaControl";

// Control identifiers; below 100 lie the dialog codes (IDOK, IDCANCEL...)
// that the dialog keys send to the form itself.
int NextControlId() {
  // One counter for all controls; it only grows, so each child window gets a new id: 100, 101, and
  // so on.
  static int next = 100;
  return next++;
}

// The executable's module handle, used as hInstance for the form class, every window and the
// tooltip.
HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Splits on CR LF pairs only. For "a\r\n\r\nb" it gives {"a", "", "b"}, while "a\r\nb\r\n" gives
// {"a", "b"}: a trailing break adds no empty line, an empty text gives no lines and a lone LF
// stays inside its line.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Asks for the item's length, then its text. A negative length (an error) gives an empty string.
// The buffer has one extra character for the terminating null, which the final resize to the
// copied count drops.
std::wstring ListText(HWND hwnd, UINT length_message, UINT text_message,
                      int index) {
  const LRESULT length = SendMessageW(hwnd, length_message, index, 0);
  if (length < 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(hwnd, text_message, index,
                                      reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
  return text;
}

}  // namespace

// --- TControl ---------------------------------------------------------------

TControl::~TControl() { DestroyOwnWindow(); }

// The FromHandle check leaves alone a window whose property does not point at this object.
void TControl::DestroyOwnWindow() {
  // The window may be gone already, destroyed with its parent.
  if (hwnd_ && IsWindow(hwnd_) && FromHandle(hwnd_) == this)
    DestroyWindow(hwnd_);
  // Cleared in every case, so later calls on the object see no window.
  hwnd_ = nullptr;
}

// A window property, not the user data, marks the windows of this layer:
// the system's own windows (a tooltip, the parts of a picker) never carry it.
TControl* TControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  return static_cast<TControl*>(GetPropW(hwnd, kControlProperty));
}

// The property stays on the window until FormProc removes it at WM_NCDESTROY.
void TControl::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropW(hwnd, kControlProperty, this);
}

// Passes this as the create parameter, so that FormProc can attach a form at WM_NCCREATE, before
// its later creation messages. A top-level window gets no id, because there the HMENU argument
// would name a menu.
void TControl::CreateWindowControl(HWND parent, const wchar_t* window_class,
                                   DWORD style, DWORD ex_style, int left,
                                   int top, int width, int height,
                                   const std::wstring& text) {
  HMENU id = nullptr;
  if (parent) {
    style |= WS_CHILD;
    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId()));
  }
  HWND hwnd = CreateWindowExW(ex_style, window_class, text.c_str(), style,
                              left, top, width, height, parent, id, Instance(),
                              this);
  // On failure hwnd_ keeps its old value (null for a new control); each method below checks it.
  if (!hwnd) return;
  // The form attaches itself while its window is being created.
  if (FromHandle(hwnd) != this) Attach(hwnd);
  // Only children get the font, which is looked up through their root window.
  if (parent) ApplyFormFont(hwnd);
}

// A length of zero or less gives an empty string. The buffer is one longer for the null, then cut
// to the count actually copied.
std::wstring TControl::Text() const {
  if (!hwnd_) return {};
  const int length = GetWindowTextLengthW(hwnd_);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd_, &text[0], length + 1);
  text.resize(copied < 0 ? 0 : static_cast<size_t>(copied));
  return text;
}

void TControl::SetText(const std::wstring& text) {
  if (hwnd_) SetWindowTextW(hwnd_, text.c_str());
}

bool TControl::Visible() const {
  return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible) {
  // SW_SHOWNA shows the window without activating it.
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool TControl::Showing() const { return hwnd_ && IsWindowVisible(hwnd_); }

bool TControl::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }

void TControl::SetEnabled(bool enabled) {
  if (hwnd_) EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes are clamped to zero; TRUE repaints the moved window.
  if (hwnd_)
    MoveWindow(hwnd_, left, top, width < 0 ? 0 : width,
               height < 0 ? 0 : height, TRUE);
}

// GetWindowRect gives screen coordinates of the whole window. For a child, both corners, read as
// two POINTs, are mapped into the parent's client area. A top-level window keeps screen
// coordinates.
RECT TControl::BoundsRect() const {
  RECT rect{};
  if (!hwnd_) return rect;
  GetWindowRect(hwnd_, &rect);
  HWND parent = GetParent(hwnd_);
  if (parent && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

int TControl::Width() const {
  const RECT rect = BoundsRect();
  return rect.right - rect.left;
}

int TControl::Height() const {
  const RECT rect = BoundsRect();
  return rect.bottom - rect.top;
}

// Controls without their own handling ignore commands.
void TControl::HandleCommand(WORD) {}

LRESULT TControl::HandleNotify(NMHDR*) { return 0; }

// --- Containers -------------------------------------------------------------

TWinContainer::~TWinContainer() { DestroyOwnWindow(); }

// Keeps the previous procedure so that ForwardingProc can pass on everything it does not send to
// the form. The window must already be attached, since ForwardingProc finds the object through its
// property.
void TWinContainer::Subclass() {
  base_proc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForwardingProc)));
}

LRESULT CALLBACK TWinContainer::ForwardingProc(HWND hwnd, UINT msg,
                                               WPARAM wparam, LPARAM lparam) {
  auto* self = static_cast<TWinContainer*>(FromHandle(hwnd));
  // Commands and notifications of the controls inside go to the form, which
  // finds the control that sent them.
  if ((msg == WM_COMMAND && lparam != 0) || msg == WM_NOTIFY) {
    // Each container sends straight to the root, not to its next parent. A root that is the
    // container itself gets nothing forwarded, so a message is never sent back to its own window.
    HWND form = GetAncestor(hwnd, GA_ROOT);
    if (form && form != hwnd) return SendMessageW(form, msg, wparam, lparam);
  }
  WNDPROC base = self ? self->base_proc_ : nullptr;
  // With no object or no saved procedure, the message gets default processing.
  if (!base) return DefWindowProcW(hwnd, msg, wparam, lparam);
  return CallWindowProcW(base, hwnd, msg, wparam, lparam);
}

void TPanel::Create(HWND parent, int left, int top, int width, int height) {
  // WS_EX_CONTROLPARENT lets the dialog keys Tab into the panel's children; WS_CLIPCHILDREN keeps
  // the static from painting over them.
  CreateWindowControl(parent, L"STATIC", WS_VISIBLE | WS_CLIPCHILDREN,
                      WS_EX_CONTROLPARENT, left, top, width, height, L"");
  if (hwnd_) Subclass();
}

// --- Simple controls --------------------------------------------------------

void TLabel::Create(HWND parent, const std::wstring& caption, int left,
                    int top, int width, int height) {
  // SS_NOTIFY: the label takes the mouse, so that its hint can show.
  CreateWindowControl(parent, L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOTIFY, 0,
                      left, top, width, height, caption);
}

// hint_ is kept as a member because lpszText points into it. Without a window the hint is only
// stored. The first call creates the tooltip and registers the label; later calls only change the
// text.
void TLabel::SetHint(const std::wstring& hint) {
  hint_ = hint;
  if (!hwnd_) return;
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  // TTF_IDISHWND makes uId the label's handle; TTF_SUBCLASS lets the tooltip watch the label's
  // mouse messages itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(hwnd_);
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  tool.hinst = Instance();
  tool.lpszText = &hint_[0];
  if (!tooltip_) {
    // Owned by the root form and topmost; TTS_NOPREFIX shows an ampersand as it is.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, GetAncestor(hwnd_, GA_ROOT),
                               nullptr, Instance(), nullptr);
    // No tooltip is created here, so the next SetHint tries again.
    if (!tooltip_) return;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0,
                 reinterpret_cast<LPARAM>(&tool));
  }
}

std::wstring TLabel::Hint() const {
  // Reads the text back from the tooltip rather than hint_, so it is empty while no tooltip
  // exists.
  if (!tooltip_ || !hwnd_) return {};
  // What the tooltip window itself holds for this label.
  wchar_t buffer[1024] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = GetParent(hwnd_);
  tool.uId = reinterpret_cast<UINT_PTR>(hwnd_);
  tool.lpszText = buffer;
  // wparam is the buffer size in characters. A longer hint comes back cut, and the last element is
  // forced to null below.
  SendMessageW(tooltip_, TTM_GETTEXTW, sizeof buffer / sizeof buffer[0],
               reinterpret_cast<LPARAM>(&tool));
  buffer[sizeof buffer / sizeof buffer[0] - 1] = L'\0';
  return buffer;
}

TLabel::~TLabel() {
  // The tooltip is a popup owned by the form, not a child of the label, so it is destroyed here.
  // IsWindow covers a tooltip already gone with its owner.
  if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
}

void TEdit::Create(HWND parent, const std::wstring& text, int left, int top,
                   int width, int height, Kind kind, bool tab_stop) {
  DWORD style = WS_VISIBLE | ES_LEFT | ES_AUTOHSCROLL;
  // tab_stop false leaves the field out of the Tab order.
  if (kind == Kind::Password) style |= ES_PASSWORD;
  if (tab_stop) style |= WS_TABSTOP;
  CreateWindowControl(parent, L"EDIT", style, WS_EX_CLIENTEDGE, left, top,
                      width, height, text);
  // No limit of its own on the length of the text.
  if (hwnd_) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
}

bool TEdit::Masked() const {
  // A nonzero password character means the text is shown masked.
  return hwnd_ && SendMessageW(hwnd_, EM_GETPASSWORDCHAR, 0, 0) != 0;
}

void TMemo::Create(HWND parent, int left, int top, int width, int height) {
  CreateWindowControl(
      parent, L"EDIT",
      WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_LEFT | ES_MULTILINE |
          ES_AUTOVSCROLL | ES_READONLY,
      WS_EX_CLIENTEDGE, left, top, width, height, L"");
  // As for TEdit: zero removes the edit control's default limit on the text length.
  if (hwnd_) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
}

// The memo's text is its lines, each followed by a line break.
void TMemo::TLines::Add(const std::wstring& line) {
  HWND hwnd = memo_.Handle();
  // Nothing is added to a memo without a window.
  if (!hwnd) return;
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text;
  // A text that does not end in a line break (set as a whole) gets one
  // first; the last line is empty exactly when the text ends in one.
  if (length > 0) {
    // For "a\r\nb" the last line "b" has length 1, so the prefix CR LF is added and the text
    // becomes "a\r\nb\r\nline\r\n". For "a\r\n" the last line is empty and the new line follows
    // directly.
    const LRESULT last_line = SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0) - 1;
    const LRESULT last_start = SendMessageW(hwnd, EM_LINEINDEX, last_line, 0);
    if (SendMessageW(hwnd, EM_LINELENGTH, last_start, 0) != 0) text = L"\r\n";
  }
  text += line;
  text += L"\r\n";
  // Appending at the end also scrolls the new line into view.
  SendMessageW(hwnd, EM_SETSEL, length, length);
  SendMessageW(hwnd, EM_REPLACESEL, FALSE,
               reinterpret_cast<LPARAM>(text.c_str()));
}

void TMemo::TLines::Clear() { memo_.SetText(L""); }

// Re-reads and splits the whole text on every call; a trailing break counts no line.
int TMemo::TLines::Count() const { return static_cast<int>(All().size()); }

std::wstring TMemo::TLines::operator[](int index) const {
  const std::vector<std::wstring> lines = All();
  // An index out of range gives an empty string rather than an error.
  if (index < 0 || index >= static_cast<int>(lines.size())) return {};
  return lines[static_cast<size_t>(index)];
}

std::vector<std::wstring> TMemo::TLines::All() const {
  return SplitLines(memo_.Text());
}

void TComboBox::Create(HWND parent, const std::vector<std::wstring>& items,
                       int item_index, int left, int top, int width,
                       bool tab_stop) {
  // The height is that of the open list; the closed box takes the font's.
  DWORD style = WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
  if (tab_stop) style |= WS_TABSTOP;
  // 320 is the height of the open list. No CBS_SORT is set, so items keep the order given.
  CreateWindowControl(parent, L"COMBOBOX", style, 0, left, top, width, 320,
                      L"");
  // Items.Add needs the window, so the items come after creation and before the selection.
  for (const std::wstring& item : items) Items.Add(item);
  SetItemIndex(item_index);
}

int TComboBox::ItemIndex() const {
  if (!hwnd_) return -1;
  // CB_GETCURSEL answers CB_ERR, that is -1, when nothing is chosen.
  return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
  // An index of -1 clears the selection.
  if (hwnd_) SendMessageW(hwnd_, CB_SETCURSEL, index, 0);
}

void TComboBox::HandleCommand(WORD code) {
  // Setting the index from code sends no CBN_SELCHANGE, so OnChange runs only for the operator's
  // choice.
  if (code == CBN_SELCHANGE && OnChange) OnChange(this);
}

void TComboBox::TItems::Add(const std::wstring& item) {
  if (box_.Handle())
    SendMessageW(box_.Handle(), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(item.c_str()));
}

void TComboBox::TItems::Clear() {
  if (box_.Handle()) SendMessageW(box_.Handle(), CB_RESETCONTENT, 0, 0);
}

int TComboBox::TItems::Count() const {
  if (!box_.Handle()) return 0;
  const LRESULT count = SendMessageW(box_.Handle(), CB_GETCOUNT, 0, 0);
  // An error answer counts as no items.
  return count < 0 ? 0 : static_cast<int>(count);
}

std::wstring TComboBox::TItems::operator[](int index) const {
  // The range is checked against Count before the control is asked.
  if (!box_.Handle() || index < 0 || index >= Count()) return {};
  return ListText(box_.Handle(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

std::vector<std::wstring> TComboBox::TItems::All() const {
  std::vector<std::wstring> items;
  const int count = Count();
  // Count is read once; each item is then fetched by its index.
  for (int i = 0; i < count; ++i) items.push_back((*this)[i]);
  return items;
}

void TButton::Create(HWND parent, const std::wstring& caption, int left,
                     int top, int width, int height) {
  CreateWindowControl(parent, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                      0, left, top, width, height, caption);
}

void TButton::Click() {
  // Runs the handler directly, with no window message; nothing happens without a handler.
  if (OnClick) OnClick(this);
}

void TButton::HandleCommand(WORD code) {
  // Only BN_CLICKED clicks; other button notifications are ignored.
  if (code == BN_CLICKED) Click();
}

void TCheckBox::Create(HWND parent, const std::wstring& caption, int left,
                       int top, int width, int height) {
  CreateWindowControl(parent, L"BUTTON",
                      WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, left, top,
                      width, height, caption);
}

bool TCheckBox::Checked() const {
  // Any state other than BST_CHECKED reads as unchecked.
  return hwnd_ && SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked) {
  if (hwnd_)
    SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TDateTimePicker::Create(HWND parent, Kind kind, int left, int top,
                             int width, int height) {
  // The kind picks the shown format only; both kinds hold a full SYSTEMTIME.
  const DWORD format = kind == Kind::Date ? DTS_SHORTDATEFORMAT : DTS_TIMEFORMAT;
  CreateWindowControl(parent, DATETIMEPICK_CLASSW,
                      WS_VISIBLE | WS_TABSTOP | format, 0, left, top, width,
                      height, L"");
}

SYSTEMTIME TDateTimePicker::DateTime() const {
  // Without a window the value is all zeros.
  SYSTEMTIME value{};
  if (hwnd_)
    SendMessageW(hwnd_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
  return value;
}

bool TDateTimePicker::SetDateTime(const SYSTEMTIME& value) {
  // A zero answer means the picker refused the value.
  if (!hwnd_ || SendMessageW(hwnd_, DTM_SETSYSTEMTIME, GDT_VALID,
                             reinterpret_cast<LPARAM>(&value)) == 0)
    return false;
  // A picker may answer success for a valid date outside its own range and
  // keep its old value: only the value it shows afterwards tells.
  const SYSTEMTIME shown = DateTime();
  // Year through second are compared; milliseconds and day of the week are left out of the check.
  return shown.wYear == value.wYear && shown.wMonth == value.wMonth &&
         shown.wDay == value.wDay && shown.wHour == value.wHour &&
         shown.wMinute == value.wMinute && shown.wSecond == value.wSecond;
}

bool TDateTimePicker::SetDate(WORD year, WORD month, WORD day) {
  // Starts from the current value so that the time of day survives.
  SYSTEMTIME value = DateTime();
  value.wYear = year;
  value.wMonth = month;
  value.wDay = day;
  // The old day of the week would not match the new date; it is reset and not compared afterwards.
  value.wDayOfWeek = 0;
  return SetDateTime(value);
}

bool TDateTimePicker::SetTime(WORD hour, WORD minute, WORD second,
                              WORD milliseconds) {
  // Starts from the current value so that the date survives.
  SYSTEMTIME value = DateTime();
  value.wHour = hour;
  value.wMinute = minute;
  value.wSecond = second;
  value.wMilliseconds = milliseconds;
  return SetDateTime(value);
}

// --- Page control -----------------------------------------------------------

void TPageControl::Create(HWND parent, int left, int top, int width,
                          int height) {
  // WS_EX_CONTROLPARENT lets Tab reach into the pages; WS_CLIPCHILDREN keeps the tabs from
  // painting over them.
  CreateWindowControl(parent, WC_TABCONTROLW,
                      WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN |
                          WS_CLIPSIBLINGS,
                      WS_EX_CONTROLPARENT, left, top, width, height, L"");
  if (hwnd_) Subclass();
}

void TPageControl::AddPage(TTabSheet& page, const std::wstring& caption) {
  if (!hwnd_) return;
  // The caption is kept in the page because pszText points into it.
  page.caption_ = caption;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = &page.caption_[0];
  // Taken before the push_back below, so the tab's index and the page's place in pages_ match.
  const int index = PageCount();
  SendMessageW(hwnd_, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
  // A page starts hidden; selecting its tab shows it.
  page.CreateWindowControl(hwnd_, L"STATIC", WS_CLIPCHILDREN,
                           WS_EX_CONTROLPARENT, 0, 0, 0, 0, L"");
  if (page.Handle()) page.Subclass();
  // Only the pointer is kept, so the page must live as long as the control uses it.
  pages_.push_back(&page);
  // The new page is created with zero size; this sizes every page to the display area.
  ArrangePages();
}

int TPageControl::ActivePageIndex() const {
  if (!hwnd_) return -1;
  return static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
}

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range changes nothing.
  if (!hwnd_ || index < 0 || index >= PageCount()) return;
  SendMessageW(hwnd_, TCM_SETCURSEL, index, 0);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so visibility is set here: the chosen page shows, every
  // other page hides.
  for (int i = 0; i < PageCount(); ++i) pages_[i]->SetVisible(i == index);
}

void TPageControl::SetActivePage(TTabSheet& page) {
  // A page not in this control selects nothing.
  for (int i = 0; i < PageCount(); ++i)
    if (pages_[i] == &page) SetActivePageIndex(i);
}

TTabSheet* TPageControl::ActivePage() const {
  const int index = ActivePageIndex();
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[index];
}

void TPageControl::ArrangePages() {
  if (!hwnd_) return;
  RECT area{};
  GetClientRect(hwnd_, &area);
  // FALSE turns the client rectangle into the display area below the tabs; all pages share that
  // one rectangle.
  SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (TTabSheet* page : pages_)
    page->SetBounds(area.left, area.top, area.right - area.left,
                    area.bottom - area.top);
}

LRESULT TPageControl::HandleNotify(NMHDR* header) {
  // When the operator picks a tab, the selection has already moved; re-selecting the same index
  // brings the page visibility in line with it.
  if (header->code == TCN_SELCHANGE) SetActivePageIndex(ActivePageIndex());
  return 0;
}

// --- Form -------------------------------------------------------------------

TForm::TForm() = default;

TForm::~TForm() {
  // The window and its controls go before the font they use is deleted.
  DestroyForm();
  if (font_) DeleteObject(font_);
}

void TForm::DestroyForm() { DestroyOwnWindow(); }

void TForm::CreateForm(const std::wstring& caption, int client_width,
                       int client_height) {
  // The function-local static registers once per process; if registration fails, the 0 stays and
  // every later CreateForm returns with no window.
  static const ATOM registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &TForm::FormProc;
    window_class.hInstance = Instance();
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    // The system-colour index plus one is the Win32 convention for a system-colour brush.
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kFormClass;
    return RegisterClassExW(&window_class);
  }();
  if (!registered) return;

  // Created once per form from the system's message font; on failure font_ stays null and controls
  // keep their default font.
  if (!font_) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics,
                              &metrics, 0))
      font_ = CreateFontIndirectW(&metrics.lfMessageFont);
  }

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const DWORD ex_style = WS_EX_CONTROLPARENT;
  RECT frame{0, 0, client_width, client_height};
  // Grows the client size to the outer window size for this style, with no menu, so the client
  // area gets exactly the size asked for.
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  // No WS_VISIBLE in the style, so the form starts hidden at a default position.
  CreateWindowControl(nullptr, kFormClass, style, ex_style, CW_USEDEFAULT,
                      CW_USEDEFAULT, frame.right - frame.left,
                      frame.bottom - frame.top, caption);
}

void ApplyFormFont(HWND control) {
  // The root's property may belong to any TControl, hence dynamic_cast. FALSE skips the redraw.
  auto* form = dynamic_cast<TForm*>(
      TControl::FromHandle(GetAncestor(control, GA_ROOT)));
  if (form && form->Font())
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(form->Font()),
                 FALSE);
}

bool TForm::ProcessDialogMessage(MSG& msg) {
  // Messages for windows outside this form are left to the caller.
  if (!hwnd_ || (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd))) return false;
  // GetKeyState is negative while a key is down, so Esc counts only with no Shift, Ctrl or Alt
  // held.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE &&
      GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_MENU) >= 0) {
    // An open drop-down list takes its own Esc: it closes.
    wchar_t window_class[16] = {};
    // Sixteen characters cover "ComboBox"; a longer class name is cut and does not match.
    GetClassNameW(msg.hwnd, window_class, 16);
    const bool open_list =
        lstrcmpiW(window_class, L"ComboBox") == 0 &&
        SendMessageW(msg.hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (!open_list) {
      // Only the first key-down of a press clicks: a key held down repeats
      // its key-down (the previous-state bit set), and the repeats that
      // queue up while the click's handler blocks would each click again.
      const bool repeated = (msg.lParam & (1L << 30)) != 0;
      TButton* button = CancelButton;
      if (!repeated && button && button->Showing() && button->Enabled())
        RunEventHandler([button] { button->Click(); });
      // Esc is taken as handled even when nothing is clicked, so IsDialogMessageW never sees it.
      return true;
    }
  }
  // The IDOK and IDCANCEL commands that IsDialogMessageW sends carry lparam 0, so WindowProc
  // ignores them.
  return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

void TForm::Resize(int, int) {}

LRESULT CALLBACK TForm::FormProc(HWND hwnd, UINT msg, WPARAM wparam,
                                 LPARAM lparam) {
  // Messages before WM_NCCREATE find no property and go to DefWindowProcW.
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    // CreateWindowControl passed a TControl pointer, so it is cast back to TControl first, then
    // down to TForm.
    auto* form = static_cast<TForm*>(
        static_cast<TControl*>(create->lpCreateParams));
    if (form) form->Attach(hwnd);
  }
  // dynamic_cast also turns away a window whose property names a control that is not a form.
  auto* form = dynamic_cast<TForm*>(FromHandle(hwnd));
  if (!form) return DefWindowProcW(hwnd, msg, wparam, lparam);
  LRESULT result = form->WindowProc(msg, wparam, lparam);
  // After WindowProc has seen WM_NCDESTROY, the property is removed and hwnd_ cleared, so a later
  // DestroyOwnWindow does nothing.
  if (msg == WM_NCDESTROY) {
    RemovePropW(hwnd, kControlProperty);
    form->hwnd_ = nullptr;
  }
  return result;
}

LRESULT TForm::WindowProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_COMMAND: {
      // FromHandle returns null for lparam 0.
      TControl* control = FromHandle(reinterpret_cast<HWND>(lparam));
      // Commands without a control of ours (the dialog keys' IDOK and
      // IDCANCEL) run nothing.
      if (lparam && control) {
        const WORD code = HIWORD(wparam);
        // HIWORD(wparam) is the notification code.
        RunEventHandler([control, code] { control->HandleCommand(code); });
      }
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      TControl* control = header ? FromHandle(header->hwndFrom) : nullptr;
      if (!control) return 0;
      LRESULT result = 0;
      RunEventHandler([&] { result = control->HandleNotify(header); });
      return result;
    }
    case WM_SIZE:
      // Minimizing is not passed on; otherwise LOWORD and HIWORD give the new client width and
      // height.
      if (wparam != SIZE_MINIMIZED) Resize(LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_DESTROY:
      // The form receives WM_DESTROY before its children, so OnDestroy still finds every control's
      // window.
      if (OnDestroy) RunEventHandler([this] { OnDestroy(this); });
      if (IsMainWindow) PostQuitMessage(0);
      return 0;
    default:
      // hwnd_ has been set by Attach since WM_NCCREATE.
      return DefWindowProcW(hwnd_, msg, wparam, lparam);
  }
}

void InitControlLayer() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  // Tab controls, date pickers and the bar classes, which include the tooltip used for hints.
  controls.dwICC = ICC_TAB_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);
}

// A small control layer over the Win32 API: a form window and the few kinds
// of control that the utility's window is made of. Every control is a real
// Win32 window created through the wide-character API; its text is Unicode.
//
// A control is created by Create...(parent, ...) once its parent exists and
// lives as long as its C++ object or its parent window, whichever ends first.
// Events (a button's click, a list's change of the chosen item) are
// std::function members; the form calls them through the application's error
// handler (app_errors.h), so an error that escapes an event shows the
// standard error box and the window goes on.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class TForm;
class TWinContainer;

// The common base of the form and its controls: what an event receives as
// its sender.
class TObject {
public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// A window of the form: a control, a panel, a page or the form itself.
class TControl : public TObject {
public:
  TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  ~TControl() override;

  HWND Handle() const { return hwnd_; }

  std::wstring Text() const;
  void SetText(const std::wstring& text);

  // Visible() is the control's own flag; Showing() also needs every parent
  // up to the form to be visible.
  bool Visible() const;
  void SetVisible(bool visible);
  bool Showing() const;

  bool Enabled() const;
  void SetEnabled(bool enabled);

  void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const;  // in the parent's client coordinates
  int Width() const;
  int Height() const;

  // Called by the form with the notification code of a WM_COMMAND or the
  // header of a WM_NOTIFY that this control sent.
  virtual void HandleCommand(WORD code);
  virtual LRESULT HandleNotify(NMHDR* header);

  // The control that owns a window created by this layer, or null.
  static TControl* FromHandle(HWND hwnd);

protected:
  // Creates the window as a child of parent (or a top-level window when
  // parent is null) and attaches it to this object.
  void CreateWindowControl(HWND parent, const wchar_t* window_class,
                           DWORD style, DWORD ex_style, int left, int top,
                           int width, int height, const std::wstring& text);
  void Attach(HWND hwnd);
  // Destroys the window while this object is still whole.
  void DestroyOwnWindow();

  HWND hwnd_ = nullptr;
};

// A control that holds other controls: a panel or a page. Commands and
// notifications of its children go on to the form.
class TWinContainer : public TControl {
public:
  ~TWinContainer() override;

protected:
  void Subclass();
  static LRESULT CALLBACK ForwardingProc(HWND hwnd, UINT msg, WPARAM wparam,
                                         LPARAM lparam);
  WNDPROC base_proc_ = nullptr;
};

// A plain area of the form (STATIC) that holds controls.
class TPanel : public TWinContainer {
public:
  void Create(HWND parent, int left, int top, int width, int height);
};

// A text on the form, optionally with a hint shown when the mouse rests on it.
class TLabel : public TControl {
public:
  void Create(HWND parent, const std::wstring& caption, int left, int top,
              int width, int height);
  std::wstring Caption() const { return Text(); }
  // The text that the label's tooltip shows; empty without a hint.
  std::wstring Hint() const;
  void SetHint(const std::wstring& hint);
  ~TLabel() override;

private:
  std::wstring hint_;
  HWND tooltip_ = nullptr;
};

// A single-line text field; a password edit shows every character masked.
class TEdit : public TControl {
public:
  enum class Kind { Plain, Password };
  void Create(HWND parent, const std::wstring& text, int left, int top,
              int width, int height, Kind kind = Kind::Plain,
              bool tab_stop = true);
  bool Masked() const;
};

// A multi-line, read-only text area with vertical scrolling.
class TMemo : public TControl {
public:
  // The memo's lines, as in a list of strings.
  class TLines {
  public:
    explicit TLines(TMemo& memo) : memo_(memo) {}
    void Add(const std::wstring& line);
    void Clear();
    int Count() const;
    std::wstring operator[](int index) const;
    std::vector<std::wstring> All() const;

  private:
    TMemo& memo_;
  };

  TMemo() : Lines(*this) {}
  void Create(HWND parent, int left, int top, int width, int height);

  TLines Lines;
};

// A drop-down list: the operator can only pick one of its items.
class TComboBox : public TControl {
public:
  // The list's items, as in a list of strings.
  class TItems {
  public:
    explicit TItems(TComboBox& box) : box_(box) {}
    void Add(const std::wstring& item);
    void Clear();
    int Count() const;
    std::wstring operator[](int index) const;
    std::vector<std::wstring> All() const;

  private:
    TComboBox& box_;
  };

  TComboBox() : Items(*this) {}
  void Create(HWND parent, const std::vector<std::wstring>& items,
              int item_index, int left, int top, int width,
              bool tab_stop = true);

  int ItemIndex() const;  // -1 when nothing is chosen
  void SetItemIndex(int index);

  TItems Items;
  TNotifyEvent OnChange;  // the operator chose another item

  void HandleCommand(WORD code) override;
};

// A push button.
class TButton : public TControl {
public:
  void Create(HWND parent, const std::wstring& caption, int left, int top,
              int width, int height);
  std::wstring Caption() const { return Text(); }

  // Runs OnClick as a click of the operator does.
  void Click();

  TNotifyEvent OnClick;

  void HandleCommand(WORD code) override;
};

// A check box that ticks itself when clicked.
class TCheckBox : public TControl {
public:
  void Create(HWND parent, const std::wstring& caption, int left, int top,
              int width, int height);
  bool Checked() const;
  void SetChecked(bool checked);
};

// A date picker (short date format) or a time picker.
class TDateTimePicker : public TControl {
public:
  enum class Kind { Date, Time };
  void Create(HWND parent, Kind kind, int left, int top, int width,
              int height);

  // The picker's whole value.
  SYSTEMTIME DateTime() const;
  // Changes only the calendar date (year, month, day) of the value; its time
  // of day stays. Returns false when the picker refuses the date (one that
  // does not exist, or lies outside the dates it can show) and then keeps
  // its value.
  bool SetDate(WORD year, WORD month, WORD day);
  // Changes only the time of day (hour, minute, second, milliseconds); the
  // date stays. Returns false when the picker refuses the time.
  bool SetTime(WORD hour, WORD minute, WORD second, WORD milliseconds = 0);

private:
  bool SetDateTime(const SYSTEMTIME& value);
};

// One page of a page control.
class TTabSheet : public TWinContainer {
public:
  std::wstring Caption() const { return caption_; }

private:
  friend class TPageControl;
  std::wstring caption_;
};

// Tabs over a stack of pages; the page of the selected tab is shown.
class TPageControl : public TWinContainer {
public:
  void Create(HWND parent, int left, int top, int width, int height);
  // Adds a page with its tab; pages keep the order in which they are added.
  void AddPage(TTabSheet& page, const std::wstring& caption);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet& Page(int index) const { return *pages_.at(index); }

  int ActivePageIndex() const;  // -1 when no page is selected
  void SetActivePageIndex(int index);
  void SetActivePage(TTabSheet& page);
  TTabSheet* ActivePage() const;

  // Places the pages in the display area; called when the control's size
  // changes.
  void ArrangePages();

  LRESULT HandleNotify(NMHDR* header) override;

private:
  std::vector<TTabSheet*> pages_;
};

// A top-level window that holds controls.
class TForm : public TWinContainer {
public:
  TForm();
  ~TForm() override;

  // Creates the window (hidden) with its caption and client-area size.
  void CreateForm(const std::wstring& caption, int client_width,
                  int client_height);
  // Destroys the window, and with it its controls' windows; OnDestroy runs
  // first. A derived form calls it in its destructor, while its controls
  // still exist.
  void DestroyForm();

  // Runs while the window is being destroyed, before its controls are; when
  // the window is the main window, its destruction then ends the message
  // loop.
  TNotifyEvent OnDestroy;
  bool IsMainWindow = false;

  // The button that the Esc key clicks while it is showing and enabled,
  // once a press: the key-downs that a held key repeats click nothing.
  TButton* CancelButton = nullptr;

  // Keyboard handling of the message loop for this window: the cancel
  // button's Esc, then the dialog keys (Tab between controls). Returns true
  // when the message was handled and must not be dispatched.
  bool ProcessDialogMessage(MSG& msg);

  // Called when the client area changes size.
  virtual void Resize(int client_width, int client_height);

  // The font that every control of the form gets.
  HFONT Font() const { return font_; }

protected:
  virtual LRESULT WindowProc(UINT msg, WPARAM wparam, LPARAM lparam);

private:
  static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wparam,
                                   LPARAM lparam);
  HFONT font_ = nullptr;
};

// Gives a control created on a form the form's font.
void ApplyFormFont(HWND control);

// Registers the classes of the common controls that the layer uses; called
// once before the first form is created.
void InitControlLayer();

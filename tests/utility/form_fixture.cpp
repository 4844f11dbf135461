/*
 * Each test's SetUp builds and creates a real TForm1 after pointing TForm1::HandlerObserver at
 * Observe, which reaches the running test through a file-level pointer, and TearDown undoes both
 * in reverse order. Every observed handler run is appended to runs_, passed to on_run_ just before
 * the handler body, and can be made to throw once through throw_in_. The MessageBoxRecorder member
 * swaps in a box function that records each box and answers OK, and restores the previous one when
 * the test object dies. The remaining helpers drive the window as the message loop, a control or a
 * tab click would.
 */
#include "form_fixture.h"

#include <commctrl.h>

#include "app_errors.h"

namespace {
// Non-null only between SetUp and TearDown; Observe does nothing while it is null, so handler runs
// outside a test are dropped.
FormTest* current_test = nullptr;
}

MessageBoxRecorder::MessageBoxRecorder() {
  // The replaced function is kept so the destructor can put it back, which lets recorders nest and
  // leaves later tests with the same box function they started with.
  previous_ = SetMessageBoxFunction(
      [this](HWND, const std::wstring& text, const std::wstring& caption,
             UINT type) {
        boxes.push_back({text, caption, type});
        return IDOK;
      });
}

MessageBoxRecorder::~MessageBoxRecorder() {
  SetMessageBoxFunction(std::move(previous_));
}

void FormTest::SetUp() {
  current_test = this;
  // Installed before Create so FormCreate's own run is recorded as well; EventRuns is what leaves
  // it out.
  TForm1::HandlerObserver = &FormTest::Observe;
  form_ = std::make_unique<TForm1>();
  form_->Create();
  ASSERT_NE(form_->Handle(), nullptr);
}

void FormTest::TearDown() {
  // The form is destroyed while the observer and current_test are still set, so handlers that run
  // during destruction are still recorded.
  form_.reset();
  TForm1::HandlerObserver = nullptr;
  current_test = nullptr;
}

void FormTest::Observe(TForm1& form, TForm1::THandler handler,
                       TObject* sender) {
  if (!current_test) return;
  current_test->runs_.push_back({handler, sender});
  if (current_test->on_run_) current_test->on_run_(form, handler);
  if (handler == current_test->throw_in_) {
    // Cleared before throwing, so only the next run of that handler throws and later runs go
    // through normally.
    current_test->throw_in_ = nullptr;
    throw Exception(current_test->throw_message_);
  }
}

int FormTest::Runs(TForm1::THandler handler) const {
  int count = 0;
  for (const HandlerRun& run : runs_)
    if (run.handler == handler) ++count;
  return count;
}

std::vector<HandlerRun> FormTest::EventRuns() const {
  std::vector<HandlerRun> events;
  for (const HandlerRun& run : runs_)
    if (run.handler != &TForm1::FormCreate) events.push_back(run);
  return events;
}

void FormTest::PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Keyboard navigation messages that the form handles as a dialog are consumed here and never
    // translated or dispatched, as in the program's loop.
    if (form_->ProcessDialogMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void FormTest::SendCommand(const TControl& control, WORD code) {
  HWND hwnd = control.Handle();
  // The word parameter packs the control's ID with the notification code, and the last parameter
  // is the control's window, as the parent's WM_COMMAND handling expects.
  SendMessageW(GetParent(hwnd), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(hwnd), code),
               reinterpret_cast<LPARAM>(hwnd));
}

void FormTest::SelectPage(int index) {
  HWND tabs = form_->PageControl1.Handle();
  // Changing the selection this way raises no TCN_SELCHANGE, so the notification a click would
  // send is built here and sent to the tab control's parent by hand.
  SendMessageW(tabs, TCM_SETCURSEL, index, 0);
  NMHDR header{};
  header.hwndFrom = tabs;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tabs));
  header.code = TCN_SELCHANGE;
  SendMessageW(GetParent(tabs), WM_NOTIFY, header.idFrom,
               reinterpret_cast<LPARAM>(&header));
}

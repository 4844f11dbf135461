// The utility's window for a screenshot: shown with a chosen page, it closes
// itself after a while.
//   kesta_window_shot PAGE MILLISECONDS
#include "form.h"

#include <shellapi.h>

#include <cwchar>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  // A missing PAGE gives page 1 and a missing MILLISECONDS gives 5000; an argument that is not a
  // number parses as 0 through wcstol or wcstoul.
  const int page = argc > 1 ? static_cast<int>(std::wcstol(argv[1], nullptr, 10)) : 1;
  const UINT lifetime =
      argc > 2 ? static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)) : 5000;
  LocalFree(argv);

  TForm1 form;
  // Form1 points at this stack form, so the form must outlive the message loop below.
  Form1 = &form;
  form.IsMainWindow = true;
  form.Create();
  if (!form.Handle()) return 1;
  form.PageControl1.SetActivePageIndex(page);
  SetWindowPos(form.Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  UpdateWindow(form.Handle());
  // A timer with no window posts WM_TIMER with a null hwnd, which the loop takes as the signal to
  // destroy the form.
  SetTimer(nullptr, 0, lifetime, nullptr);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == nullptr) {
      DestroyWindow(form.Handle());
      continue;
    }
    // ProcessDialogMessage gets each message first; a message it takes is not translated or
    // dispatched.
    if (form.ProcessDialogMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

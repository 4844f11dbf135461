// The program block of the register utility: the application, its one
// window and the message loop.
#include "app_errors.h"
#include "form.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  try {
    TForm1 form;
    Form1 = &form;
    form.IsMainWindow = true;
    form.Create();
    if (!form.Handle()) return 1;
    ShowWindow(form.Handle(), show);
    UpdateWindow(form.Handle());

    // Until the main window is closed; its destruction runs FormDestroy and
    // ends the loop.
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (form.ProcessDialogMessage(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
  } catch (...) {
    // Errors of the handlers never get here; this is only what the creation
    // of the window itself may throw (no memory).
    return 1;
  }
}

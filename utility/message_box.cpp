#include "message_box.h"

#include <utility>

#include "app_errors.h"

namespace {

MessageBoxFunction& InstalledFunction() {
  static MessageBoxFunction function;
  return function;
}

// The window that a box belongs to: the active window of this thread, so
// that the box is modal to the utility's window while it is shown.
HWND DefaultOwner(HWND owner) { return owner ? owner : GetActiveWindow(); }

}  // namespace

int ShowMessageBox(HWND owner, const std::wstring& text,
                   const std::wstring& caption, UINT type) {
  const MessageBoxFunction& function = InstalledFunction();
  if (function) return function(owner, text, caption, type);
  return MessageBoxW(DefaultOwner(owner), text.c_str(), caption.c_str(), type);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
  return std::exchange(InstalledFunction(), std::move(function));
}

void ShowMessage(const std::wstring& text) {
  ShowMessageBox(nullptr, text, ApplicationTitle(), MB_OK);
}

// The one way the utility shows a message box. Every box of the program goes
// through ShowMessageBox, so that a test can take the messages in place of a
// person.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <string>

// Shows a box: MessageBoxW by default, or the function installed below.
// Returns the chosen button's code.
int ShowMessageBox(HWND owner, const std::wstring& text,
                   const std::wstring& caption, UINT type);

// What shows the boxes in place of MessageBoxW; an empty function restores
// MessageBoxW. Returns the function that was installed before.
using MessageBoxFunction = std::function<int(
    HWND owner, const std::wstring& text, const std::wstring& caption,
    UINT type)>;
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);

// A plain message: a box with an OK button only, captioned with the
// application's title.
void ShowMessage(const std::wstring& text);

// The utility's errors and the application's default error handler.
//
// A handler raises an input error as an Exception carrying its message. An
// error that leaves a handler reaches the default error handler, which shows
// it in the standard error box; the window then goes on.
#pragma once

#include <exception>
#include <functional>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(std::wstring message);
  const std::wstring& Message() const noexcept { return message_; }
  // The message in UTF-8.
  const char* what() const noexcept override { return utf8_.c_str(); }

private:
  std::wstring message_;
  std::string utf8_;
};

// The full path of the program's own file.
std::wstring ModulePath();

// The application's title: the program file's name without folder and
// extension, its first character unchanged and the others in lower case.
std::wstring ApplicationTitle();
// The same rule applied to a given program path.
std::wstring TitleFromModulePath(const std::wstring& path);

// The text of the standard error box for an error's message: the message
// with a full stop added when its last character sorts after the full stop
// (a letter or a digit, not a blank or a full stop).
std::wstring ErrorBoxText(const std::wstring& message);

// The standard error box: the error icon, an OK button, the application's
// title as caption and ErrorBoxText(message).
void ShowErrorBox(const std::wstring& message);

// The message of the error that is being handled; called only inside a
// catch block. An Exception gives its own message, another standard error
// its what() text, taken as text of the ANSI code page, anything else
// "Unknown error".
std::wstring CurrentErrorMessage();

// Runs an event's code inside the default error handler: whatever it throws
// is shown in the standard error box and goes no further.
void RunEventHandler(const std::function<void()>& code) noexcept;

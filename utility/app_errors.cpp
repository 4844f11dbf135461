#include "app_errors.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>

#include "message_box.h"
#include "text_convert.h"

std::wstring ModulePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(
        nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

Exception::Exception(std::wstring message)
    : message_(std::move(message)), utf8_(ToUtf8(message_)) {}

std::wstring TitleFromModulePath(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/:");
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  if (name.size() > 1)
    CharLowerBuffW(&name[1], static_cast<DWORD>(name.size() - 1));
  return name;
}

std::wstring ApplicationTitle() { return TitleFromModulePath(ModulePath()); }

std::wstring ErrorBoxText(const std::wstring& message) {
  // Every character outside ASCII lies above 0x7F in the ANSI code page, or
  // becomes its default character '?', both after the full stop: comparing
  // the UTF-16 unit gives the code page's order.
  if (!message.empty() && message.back() > L'.') return message + L'.';
  return message;
}

void ShowErrorBox(const std::wstring& message) {
  ShowMessageBox(nullptr, ErrorBoxText(message), ApplicationTitle(),
                 MB_OK | MB_ICONERROR);
}

std::wstring CurrentErrorMessage() {
  try {
    throw;
  } catch (const Exception& error) {
    return error.Message();
  } catch (const std::exception& error) {
    return FromAnsi(error.what());
  } catch (...) {
    return L"Unknown error";
  }
}

void RunEventHandler(const std::function<void()>& code) noexcept {
  try {
    try {
      code();
    } catch (...) {
      ShowErrorBox(CurrentErrorMessage());
    }
  } catch (...) {
    // The box itself failed (no memory): nothing more can be shown.
  }
}

// The stored form of the two passwords of the configuration file: a marker
// followed by the Base64 form of the password protected by the system's
// data protection for the current user. Values without the marker are plain
// passwords of older files.
#pragma once

#include <string>

extern const char kProtectedMarker[];

// The stored form of password (ASCII text). Empty when the system refuses
// to protect it: a password is never stored in clear.
std::string ProtectPassword(const std::wstring& password);

// The password of a stored value (ANSI text): a plain value unchanged, a
// protected one unprotected; empty when a protected value cannot be
// unprotected (stored by another user or on another machine, or damaged).
std::wstring UnprotectPassword(const std::string& stored);

/*
 * Reads and writes one INI file through the ANSI private-profile calls; the wide name serves error
 * messages, and its ANSI conversion serves every call.
 */
#include "ini_file.h"

#include "app_errors.h"
#include "text_convert.h"

#include <windows.h>

#include <vector>

TIniFile::TIniFile(const std::wstring& file_name) : file_name_(file_name), ansi_name_(ToAnsi(file_name)) {}

std::string TIniFile::ReadString(const char* section, const char* key, const std::string& default_value) const {
    // The function reports a value cut to the buffer as its size less one;
    // grow until the value fits.
    for (DWORD size = 256;; size *= 2) {
        std::vector<char> buffer(size);
        const DWORD length = GetPrivateProfileStringA(section, key, default_value.c_str(), buffer.data(), size,
                                                      ansi_name_.c_str());
        // Example: a 300-character value read into 256 bytes returns 255, so the loop retries with
        // 512 and gets 300; from 1 MiB on, the value is returned cut.
        if (length < size - 1 || size >= (1u << 20))
            return std::string(buffer.data(), length < size ? length : size - 1);
    }
}

void TIniFile::WriteString(const char* section, const char* key, const std::string& value) {
    if (!WritePrivateProfileStringA(section, key, value.c_str(), ansi_name_.c_str()))
        throw Exception(L"Unable to write to " + file_name_);
}

void TIniFile::UpdateFile() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, ansi_name_.c_str()); }

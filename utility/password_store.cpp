/*
 * Turns passwords into their stored form and back. ProtectPassword protects the UTF-8 bytes with
 * CryptProtectData and Base64-encodes them behind the marker. UnprotectPassword reverses those
 * steps and passes unmarked values through as ANSI text. The local Base64 pair accepts only whole
 * four-character groups, and plain password bytes are wiped once they have been used.
 */
#include "password_store.h"

#include "text_convert.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstdint>
#include <cstring>
#include <vector>

const char kProtectedMarker[] = "DPAPI:";

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const uint8_t* data, size_t size) {
    std::string out;
    // Every 3 bytes, or a final 1 or 2, become 4 characters: 5 bytes reserve (7 / 3) * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        const size_t n = size - i < 3 ? size - i : 3;
        uint32_t group = static_cast<uint32_t>(data[i]) << 16;
        if (n > 1)
            group |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (n > 2)
            group |= data[i + 2];
        out.push_back(kBase64[(group >> 18) & 63]);
        out.push_back(kBase64[(group >> 12) & 63]);
        // A final group of 1 byte ends in "==", and a final group of 2 bytes ends in one "=".
        out.push_back(n > 1 ? kBase64[(group >> 6) & 63] : '=');
        out.push_back(n > 2 ? kBase64[group & 63] : '=');
    }
    return out;
}

int Base64Value(char c) {
    // A zero char is excluded because strchr would find the table's terminator and give it index
    // 64.
    const char* p = c ? std::strchr(kBase64, c) : nullptr;
    return p ? static_cast<int>(p - kBase64) : -1;
}

// Strict: whole groups of four, padding only at the end.
bool Base64Decode(const std::string& text, std::vector<uint8_t>* out) {
    if (text.size() % 4 != 0)
        return false;
    out->clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            // "=" counts as padding only in the third or fourth place of the last group; anywhere
            // else it fails the table lookup.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            // A non-padding character after padding rejects the text.
            if (padding > 0)
                return false;
            v[k] = Base64Value(c);
            if (v[k] < 0)
                return false;
        }
        const uint32_t group = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                               (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out->push_back(static_cast<uint8_t>(group >> 16));
        // Two padding characters leave one byte, one leaves two, and none leaves three.
        if (padding < 2)
            out->push_back(static_cast<uint8_t>(group >> 8));
        if (padding < 1)
            out->push_back(static_cast<uint8_t>(group));
    }
    return true;
}

}  // namespace

std::string ProtectPassword(const std::wstring& password) {
    std::string plain = ToUtf8(password);
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(&plain[0])};
    DATA_BLOB out{0, nullptr};
    const BOOL ok = CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    // The UTF-8 copy is wiped whether or not protection succeeded.
    SecureZeroMemory(&plain[0], plain.size());
    if (!ok)
        return std::string();
    std::string stored = kProtectedMarker + Base64Encode(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return stored;
}

std::wstring UnprotectPassword(const std::string& stored) {
    // The marker's length, without the array's terminating zero.
    const size_t marker = sizeof(kProtectedMarker) - 1;
    if (stored.compare(0, marker, kProtectedMarker) != 0)
        return FromAnsi(stored);
    std::vector<uint8_t> protected_bytes;
    // A bad Base64 body, or one that decodes to nothing, gives an empty password without calling
    // the system.
    if (!Base64Decode(stored.substr(marker), &protected_bytes) || protected_bytes.empty())
        return std::wstring();
    DATA_BLOB in{static_cast<DWORD>(protected_bytes.size()), protected_bytes.data()};
    DATA_BLOB out{0, nullptr};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::wstring();
    std::wstring password = FromUtf8(reinterpret_cast<const char*>(out.pbData), out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return password;
}

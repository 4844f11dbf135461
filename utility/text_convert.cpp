/*
 * Converts between wide text and byte text through Windows code pages, checks UTF-8 before
 * decoding it, and cuts text to fit fixed, zero-terminated fields. FromWide and ToWide make two
 * calls: the first asks for the size, the second converts into a buffer of that size.
 * CopyUtf8Field chains FirstCharacters, ToUtf8, Utf8CutLength and a copy, so a cut never splits a
 * character.
 */
#include "text_convert.h"

#include <windows.h>

#include <cstring>

namespace {

std::string FromWide(UINT code_page, const std::wstring& text) {
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    // The length is passed explicitly, so no terminator is counted. A size of 0 means the
    // conversion failed, and the result is then empty.
    const int size = WideCharToMultiByte(code_page, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(code_page, 0, text.data(), length, &result[0], size, nullptr, nullptr);
    return result;
}

std::wstring ToWide(UINT code_page, const char* bytes, size_t length) {
    if (length == 0)
        return std::wstring();
    const int count = static_cast<int>(length);
    const int size = MultiByteToWideChar(code_page, 0, bytes, count, nullptr, 0);
    if (size <= 0)
        return std::wstring();
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(code_page, 0, bytes, count, &result[0], size);
    return result;
}

// Continuation bytes have the form 10xxxxxx.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string ToUtf8(const std::wstring& text) { return FromWide(CP_UTF8, text); }

bool IsValidUtf8(const char* bytes, size_t length) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = p[i];
        size_t extra;
        unsigned long code;
        unsigned long minimum;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        // length - i counts the lead byte, and extra + 1 bytes are needed. For example, E2
        // followed by one byte gives 2 ≤ 2 and is rejected.
        if (length - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            if (!IsContinuation(p[i + k]))
                return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // E0 80 80 decodes to 0, below 0x800 (overlong). ED A0 80 decodes to D800 (a surrogate).
        // F4 90 80 80 decodes to 110000 (beyond the range).
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::wstring FromUtf8(const char* bytes, size_t length) {
    // A null pointer gives the empty text whatever the length.
    if (!bytes || !IsValidUtf8(bytes, length))
        return std::wstring();
    return ToWide(CP_UTF8, bytes, length);
}

std::wstring FromUtf8(const std::string& bytes) { return FromUtf8(bytes.data(), bytes.size()); }

size_t Utf8CutLength(const std::string& utf8, size_t max_bytes) {
    if (utf8.size() <= max_bytes)
        return utf8.size();
    // utf8[cut] is the first byte that doesn't fit. If it is a continuation byte, its character
    // straddles the limit. For example, 61 C3 A9 with max 2 backs off to 1.
    size_t cut = max_bytes;
    // Back off to the start of the character that would be split.
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(utf8[cut])))
        --cut;
    return cut;
}

void CopyUtf8Cut(const std::wstring& text, char* dest, size_t max_bytes) {
    const std::string utf8 = ToUtf8(text);
    const size_t length = Utf8CutLength(utf8, max_bytes);
    std::memcpy(dest, utf8.data(), length);
    // dest must hold length + 1 bytes.
    dest[length] = '\0';
}

std::wstring FirstCharacters(const std::wstring& text, size_t count) {
    size_t end = 0;
    for (size_t taken = 0; taken < count && end < text.size(); ++taken) {
        // A high surrogate followed by a low one counts as one character; a lone surrogate counts
        // as one unit.
        const bool pair = end + 1 < text.size() && IS_HIGH_SURROGATE(text[end]) && IS_LOW_SURROGATE(text[end + 1]);
        end += pair ? 2 : 1;
    }
    return text.substr(0, end);
}

void CopyUtf8Field(const std::wstring& text, size_t characters, char* field, size_t size) {
    // size - 1 keeps the last byte for the zero that CopyUtf8Cut writes.
    CopyUtf8Cut(FirstCharacters(text, characters), field, size - 1);
}

std::string ToAnsi(const std::wstring& text) { return FromWide(CP_ACP, text); }

std::wstring FromAnsi(const std::string& text) { return ToWide(CP_ACP, text.data(), text.size()); }

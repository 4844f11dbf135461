// The connection settings in "kesta.config" beside the program: read into
// the top panel when the window is created, written back when it closes,
// the two passwords kept protected.
#include "app_errors.h"
#include "connection_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <string>
#include <vector>

namespace {

using SettingsFileTest = FormTest;

// Order of the keys in a file written without an existing one.
const char* const kKeyOrder[] = {"URI", "NetPort", "DevicePassword", "Login", "Password", "Timeout"};

// The value of key in the file's lines, or "<missing>".
std::string ValueOf(const std::vector<std::string>& lines, const std::string& key) {
    // Matching includes the '=', so for key "Login" the first six characters must be "Login=", and
    // a longer key that starts the same does not match.
    for (const std::string& line : lines)
        if (line.compare(0, key.size() + 1, key + "=") == 0)
            return line.substr(key.size() + 1);
    // Keeps a missing key apart from a key with an empty value.
    return "<missing>";
}

// Key names of every non-section line in file order, across all sections; a line without '=' gives
// the whole line, since find returns npos.
std::vector<std::string> KeysOf(const std::vector<std::string>& lines) {
    std::vector<std::string> keys;
    for (const std::string& line : lines)
        if (!line.empty() && line[0] != '[')
            keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Without a file the edits show the defaults, and closing writes all six keys in kKeyOrder's
// order.
TEST_F(SettingsFileTest, DefaultsWithoutAFileAndTheFileWrittenOnClose) {
    OpenForm();
    EXPECT_EQ(Form().Edit1.Text(), L"192.168.1.100");
    EXPECT_EQ(Form().Edit2.Text(), L"49152");
    EXPECT_EQ(Form().Edit3.Text(), L"");
    EXPECT_EQ(Form().Edit4.Text(), L"admin");
    EXPECT_EQ(Form().Edit5.Text(), L"");
    EXPECT_EQ(Form().Edit18.Text(), L"3000");
    EXPECT_EQ(Form().FPrintWait, 3000);
    EXPECT_EQ(Form().FLastResult, 0);
    EXPECT_EQ(Form().PageControl1.ActivePageIndex(), 1);
    SYSTEMTIME today;
    GetLocalTime(&today);
    const SYSTEMTIME picked = Form().DateTimePicker1.DateTime();
    EXPECT_EQ(picked.wYear, today.wYear);
    EXPECT_EQ(picked.wMonth, today.wMonth);
    EXPECT_EQ(picked.wDay, today.wDay);
    // Creating the window does not create the file.
    EXPECT_EQ(GetFileAttributesW(ConfigPath().c_str()), INVALID_FILE_ATTRIBUTES);

    CloseForm();
    const std::vector<std::string> lines = SplitLines(ReadConfigBytes());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "[NetSettings]");
    EXPECT_EQ(KeysOf(lines), std::vector<std::string>(std::begin(kKeyOrder), std::end(kKeyOrder)));
    EXPECT_EQ(ValueOf(lines, "URI"), "192.168.1.100");
    EXPECT_EQ(ValueOf(lines, "NetPort"), "49152");
    EXPECT_EQ(ValueOf(lines, "Login"), "admin");
    EXPECT_EQ(ValueOf(lines, "Timeout"), "3000");
    // Both passwords carry the marker even when empty.
    EXPECT_TRUE(StartsWith(ValueOf(lines, "DevicePassword"), "DPAPI:"));
    EXPECT_TRUE(StartsWith(ValueOf(lines, "Password"), "DPAPI:"));
}

// Values are read as text in the ANSI code page; "abc" for Timeout is shown as it stands.
TEST_F(SettingsFileTest, ValuesOfTheFileInTheAnsiCodePage) {
    WriteConfigBytes("[NetSettings]\r\nURI=10.0.0.5\r\nNetPort=8080\r\nLogin=" + Ansi(L"кассир") +
                     "\r\nTimeout=abc\r\n");
    OpenForm();
    EXPECT_EQ(Form().Edit1.Text(), L"10.0.0.5");
    EXPECT_EQ(Form().Edit2.Text(), L"8080");
    EXPECT_EQ(Form().Edit4.Text(), L"кассир");
    EXPECT_EQ(Form().Edit18.Text(), L"abc");
    EXPECT_EQ(Form().Edit3.Text(), L"");  // missing keys take their defaults

    // Every key is written, whatever the text; existing keys keep their place.
    Form().Edit2.SetText(L"не число");
    Form().Edit1.SetText(L"касса-1.local");
    CloseForm();
    const std::vector<std::string> lines = SplitLines(ReadConfigBytes());
    EXPECT_EQ(ValueOf(lines, "NetPort"), Ansi(L"не число"));
    EXPECT_EQ(ValueOf(lines, "URI"), Ansi(L"касса-1.local"));
    EXPECT_EQ(ValueOf(lines, "Login"), Ansi(L"кассир"));
    // Keys already in the file keep their order, and the two missing ones are appended after them
    // in kKeyOrder's order.
    EXPECT_EQ(KeysOf(lines), (std::vector<std::string>{"URI", "NetPort", "Login", "Timeout", "DevicePassword",
                                                       "Password"}));
}

// Other sections stay untouched ahead of NetSettings, whose own keys keep their order (Timeout,
// URI) with the missing ones appended.
TEST_F(SettingsFileTest, OtherSectionsAndKeyOrderStay) {
    WriteConfigBytes("[Other]\r\nA=1\r\n[NetSettings]\r\nTimeout=100\r\nURI=1.2.3.4\r\n");
    OpenForm();
    EXPECT_EQ(Form().Edit18.Text(), L"100");
    CloseForm();
    const std::vector<std::string> lines = SplitLines(ReadConfigBytes());
    // Checked first so lines[0] to lines[2] can be indexed.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[Other]");
    EXPECT_EQ(lines[1], "A=1");
    EXPECT_EQ(lines[2], "[NetSettings]");
    EXPECT_EQ(KeysOf(lines), (std::vector<std::string>{"A", "Timeout", "URI", "NetPort", "DevicePassword", "Login",
                                                       "Password"}));
}

// Plain passwords of an older file are read as they stand and written back protected.
TEST_F(SettingsFileTest, PlainPasswordsOfAnOlderFileAreWrittenBackProtected) {
    WriteConfigBytes("[NetSettings]\r\nDevicePassword=dev-2468\r\nPassword=" + Ansi(L"пароль77") + "\r\n");
    OpenForm();
    EXPECT_EQ(Form().Edit3.Text(), L"dev-2468");
    EXPECT_EQ(Form().Edit5.Text(), L"пароль77");
    CloseForm();

    const std::string bytes = ReadConfigBytes();
    // The plain text must be absent in both the ANSI and the UTF-8 encoding.
    EXPECT_EQ(bytes.find("dev-2468"), std::string::npos);
    EXPECT_EQ(bytes.find(Ansi(L"пароль77")), std::string::npos);
    EXPECT_EQ(bytes.find(Utf8(L"пароль77")), std::string::npos);
    const std::vector<std::string> lines = SplitLines(bytes);
    EXPECT_TRUE(StartsWith(ValueOf(lines, "DevicePassword"), "DPAPI:"));
    EXPECT_TRUE(StartsWith(ValueOf(lines, "Password"), "DPAPI:"));

    // Reopening reads the protected values back as the same texts.
    OpenForm();
    EXPECT_EQ(Form().Edit3.Text(), L"dev-2468");
    EXPECT_EQ(Form().Edit5.Text(), L"пароль77");
}

// The password that the system's data protection of this user gives back for
// a stored value read as the marker and standard Base64 (RFC 4648, with
// padding), decoded here by the system's own decoder; "<unreadable>" when
// any of this fails.
std::string UnprotectStored(const std::string& stored) {
    const std::string marker = "DPAPI:";
    if (!StartsWith(stored, marker))
        return "<no marker>";
    const std::string text = stored.substr(marker.size());
    // Rejects an empty text, a length not a multiple of 4, any character outside the alphabet, a
    // first '=' before the last two characters, or more than two trailing '='.
    if (text.empty() || text.size() % 4 != 0 ||
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") !=
            std::string::npos ||
        text.find('=') < text.size() - 2 || text.find_last_not_of('=') + 3 < text.size())
        return "<not Base64>";
    // The first call, with no buffer, only reports the size needed; the second fills a buffer of
    // that size.
    DWORD size = 0;
    if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64, nullptr, &size,
                              nullptr, nullptr))
        return "<not Base64>";
    std::string bytes(size, '\0');
    CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64,
                         reinterpret_cast<BYTE*>(&bytes[0]), &size, nullptr, nullptr);
    DATA_BLOB in{size, reinterpret_cast<BYTE*>(&bytes[0])};
    DATA_BLOB out{0, nullptr};
    // CRYPTPROTECT_UI_FORBIDDEN makes any case that would need a prompt fail instead; failure
    // returns the marker text.
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return "<unreadable>";
    std::string plain(reinterpret_cast<const char*>(out.pbData), out.cbData);
    // CryptUnprotectData allocates the output, which must be released with LocalFree.
    LocalFree(out.pbData);
    return plain;
}

// The device password is the password with "!" added, so the two stored values always differ and
// neither can pass for the other.
TEST_F(SettingsFileTest, StoredPasswordsAreTheMarkerAndBase64OfTheProtectedBytes) {
    const std::wstring passwords[] = {L"a", L"ab", L"abc", L"пароль77", L"p@ss w0rd;=[]"};
    for (const std::wstring& password : passwords) {
        OpenForm();
        Form().Edit3.SetText(password + L"!");
        Form().Edit5.SetText(password);
        CloseForm();
        const std::vector<std::string> lines = SplitLines(ReadConfigBytes());
        // The protected bytes are the password's UTF-8 form.
        EXPECT_EQ(UnprotectStored(ValueOf(lines, "Password")), Utf8(password)) << ::testing::PrintToString(password);
        EXPECT_EQ(UnprotectStored(ValueOf(lines, "DevicePassword")), Utf8(password + L"!"))
            << ::testing::PrintToString(password);
    }
}

TEST_F(SettingsFileTest, ProtectedPasswordsRoundTrip) {
    // Lengths around the groups of the text form, and texts beyond the code
    // page.
    const std::wstring passwords[] = {
        L"", L"a", L"ab", L"abc", L"abcd", L"p@ss w0rd;=[]", std::wstring(98, L'z'), L"Ёлка-ЖЖ", L"\u20AC\u4E2D",
    };
    for (const std::wstring& password : passwords) {
        OpenForm();
        Form().Edit5.SetText(password);
        Form().Edit3.SetText(password + L"#");
        CloseForm();
        const std::string bytes = ReadConfigBytes();
        // Only texts of five or more characters are searched, since a short one like "a" already
        // occurs in "Password".
        if (password.size() >= 5) {
            EXPECT_EQ(bytes.find(Ansi(password)), std::string::npos) << ::testing::PrintToString(password);
        }
        OpenForm();
        EXPECT_EQ(Form().Edit5.Text(), password);
        EXPECT_EQ(Form().Edit3.Text(), password + L"#");
        CloseForm();
    }
}

// Bad values: well-formed Base64 that is not protected data, illegal characters, well-formed short
// Base64, and nothing after the marker.
TEST_F(SettingsFileTest, UnreadableProtectedValueLeavesTheEditEmpty) {
    const char* const values[] = {
        "DPAPI:AAECAwQFBgcICQoLDA0ODxAREhM=",  // well-formed text, not protected data
        "DPAPI:@@@@",
        "DPAPI:QUJD",
        "DPAPI:",
    };
    for (const char* value : values) {
        WriteConfigBytes(std::string("[NetSettings]\r\nLogin=kassa\r\nPassword=") + value +
                         "\r\nDevicePassword=" + value + "\r\n");
        OpenForm();
        EXPECT_EQ(Form().Edit5.Text(), L"") << value;
        EXPECT_EQ(Form().Edit3.Text(), L"") << value;
        // Unreadable passwords do not stop the rest of the section from being read.
        EXPECT_EQ(Form().Edit4.Text(), L"kassa") << value;
        CloseForm();
    }
}

TEST_F(SettingsFileTest, FileBesideTheProgramWhateverTheCurrentFolder) {
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    ASSERT_TRUE(SetCurrentDirectoryW(temp));
    // Removes any earlier file so the check on the current folder cannot be misled.
    DeleteFileW(L"kesta.config");

    OpenForm();
    Form().Edit1.SetText(L"10.1.1.1");
    CloseForm();
    const DWORD in_current = GetFileAttributesW(L"kesta.config");
    // Restored before the expectations, so a failure still leaves later tests in the original
    // folder.
    SetCurrentDirectoryW(previous);

    EXPECT_EQ(in_current, INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ValueOf(SplitLines(ReadConfigBytes()), "URI"), "10.1.1.1");
}

// With a folder in place of the file, reading finds nothing and the defaults show (49152); closing
// fails and must raise exactly one error box.
TEST_F(SettingsFileTest, FailedWriteShowsTheStandardErrorBox) {
    // A folder in the file's place: no key can be written.
    ASSERT_TRUE(CreateDirectoryW(ConfigPath().c_str(), nullptr));
    OpenForm();
    EXPECT_EQ(Form().Edit2.Text(), L"49152");
    CloseForm();

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, L"Unable to write to " + ConfigPath() + L".");
    // Only the icon bits are compared, so other style flags of the box do not matter.
    EXPECT_EQ(boxes_[0].type & MB_ICONMASK, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_EQ(boxes_[0].caption, ApplicationTitle());
}

}  // namespace

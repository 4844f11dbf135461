// The program kesta.exe itself, started as an operator starts it: from a
// folder that holds it and talvimar.dll (the fake). Its window appears with
// the connection fields, closing it writes kesta.config beside it in the
// ANSI code page, and the next start reads the file back.
//
// The program is the one of this build, or the one named by KKT_KESTA (the
// shipped file). Each test copies it into a folder of its own, where it
// starts without a kesta.config.
#include "fake_library.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const wchar_t kCaption[] = L"Утилита работы с ККТ";
const DWORD kPatience = 120000;  // ms; the emulated guest is slow

std::wstring Wide(const std::string& text) {
    std::wstring out(text.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                      static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::wstring WindowsPath(const char* path) {
    return Wide(fakelib::windowsPath(path));
}

std::string ReadFileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    return out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
}

// The value of key in the file's CR LF lines, or "<missing>".
std::string ValueOf(const std::string& bytes, const std::string& key) {
    const std::string start = "\r\n" + key + "=";
    const std::string text = "\r\n" + bytes;
    const size_t at = text.find(start);
    if (at == std::string::npos)
        return "<missing>";
    const size_t from = at + start.size();
    return text.substr(from, text.find("\r\n", from) - from);
}

// Another process's window text, through the message that carries it.
std::wstring TextOf(HWND hwnd) {
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, kPatience,
                             &copied))
        return L"<no answer>";
    return std::wstring(text, copied);
}

bool IsClass(HWND hwnd, const wchar_t* expected) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return _wcsicmp(name, expected) == 0;
}

// One run of the program, from its start until its window is closed.
class ProgramRun {
public:
    explicit ProgramRun(const std::wstring& folder) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring command = L"\"" + folder + L"\\kesta.exe\"";
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                            &process_)) {
            ADD_FAILURE() << "cannot start kesta.exe: error " << GetLastError();
            return;
        }
        WaitForInputIdle(process_.hProcess, kPatience);
        for (DWORD waited = 0; !window_ && waited < kPatience; waited += 100) {
            EnumWindows(&ProgramRun::FindOwn, reinterpret_cast<LPARAM>(this));
            if (!window_) {
                if (WaitForSingleObject(process_.hProcess, 100) == WAIT_OBJECT_0)
                    break;
            }
        }
    }
    ~ProgramRun() {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 99);
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The program's visible top-level window, or null.
    HWND window() const { return window_; }

    // The edit control to the right of the label with this caption, on the
    // label's line, as the operator finds it.
    HWND FieldOf(const std::wstring& caption) const {
        std::vector<HWND> children;
        EnumChildWindows(window_, &ProgramRun::Collect, reinterpret_cast<LPARAM>(&children));
        RECT label{};
        bool found = false;
        for (HWND child : children) {
            if (IsClass(child, L"Static") && TextOf(child) == caption) {
                GetWindowRect(child, &label);
                found = true;
            }
        }
        if (!found)
            return nullptr;
        const LONG middle = (label.top + label.bottom) / 2;
        HWND nearest = nullptr;
        LONG nearestLeft = 0;
        for (HWND child : children) {
            RECT r{};
            GetWindowRect(child, &r);
            if (IsClass(child, L"Edit") && r.top <= middle && middle < r.bottom && r.left >= label.right &&
                (!nearest || r.left < nearestLeft)) {
                nearest = child;
                nearestLeft = r.left;
            }
        }
        return nearest;
    }

    std::wstring Field(const std::wstring& caption) const {
        HWND edit = FieldOf(caption);
        return edit ? TextOf(edit) : L"<no field>";
    }

    bool SetField(const std::wstring& caption, const std::wstring& text) const {
        HWND edit = FieldOf(caption);
        DWORD_PTR result = 0;
        return edit && SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                           SMTO_ABORTIFHUNG, kPatience, &result) &&
               result == TRUE;
    }

    // Closes the window as the operator does; answers the program's exit
    // code, or -1 if it did not end.
    long Close() {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, kPatience) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    static BOOL CALLBACK FindOwn(HWND hwnd, LPARAM self) {
        ProgramRun* run = reinterpret_cast<ProgramRun*>(self);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == run->process_.dwProcessId && IsWindowVisible(hwnd) &&
            GetWindow(hwnd, GW_OWNER) == nullptr) {
            run->window_ = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK Collect(HWND hwnd, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
    }

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// The four plain fields of the connection settings: the default value
// (shown and stored alike), and a value that the operator types with the
// bytes that stand for it in the file (ANSI code page 1251).
struct Field {
    const wchar_t* caption;
    const char* key;
    const char* byDefault;
    const wchar_t* typed;
    const char* typedStored;
};

const Field kFields[] = {
    {L"Адрес ККТ:", "URI", "192.168.1.100", L"10.0.0.7", "10.0.0.7"},
    {L"Порт TCP:", "NetPort", "49152", L"5555", "5555"},
    {L"Логин:", "Login", "admin", L"Кассир №2", "\xca\xe0\xf1\xf1\xe8\xf0 \xb9\x32"},
    {L"Таймаут:", "Timeout", "3000", L"4500", "4500"},
};

class KestaProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), 1251u) << "the program runs with the Russian ANSI code page";
        folder_ = WindowsPath(KESTA_FOLDER);
        const char* shipped = std::getenv("KKT_KESTA");
        const std::wstring program = WindowsPath(shipped && *shipped ? shipped : KESTA_PROGRAM);
        const std::wstring library = WindowsPath(FAKE_UTILITY_LIBRARY);
        CreateDirectoryW(folder_.c_str(), nullptr);
        DeleteFileW(Config().c_str());
        ASSERT_TRUE(CopyFileW(program.c_str(), (folder_ + L"\\kesta.exe").c_str(), FALSE))
            << "cannot copy the program, error " << GetLastError();
        ASSERT_TRUE(CopyFileW(library.c_str(), (folder_ + L"\\talvimar.dll").c_str(), FALSE))
            << "cannot copy the fake library, error " << GetLastError();
    }
    void TearDown() override { DeleteFileW(Config().c_str()); }

    std::wstring Config() const { return folder_ + L"\\kesta.config"; }

    std::wstring folder_;
};

TEST_F(KestaProgram, ShowsItsWindowWithTheDefaultsAndWritesThemOnClose) {
    ProgramRun run(folder_);
    ASSERT_NE(run.window(), nullptr) << "no window appeared";
    EXPECT_EQ(TextOf(run.window()), kCaption);
    for (const Field& field : kFields)
        EXPECT_EQ(run.Field(field.caption), Wide(field.byDefault)) << field.key;
    EXPECT_EQ(ReadFileBytes(Config()), "<missing>") << "starting writes no file";

    ASSERT_EQ(run.Close(), 0);
    const std::string bytes = ReadFileBytes(Config());
    EXPECT_EQ(bytes.compare(0, 13, "[NetSettings]"), 0) << bytes;
    for (const Field& field : kFields)
        EXPECT_EQ(ValueOf(bytes, field.key), field.byDefault) << field.key;
}

TEST_F(KestaProgram, WritesWhatTheOperatorTypedAndReadsItOnTheNextStart) {
    const std::wstring password = L"пароль-1";
    {
        ProgramRun run(folder_);
        ASSERT_NE(run.window(), nullptr) << "no window appeared";
        for (const Field& field : kFields)
            ASSERT_TRUE(run.SetField(field.caption, field.typed)) << field.key;
        ASSERT_TRUE(run.SetField(L"Пароль:", password));
        ASSERT_EQ(run.Close(), 0);
    }
    const std::string bytes = ReadFileBytes(Config());
    for (const Field& field : kFields)
        EXPECT_EQ(ValueOf(bytes, field.key), field.typedStored) << field.key;
    const std::string stored = ValueOf(bytes, "Password");
    EXPECT_EQ(stored.compare(0, 6, "DPAPI:"), 0) << "the password is kept protected: " << stored;
    EXPECT_EQ(stored.find("\xef\xe0\xf0\xee\xeb\xfc"), std::string::npos) << "never in clear";

    ProgramRun again(folder_);
    ASSERT_NE(again.window(), nullptr) << "no window appeared on the second start";
    for (const Field& field : kFields)
        EXPECT_EQ(again.Field(field.caption), field.typed) << field.key;
    EXPECT_EQ(again.Field(L"Пароль:"), password);
    EXPECT_EQ(again.Close(), 0);
}

TEST_F(KestaProgram, ReadsAFileWrittenInTheAnsiCodePage) {
    // "Старший кассир" and a password of an older file, stored plain.
    ASSERT_TRUE(WriteFileBytes(Config(), "[NetSettings]\r\nURI=kkt.local\r\nNetPort=7778\r\n"
                                         "Login=\xd1\xf2\xe0\xf0\xf8\xe8\xe9 \xea\xe0\xf1\xf1\xe8\xf0\r\n"
                                         "Password=\xf1\xe5\xea\xf0\xe5\xf2\r\nTimeout=100\r\n"));
    ProgramRun run(folder_);
    ASSERT_NE(run.window(), nullptr) << "no window appeared";
    EXPECT_EQ(run.Field(L"Адрес ККТ:"), L"kkt.local");
    EXPECT_EQ(run.Field(L"Порт TCP:"), L"7778");
    EXPECT_EQ(run.Field(L"Логин:"), L"Старший кассир");
    EXPECT_EQ(run.Field(L"Пароль:"), L"секрет");
    EXPECT_EQ(run.Field(L"Таймаут:"), L"100");
    EXPECT_EQ(run.Field(L"Пароль на связь:"), L"") << "missing from the file";
    EXPECT_EQ(run.Close(), 0);
}

}  // namespace

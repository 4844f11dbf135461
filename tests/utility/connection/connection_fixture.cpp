/*
 * Wraps the fake library already loaded into the process. It calls the library's exports by name
 * to read recorded calls and arguments and to script results. Before each test, FormTest removes
 * the configuration file, clears the fake and the captured boxes, and records message boxes
 * instead of showing them. On tear-down it closes any open form, then restores the box function
 * and removes the file. Free helpers read, write, remove and split the configuration file beside
 * the test program and convert UTF-16 text to ANSI or UTF-8.
 */
#include "connection_fixture.h"

#include "fake_control.h"
#include "message_box.h"

#include <windows.h>

namespace {

// Looks the export up on every call; a missing one records a non-fatal failure, and null is still
// returned.
template <class F>
F Function(void* module, const char* name) {
    auto f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name)));
    if (!f)
        ADD_FAILURE() << "the fake library lacks " << name;
    return f;
}

// Converts in two passes: the first, with no buffer, returns the byte count, and the second fills
// exactly that many bytes, so L"ж" in UTF-8 gives 2. Empty text returns early because a zero
// length is invalid for WideCharToMultiByte.
std::string Narrow(UINT code_page, const std::wstring& text) {
    if (text.empty())
        return std::string();
    const int size = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), &out[0], size, nullptr, nullptr);
    return out;
}

}  // namespace

FakeLibrary::FakeLibrary() : module_(GetModuleHandleA("talvimar.dll")) {
    if (!module_)
        ADD_FAILURE() << "talvimar.dll is not loaded";
}

void FakeLibrary::Reset() const { Function<fake_reset_t>(module_, "fake_reset")(); }

int FakeLibrary::CallCount() const { return Function<fake_call_count_t>(module_, "fake_call_count")(); }

std::string FakeLibrary::CallName(int call) const {
    const char* name = Function<fake_call_name_t>(module_, "fake_call_name")(call);
    return name ? name : "";
}

std::vector<std::string> FakeLibrary::CallNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < CallCount(); ++i)
        names.push_back(CallName(i));
    return names;
}

int FakeLibrary::ArgCount(int call) const { return Function<fake_arg_count_t>(module_, "fake_arg_count")(call); }

// length starts at -1, so a length the fake leaves untouched counts as absent; the explicit length
// keeps zero bytes, such as the 255-zero reserved buffer.
std::string FakeLibrary::Arg(int call, int arg) const {
    int length = -1;
    const char* bytes = Function<fake_arg_t>(module_, "fake_arg")(call, arg, &length);
    if (!bytes || length < 0)
        return "<absent>";
    return std::string(bytes, static_cast<size_t>(length));
}

void FakeLibrary::ScriptResult(const char* function, long long value) const {
    Function<fake_script_result_t>(module_, "fake_script_result")(function, value);
}

void FakeLibrary::ScriptOut(const char* function, int out, const std::string& bytes) const {
    Function<fake_script_out_t>(module_, "fake_script_out")(function, out, bytes.data(),
                                                          static_cast<int>(bytes.size()));
}

int FakeLibrary::Find(const char* function) const {
    for (int i = 0; i < CallCount(); ++i)
        if (CallName(i) == function)
            return i;
    return -1;
}

void FormTest::SetUp() {
    RemoveConfig();
    fake_.Reset();
    boxes_.clear();
    SetMessageBoxFunction([this](HWND, const std::wstring& text, const std::wstring& caption, UINT type) {
        boxes_.push_back({text, caption, type});
        return IDOK;
    });
}

// Closing before the box function is restored means boxes shown while the form closes are still
// captured.
void FormTest::TearDown() {
    if (form_)
        CloseForm();
    SetMessageBoxFunction(nullptr);
    RemoveConfig();
}

void FormTest::OpenForm() {
    // The static runs InitControlLayer only on the first OpenForm in the process, across all
    // tests.
    static const bool initialised = (InitControlLayer(), true);
    (void)initialised;
    form_ = std::make_unique<TForm1>();
    form_->Create();
}

void FormTest::CloseForm() {
    if (form_->Handle())
        SendMessageW(form_->Handle(), WM_CLOSE, 0, 0);
    form_.reset();
}

// C:\t\run.exe gives C:\t\; with no separator, npos + 1 wraps to 0 and the result is empty.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring file(path, length);
    return file.substr(0, file.find_last_of(L"\\/") + 1);
}

std::wstring ConfigPath() { return ProgramFolder() + L"kesta.config"; }

std::string ReadConfigBytes() {
    HANDLE file = CreateFileW(ConfigPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

// A failed ASSERT here returns only from this helper, not from the calling test.
void WriteConfigBytes(const std::string& bytes) {
    HANDLE file = CreateFileW(ConfigPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
}

// A directory at the path is removed too, which RemoveDirectoryW does only when it is empty.
void RemoveConfig() {
    const std::wstring path = ConfigPath();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryW(path.c_str());
    else
        DeleteFileW(path.c_str());
}

// Only CR LF splits: "a\r\nb\r\n" gives {"a","b"} with no empty last line, and "a\r\n\r\nb" gives
// {"a","","b"}.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Ansi(const std::wstring& text) { return Narrow(CP_ACP, text); }

std::string Utf8(const std::wstring& text) { return Narrow(CP_UTF8, text); }

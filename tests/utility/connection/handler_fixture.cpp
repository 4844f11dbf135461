/*
 * Drives the open form for the handler tests. Press sends the button's click notification to its
 * parent, StartOver clears the fake, the boxes and the result log between presses, and Log strips
 * each line's leading time stamp, built with the user's time separator.
 */
#include "handler_fixture.h"

#include "result_report.h"
#include "utility_calls.h"

#include <windows.h>

namespace {

// Whether line begins with a time stamp "hh", separator, "nn", separator,
// "ss" and a blank.
size_t TimeStampLength(const std::wstring& line) {
    // Returns the stamp's length with its blank, or 0: with ":" as separator, "12:34:56 x" gives
    // 9, and a line with nothing after the blank stays whole.
    const std::wstring separator = UserTimeSeparator();
    const size_t length = 6 + 2 * separator.size();
    if (line.size() <= length || line[length] != L' ')
        return 0;
    for (size_t at : {size_t{0}, 2 + separator.size(), 4 + 2 * separator.size()}) {
        if (!iswdigit(line[at]) || !iswdigit(line[at + 1]))
            return 0;
    }
    if (line.compare(2, separator.size(), separator) != 0 ||
        line.compare(4 + separator.size(), separator.size(), separator) != 0)
        return 0;
    return length + 1;
}

}  // namespace

void HandlerTest::SetUp() {
    FormTest::SetUp();
    OpenForm();
    // Reset after OpenForm so the form's creation calls are not counted.
    fake_.Reset();
}

void HandlerTest::Press(const TButton& button) {
    HWND hwnd = button.Handle();
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

void HandlerTest::StartOver() {
    fake_.Reset();
    boxes_.clear();
    Form().Memo2.Lines.Clear();
}

std::vector<std::wstring> HandlerTest::Log() {
    std::vector<std::wstring> lines;
    for (const std::wstring& line : Form().Memo2.Lines.All())
        lines.push_back(line.substr(TimeStampLength(line)));
    return lines;
}

std::vector<std::wstring> HandlerTest::BoxTexts() const {
    std::vector<std::wstring> texts;
    for (const ShownBox& box : boxes_)
        texts.push_back(box.text);
    return texts;
}

std::string HandlerTest::Own(int call, int k) const {
    return fake_.Arg(call, fake_utility::kConnectionArgs + k - 1);
}

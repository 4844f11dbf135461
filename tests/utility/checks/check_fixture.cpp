/*
 * Implements the CheckTest helpers, which drive the form as an operator would and read back what
 * the fake library recorded, along with byte helpers that build expected and scripted buffers.
 * ChooseAgentType changes the combo box and then notifies its parent, so the form's own selection
 * handling runs. Conn, MessageHead and FindAll look up a recorded call by its index in fake_.
 * Le16, Le32 and Le64 build little-endian values, and Put writes them into a byte string;
 * ScriptPosition uses both to script the output of talvimar_addgoods.
 */
#include "check_fixture.h"

#include <windows.h>

using namespace fake_utility;

void CheckTest::ChooseAgentType(int index) {
    Form().ComboBox9.SetItemIndex(index);
    HWND hwnd = Form().ComboBox9.Handle();
    // The parent's WM_COMMAND handling gets the control's ID in the low word and CBN_SELCHANGE in
    // the high word, the same message a selection by the operator sends.
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hwnd));
}

std::string CheckTest::Conn(int call, int entry) const { return fake_.Arg(call, entry); }

std::string CheckTest::MessageHead(int call, size_t size) const {
    // substr stops at the end of the string, so a buffer shorter than size comes back whole.
    return fake_.Arg(call, kConnMessageHead).substr(0, size);
}

std::vector<int> CheckTest::FindAll(const char* function) const {
    std::vector<int> calls;
    for (int i = 0; i < fake_.CallCount(); ++i)
        if (fake_.CallName(i) == function)
            calls.push_back(i);
    return calls;
}

void CheckTest::ScriptPosition(int32_t count, int64_t sum) {
    // Only the 8-byte sum at offset 16 and the 4-byte count at offset 40 are overwritten; every
    // other byte keeps the filler.
    std::string result(kGoodsResultBytes, '\x5A');  // bytes the utility does not read
    Put(result, 16, Le64(static_cast<uint64_t>(sum)));
    Put(result, 40, Le32(static_cast<uint32_t>(count)));
    fake_.ScriptOut("talvimar_addgoods", 1, result);
}

void CheckTest::FillValidAgentEdits() {
    TForm1& form = Form();
    form.Edit19.SetText(L"Оплата услуг");
    form.Edit25.SetText(L"+79001112233");
    form.Edit28.SetText(L"ООО Перевод");
    form.Edit29.SetText(L"7701234567");
    form.Edit30.SetText(L"Москва, ул. Тверская, 1");
    form.Edit31.SetText(L"+74950001122;+74950001133");
    form.Edit32.SetText(L"+78120003344");
    form.Edit33.SetText(L"+73430005566");
    form.Edit35.SetText(L"500100732259");
}

int CheckTest::AgentControlsEnabled() {
    TForm1& form = Form();
    const TControl* controls[] = {&form.ComboBox9, &form.Edit19, &form.Edit25, &form.Edit28, &form.Edit29,
                                  &form.Edit30,    &form.Edit31, &form.Edit32, &form.Edit33};
    int enabled = 0;
    // Counts ComboBox9 and the eight agent edits; Edit35 is not among them.
    for (const TControl* control : controls)
        enabled += control->Enabled() ? 1 : 0;
    // All nine enabled gives 1 and none gives 0; any mix, such as 8 of 9, gives -1.
    if (enabled == 9)
        return 1;
    return enabled == 0 ? 0 : -1;
}

// Low byte first: Le16(0x1234) gives the bytes 0x34, 0x12.
std::string Le16(uint16_t value) { return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

std::string Le32(uint32_t value) {
    // Each wider value is its low half followed by its high half, so Le64 produces 8 bytes in
    // little-endian order.
    return Le16(static_cast<uint16_t>(value)) + Le16(static_cast<uint16_t>(value >> 16));
}

std::string Le64(uint64_t value) {
    return Le32(static_cast<uint32_t>(value)) + Le32(static_cast<uint32_t>(value >> 32));
}

// Overwrites value.size() bytes in place, so the length stays the same while the value fits; an
// offset past the end throws std::out_of_range.
void Put(std::string& bytes, size_t offset, const std::string& value) { bytes.replace(offset, value.size(), value); }

std::wstring Repeat(const std::wstring& text, int count) {
    std::wstring result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

std::string Repeat(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

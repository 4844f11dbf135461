// The buttons "Общая информация", "Статус ККТ", "Проверить связь" and
// "Состояние расчетов": the lists of Memo1, the result lines, the release of
// the general information and the connection test's own message box.
#include "app_errors.h"
#include "handler_fixture.h"
#include "talvimar_api.h"
#include "utility_calls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::wstring>;
using Names = std::vector<std::string>;

// 2^63 kopecks, 9223372036854775808, which must show as 92233720368547758,08 roubles in both the
// information and the status lists.
constexpr uint64_t kTopBit = uint64_t{1} << 63;
// The largest 64-bit count of kopecks, 18446744073709551615, shown as 184467440737095516,15, so a
// sum is never treated as signed.
constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();

// The one log line every successful press in this file expects, built from code 0 and its text.
const wchar_t kSuccess[] = L"(0) Операция успешно завершена";
// Prefix of the line for code 2008; a test appends the protocol version taken from the record of
// that same press, or nothing when the call has no version.
const wchar_t kVersionText[] = L"Версия протокола должна быть 2.0. Версия протокола ККТ ";
// Button1 and Button2 show this text with a full stop added and an error icon, while Button3 shows
// it exactly as it stands.
const wchar_t kPortMessage[] = L"Значение \"Порт TCP\" должно быть числовое";

// Texts that the library's record points to; they live as long as the test
// program.
const char kModel[] = u8"ККТ-Ф 54";
const char kFirmware[] = "3.1.7";
const char kChecksum[] = "C0FFEE";
const char kProtocol[] = "2.0";

// Every field holds a value at an edge: a firmware year of 999 tests padding to four digits, and
// the sums sit at the top of 64 bits. The date fields run second, minute, hour, day, month, year,
// so {7, 5, 9, 1, 2, 2024} shows as 01.02.2024 09:05:07.
TECR_COMMONINFO FilledCommonInfo() {
    TECR_COMMONINFO info{};
    info.DeviceDateTime = {7, 5, 9, 1, 2, 2024};
    info.FirmwareDateTime = {59, 59, 23, 31, 12, 999};
    info.Model = kModel;
    info.FirmwareVersion = kFirmware;
    info.ProtocolVersion = kProtocol;
    info.FirmwareChecksum = kChecksum;
    info.MaxPositionSum = kTopBit;
    info.MaxCheckSum = kMax64;
    // The largest 32-bit count; it must show as 4294967295, not as a negative number.
    info.MaxPositions = 4294967295u;
    // The fiscal storage's number fills all 17 bytes, without a zero byte.
    std::memcpy(info.FNNumber, "99990789012345678", 17);
    // Fourteen digits plus their zero byte, so the serial number ends inside the array.
    std::memcpy(info.SerialNumber, "00106703000123", 15);
    return info;
}

// The eleven lines in the order the handler must add them; sums use the comma of the regional
// settings.
const Lines kFilledInformation = {
    L"Модель ККТ: ККТ-Ф 54",
    L"Заводской номер ККТ: 00106703000123",
    L"Номер ФН: 99990789012345678",
    L"Дата и время ККТ: 01.02.2024 09:05:07",
    L"Версия ПО ККТ: 3.1.7",
    L"Дата и время ПО ККТ: 31.12.0999 23:59:59",
    L"Контрольная сумма ПО ККТ: C0FFEE",
    L"Версия протокола ККТ: 2.0",
    L"Максимальная сумма позиции чека: 92233720368547758,08",
    L"Максимальная сумма чека: 184467440737095516,15",
    L"Максимальное число позиций чека: 4294967295",
};

// ShiftOpen 2 must read as open and CheckOpen 0 as closed. The last document's date has month 13
// and year 12345, which the list shows unchecked.
TECR_STATUS FilledStatus() {
    TECR_STATUS status{};
    status.DeviceDateTime = {7, 5, 9, 1, 2, 2024};
    status.ShiftOpenDateTime = {0, 0, 0, 0, 0, 0};
    status.LastFNDocumentDateTime = {30, 15, 10, 13, 13, 12345};
    status.IncomeSum = 123456;
    status.IncomeReturnSum = 5;
    status.ExpenseSum = 0;
    status.ExpenseReturnSum = kTopBit;
    status.CorrectionIncomeSum = kMax64;
    status.CorrectionExpenseSum = 100;
    status.CashInSum = 1000000000000;
    status.CashOutSum = 99;
    status.IncomeCount = 0;
    status.IncomeReturnCount = 2147483648u;
    status.ExpenseCount = 4294967295u;
    status.ExpenseReturnCount = 3;
    status.CorrectionIncomeCount = 4;
    status.CorrectionExpenseCount = 5;
    status.CashInCount = 6;
    status.CashOutCount = 7;
    status.CheckNumber = 42;
    status.CheckPositions = 8;
    status.ShiftNumber = 17;
    status.LastFNDocumentNumber = 9;
    status.UnsentDocuments = 10;
    status.ShiftOpen = 2;
    status.CheckOpen = 0;
    status.FNStatus = 255;
    // Reserved ranges are not shown, whatever they hold.
    std::memset(status.Reserved36, 0x31, sizeof status.Reserved36);
    std::memset(status.Reserved180, 0x32, sizeof status.Reserved180);
    return status;
}

// Twenty-seven lines in the handler's order; index 19 is the shift state and index 20 the check
// state.
const Lines kFilledStatus = {
    L"Дата и время ККТ: 01.02.2024 09:05:07",
    L"Дата последней открытой смены: 00.00.0000 00:00:00",
    L"Дата и время последнего документа ФН: 13.13.12345 10:15:30",
    L"Приход сумма: 1234,56",
    L"Возврат прихода сумма: 0,05",
    L"Расход сумма: 0,00",
    L"Возврат расхода сумма: 92233720368547758,08",
    L"Корррекция приход сумма: 184467440737095516,15",
    L"Коррекция расход сумма: 1,00",
    L"Внесение сумма: 10000000000,00",
    L"Снятие сумма: 0,99",
    L"Приход документов: 0",
    L"Возврат прихода документов: 2147483648",
    L"Расход документов: 4294967295",
    L"Возврат расхода документов: 3",
    L"Корррекция приход документов: 4",
    L"Коррекция расход документов: 5",
    L"Внесение документов: 6",
    L"Снятие документов: 7",
    L"Статус смены: открыта",
    L"Статус чека: закрыт",
    L"Номер текущей смены: 17",
    L"Номер текущего чека: 42",
    L"Позиций в текущем чеке: 8",
    L"Статус ФН: 255",
    L"Номер последнего документа ФН: 9",
    L"Кол-во не отправленных документов в ОФД: 10",
};

// Put into Memo1 before each test, so a test can tell a list left alone from one replaced.
const Lines kOldList = {L"the list shown before"};

class InformationTest : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        for (const std::wstring& line : kOldList)
            Form().Memo1.Lines.Add(line);
    }

    // Scripts the record's bytes into argument 1 of the information call, and its return code,
    // which is 0 unless given.
    void LibraryGives(const TECR_COMMONINFO& info, long long result = 0) {
        fake_.ScriptOut("talvimar_getcommon_info", 1, Bytes(info));
        fake_.ScriptResult("talvimar_getcommon_info", result);
    }
    // The same for the status call, which Button2 and Button3 both use.
    void LibraryGives(const TECR_STATUS& status, long long result = 0) {
        fake_.ScriptOut("talvimar_getstatus", 1, Bytes(status));
        fake_.ScriptResult("talvimar_getstatus", result);
    }
    // The library's own text for a code below 2000.
    void LibraryLeavesMessage(const char* function, const std::string& text) {
        fake_.ScriptOut(function, 0, text + std::string(1, '\0'));
    }

    Lines List() { return Form().Memo1.Lines.All(); }
};

// A successful read lists the record's fields in Memo1 in place of the old line and logs only the
// success line. The release is the third call and comes after the list is built.
TEST_F(InformationTest, ElevenLinesInOrderThenTheRelease) {
    const TECR_COMMONINFO info = FilledCommonInfo();
    LibraryGives(info);
    Press(Form().Button1);

    EXPECT_EQ(List(), kFilledInformation);
    EXPECT_EQ(Log(), Lines{kSuccess});
    EXPECT_TRUE(boxes_.empty());
    ASSERT_EQ(fake_.CallNames(),
              (Names{"talvimar_set_logfile", "talvimar_getcommon_info", "talvimar_free_commoninfo"}));
    // The release gets the window's record, as the library filled it.
    EXPECT_EQ(fake_.Arg(2, 0), Bytes(info));
}

// A null pointer, malformed UTF-8 or an empty string each leave just the label. The fiscal storage
// number stops at its first zero byte even though a '7' follows it, and the serial number stops
// after "AB".
TEST_F(InformationTest, NullAndMalformedTextsAndInlineArraysShowAsEmpty) {
    static const char kMalformed[] = "\xC3\x28";
    TECR_COMMONINFO info = FilledCommonInfo();
    info.Model = nullptr;
    info.FirmwareVersion = kMalformed;
    info.ProtocolVersion = nullptr;
    info.FirmwareChecksum = "";
    std::memset(info.FNNumber, 0, sizeof info.FNNumber);
    info.FNNumber[1] = '7';  // after the first zero byte
    std::memcpy(info.SerialNumber, "AB\0\xFF\xFF", 5);
    LibraryGives(info);
    Press(Form().Button1);

    Lines expected = kFilledInformation;
    expected[0] = L"Модель ККТ: ";
    expected[1] = L"Заводской номер ККТ: AB";
    expected[2] = L"Номер ФН: ";
    expected[4] = L"Версия ПО ККТ: ";
    expected[6] = L"Контрольная сумма ПО ККТ: ";
    expected[7] = L"Версия протокола ККТ: ";
    EXPECT_EQ(List(), expected);
}

// All 21 bytes are shown although no zero byte follows them, so the array is read no further than
// its size.
TEST_F(InformationTest, SerialNumberFillingAll21Bytes) {
    TECR_COMMONINFO info = FilledCommonInfo();
    std::memcpy(info.SerialNumber, "123456789012345678901", 21);
    LibraryGives(info);
    Press(Form().Button1);
    EXPECT_EQ(Form().Memo1.Lines[1], L"Заводской номер ККТ: 123456789012345678901");
}

// With code 5 the list is not touched, the library's own text is logged and FLastResult keeps the
// code. The record is still released after the failed fill.
TEST_F(InformationTest, FailedFillIsReleasedToo) {
    LibraryGives(FilledCommonInfo(), 5);
    LibraryLeavesMessage("talvimar_getcommon_info", u8"Нет связи с ФН");
    Press(Form().Button1);

    EXPECT_EQ(List(), kOldList);
    EXPECT_EQ(Log(), Lines{L"(5) Нет связи с ФН"});
    EXPECT_EQ(Form().FLastResult, 5);
    EXPECT_EQ(fake_.CallNames(),
              (Names{"talvimar_set_logfile", "talvimar_getcommon_info", "talvimar_free_commoninfo"}));
}

// For 2008 the line ends with "1.05", the version from this very record, and the list stays as it
// was.
TEST_F(InformationTest, Code2008EndsWithTheVersionOfThisVeryCallOnly) {
    static const char kOldVersion[] = "1.05";
    TECR_COMMONINFO info = FilledCommonInfo();
    info.ProtocolVersion = kOldVersion;
    LibraryGives(info, 2008);
    Press(Form().Button1);
    EXPECT_EQ(Log(), Lines{L"(2008) " + std::wstring(kVersionText) + L"1.05"});
    EXPECT_EQ(List(), kOldList);
    EXPECT_EQ(fake_.CallName(fake_.CallCount() - 1), "talvimar_free_commoninfo");

    // After the release the record's version is not read again, although
    // the fake leaves its pointer in place.
    LibraryGives(FilledStatus(), 2008);
    // The status calls have no version field, so their 2008 lines end with the prefix, though the
    // information record still points at "1.05".
    Press(Form().Button2);
    Press(Form().Button3);
    EXPECT_EQ(Log(), (Lines{L"(2008) " + std::wstring(kVersionText) + L"1.05", L"(2008) " + std::wstring(kVersionText),
                            L"(2008) " + std::wstring(kVersionText)}));
}

// StartOver clears the records between the two buttons. A bad port stops before any library call,
// even the log-file one, and leaves a single error box and nothing in the list or log.
TEST_F(InformationTest, BadPortStopsBeforeTheFillAndTheRelease) {
    for (const TButton* button : {&Form().Button1, &Form().Button2}) {
        StartOver();
        Form().Edit2.SetText(L"порт");
        Press(*button);
        EXPECT_EQ(fake_.CallCount(), 0);
        EXPECT_EQ(BoxTexts(), Lines{std::wstring(kPortMessage) + L"."});
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].type, static_cast<unsigned>(MB_OK | MB_ICONERROR));
        EXPECT_EQ(List(), kOldList);
        EXPECT_TRUE(Log().empty());
    }
}

// The status list has no release call. The buffer handed to the second call is the size of the
// whole record.
TEST_F(InformationTest, StatusListOf27LinesInOrder) {
    LibraryGives(FilledStatus());
    Press(Form().Button2);
    EXPECT_EQ(List(), kFilledStatus);
    EXPECT_EQ(Log(), Lines{kSuccess});
    EXPECT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_getstatus"}));
    EXPECT_EQ(Own(1, 1).size(), sizeof(TECR_STATUS));
}

// Only 0 reads as closed; 1, 2 and 255 all read as open, for the shift and the check alike.
TEST_F(InformationTest, AnyNonZeroByteIsAnOpenShiftOrCheck) {
    const struct {
        uint8_t shift_open;
        uint8_t check_open;
        const wchar_t* shift_line;
        const wchar_t* check_line;
    } cases[] = {
        {0, 0, L"Статус смены: закрыта", L"Статус чека: закрыт"},
        {1, 1, L"Статус смены: открыта", L"Статус чека: открыт"},
        {2, 255, L"Статус смены: открыта", L"Статус чека: открыт"},
        {255, 0, L"Статус смены: открыта", L"Статус чека: закрыт"},
        {0, 2, L"Статус смены: закрыта", L"Статус чека: открыт"},
    };
    for (const auto& c : cases) {
        TECR_STATUS status = FilledStatus();
        status.ShiftOpen = c.shift_open;
        status.CheckOpen = c.check_open;
        LibraryGives(status);
        Press(Form().Button2);
        const Lines list = List();
        ASSERT_EQ(list.size(), 27u);
        EXPECT_EQ(list[19], c.shift_line) << int{c.shift_open};
        EXPECT_EQ(list[20], c.check_line) << int{c.check_open};
    }
}

// A failed status call keeps the information list already shown. Code 2002 is logged with the
// utility's own text, with no library message scripted.
TEST_F(InformationTest, FailingStatusAfterAGoodInformationListKeepsTheList) {
    LibraryGives(FilledCommonInfo());
    Press(Form().Button1);
    LibraryGives(FilledStatus(), 2002);
    Press(Form().Button2);
    EXPECT_EQ(List(), kFilledInformation);
    EXPECT_EQ(Log(), (Lines{kSuccess, L"(2002) Нет ответа от ККТ"}));
    EXPECT_EQ(Form().FLastResult, 2002);
}

TEST_F(InformationTest, StatusListReplacesTheInformationList) {
    LibraryGives(FilledCommonInfo());
    Press(Form().Button1);
    LibraryGives(FilledStatus());
    Press(Form().Button2);
    EXPECT_EQ(List(), kFilledStatus);
}

// The connection test, Button3, runs only the status call and logs its result, with the library's
// text for -3 and the utility's text for 2004. FStatus keeps what the library wrote even when the
// call fails, and Memo1 and the boxes stay untouched.
TEST_F(InformationTest, ConnectionTestReportsAndListsNothing) {
    const struct {
        long long result;
        const wchar_t* line;
    } cases[] = {
        {0, kSuccess},
        {2004, L"(2004) Ошибка сетевого обмена с ККТ"},
        {-3, L"(-3) Нет связи"},
    };
    for (const auto& c : cases) {
        StartOver();
        LibraryGives(FilledStatus(), c.result);
        LibraryLeavesMessage("talvimar_getstatus", u8"Нет связи");
        Press(Form().Button3);
        EXPECT_EQ(Log(), Lines{c.line});
        EXPECT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_getstatus"}));
        EXPECT_EQ(Form().FLastResult, c.result);
        // The status record holds what the library wrote.
        EXPECT_EQ(Form().FStatus.ShiftNumber, 17u);
    }
    EXPECT_EQ(List(), kOldList);
    EXPECT_TRUE(boxes_.empty());
}

// Each case passes one field and fails the other, so only the named field's check can be the one
// that fires.
TEST_F(InformationTest, ConnectionTestShowsAFailedCheckInAPlainBox) {
    const struct {
        TEdit TForm1::*edit;
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {
        {&TForm1::Edit2, L"abc", kPortMessage},
        {&TForm1::Edit2, L"", kPortMessage},
        {&TForm1::Edit18, L"3 s", L"Значение \"Таймаут\" должно быть числовое"},
    };
    for (const auto& c : cases) {
        StartOver();
        Form().Edit2.SetText(L"49152");
        Form().Edit18.SetText(L"3000");
        (Form().*c.edit).SetText(c.text);
        Press(Form().Button3);
        // The message as it stands, no full stop added, one OK button and
        // no icon.
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, c.message);
        EXPECT_EQ(boxes_[0].type, static_cast<unsigned>(MB_OK));
        // The box caption is the application's title.
        EXPECT_EQ(boxes_[0].caption, ApplicationTitle());
        EXPECT_TRUE(Log().empty());
        EXPECT_EQ(fake_.CallCount(), 0);
    }
    EXPECT_EQ(List(), kOldList);
}

// Button20 only logs the result. The 44-byte buffer, as the handler passed it, is all zero, and
// the 0x7F bytes written back are never listed.
TEST_F(InformationTest, SettlementsRequestReportsItsResultOnly) {
    const struct {
        long long result;
        const wchar_t* line;
    } cases[] = {
        {0, kSuccess},
        {2006, L"(2006) Данная команда не поддерживается ККТ"},
    };
    for (const auto& c : cases) {
        StartOver();
        fake_.ScriptResult("talvimar_status_of_settlements", c.result);
        fake_.ScriptOut("talvimar_status_of_settlements", 1, std::string(44, '\x7F'));
        Press(Form().Button20);
        EXPECT_EQ(Log(), Lines{c.line});
        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_status_of_settlements"}));
        EXPECT_EQ(Own(1, 1), std::string(44, '\0'));
    }
    EXPECT_EQ(List(), kOldList);
    EXPECT_TRUE(boxes_.empty());
}

}  // namespace

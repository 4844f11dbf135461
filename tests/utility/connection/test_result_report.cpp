// The texts of the result codes and the lines of the result log.
#include "connection_fixture.h"
#include "result_report.h"
#include "talvimar_api.h"
#include "text_convert.h"
#include "utility_calls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Fixed start of code 2008's text; the protocol version, when there is one, is appended after its
// final blank.
const wchar_t kVersionText[] = L"Версия протокола должна быть 2.0. Версия протокола ККТ ";

// One code, the message buffer ResultText receives, and the text it must return.
struct CodeCase {
    int32_t code;
    const char* buffer;  // the message buffer, UTF-8
    const wchar_t* text;
};

// Code 0 ignores the buffer; other codes below 2000, down to INT32_MIN, return the buffer decoded
// from UTF-8, and any ill-formed sequence empties the whole text rather than keeping a valid
// prefix such as "ok"; 2000 to 2007 have fixed texts, 2009 and above read as unknown, and 2008 is
// tested apart.
const CodeCase kCodeCases[] = {
    {0, "abc", L"Операция успешно завершена"},
    {-1, "abc", L"abc"},
    {1, u8"Смена превысила 24 часа", L"Смена превысила 24 часа"},
    {1999, "last library code", L"last library code"},
    {std::numeric_limits<int32_t>::min(), "min", L"min"},
    {5, "", L""},
    {7, "\xC3\x28", L""},              // a lead byte without its continuation
    {7, "ok\xC0\xAF", L""},            // an overlong form
    {7, "\xED\xA0\x80", L""},          // a surrogate
    {7, "\xF4\x90\x80\x80", L""},      // above U+10FFFF
    {7, "\xD0", L""},                  // cut short
    {7, "\xF0\x9F\x98\x80", L"\U0001F600"},
    {2000, "abc", L"Ошибка обработки ответа от ККТ"},
    {2001, "abc", L"Ошибка формата JSON"},
    {2002, "abc", L"Нет ответа от ККТ"},
    {2003, "abc", L"Превышен интервал ожидания ответа от ККТ"},
    {2004, "abc", L"Ошибка сетевого обмена с ККТ"},
    {2005, "abc", L"Неверное значение параметра"},
    {2006, "abc", L"Данная команда не поддерживается ККТ"},
    {2007, "abc", L"Ошибка поиска ККТ по URI"},
    {2009, "abc", L"Неизвестная ошибка"},
    {2012, "abc", L"Неизвестная ошибка"},
    {std::numeric_limits<int32_t>::max(), "abc", L"Неизвестная ошибка"},
};

TEST(ResultText, EveryRangeOfCodes) {
    for (const CodeCase& c : kCodeCases)
        EXPECT_EQ(ResultText(c.code, c.buffer, nullptr), c.text) << "code " << c.code;
}

// The version is decoded from UTF-8 and appended only for 2008; a null or undecodable version
// leaves the fixed text with its trailing blank.
TEST(ResultText, ProtocolVersionEndsCode2008) {
    EXPECT_EQ(ResultText(2008, "abc", "2.1"), std::wstring(kVersionText) + L"2.1");
    EXPECT_EQ(ResultText(2008, "abc", nullptr), kVersionText);
    EXPECT_EQ(ResultText(2008, "abc", "\xFF"), kVersionText);
    // Only code 2008 carries the version.
    EXPECT_EQ(ResultText(2007, "abc", "2.1"), L"Ошибка поиска ККТ по URI");
    EXPECT_EQ(ResultText(-1, "abc", "2.1"), L"abc");
}

// A null buffer reads as an empty text.
TEST(ResultText, NullMessageBufferReadsEmpty) { EXPECT_EQ(ResultText(-1, nullptr, nullptr), L""); }

// Each field has two digits, zero-padded (9:3:7 becomes "09:03:07"), joined by the given
// separator, followed by the code in parentheses and the text, each after one blank.
TEST(ResultLine, TimeCodeAndText) {
    SYSTEMTIME morning{};
    morning.wHour = 9;
    morning.wMinute = 3;
    morning.wSecond = 7;
    SYSTEMTIME afternoon{};
    afternoon.wHour = 14;
    afternoon.wMinute = 5;
    afternoon.wSecond = 9;
    SYSTEMTIME late{};
    late.wHour = 23;
    late.wMinute = 59;
    late.wSecond = 59;
    EXPECT_EQ(ResultLine(morning, L":", 0, L"Операция успешно завершена"),
              L"09:03:07 (0) Операция успешно завершена");
    EXPECT_EQ(ResultLine(afternoon, L":", 2002, L"Нет ответа от ККТ"), L"14:05:09 (2002) Нет ответа от ККТ");
    EXPECT_EQ(ResultLine(morning, L".", -1, L"abc"), L"09.03.07 (-1) abc");
    // An empty text still leaves the blank after the code.
    EXPECT_EQ(ResultLine(late, L":", 5, L""), L"23:59:59 (5) ");
}

// ReportResult on the real window.
class ReportResultTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        OpenForm();
    }

    // Lets the library leave a text in the message buffer at its next call.
    void LibraryLeaves(const std::string& text) {
        // The explicit zero ends the text, so the buffer reads as exactly this text whatever it
        // held before.
        fake_.ScriptOut("talvimar_getstatus", 0, text + std::string(1, '\0'));
        // The call is what makes the fake apply the scripted output.
        talvimar_getstatus(&Form().FConnection, &Form().FStatus);
    }

    std::wstring LastLine() {
        const int count = Form().Memo2.Lines.Count();
        return count > 0 ? Form().Memo2.Lines[count - 1] : L"<none>";
    }
};

// The time part of a line: "hh", separator, "nn", separator, "ss"; checks
// that it lies between two readings of the clock.
void ExpectTimeBetween(const std::wstring& line, const SYSTEMTIME& before, const SYSTEMTIME& after) {
    const std::wstring separator = UserTimeSeparator();
    // Three two-digit fields and two separators: with ":" the time part is 8 characters.
    const size_t length = 6 + 2 * separator.size();
    ASSERT_GE(line.size(), length) << ::testing::PrintToString(line);
    const std::wstring time = line.substr(0, length);
    // Reads the two ASCII digits at offset at; in "09:03:07" number(0) is 9.
    auto number = [&](size_t at) { return (time[at] - L'0') * 10 + (time[at + 1] - L'0'); };
    const size_t s = separator.size();
    EXPECT_EQ(time.substr(2, s), separator);
    EXPECT_EQ(time.substr(4 + s, s), separator);
    // Fields start at 0, 2+s and 4+2s; with s = 1 that is 0, 3 and 6, and "09:03:07" gives
    // 9*3600+3*60+7 = 32587.
    const int seconds = number(0) * 3600 + number(2 + s) * 60 + number(4 + 2 * s);
    const int low = before.wHour * 3600 + before.wMinute * 60 + before.wSecond;
    const int high = after.wHour * 3600 + after.wMinute * 60 + after.wSecond;
    // When the clock passed midnight between the readings, low exceeds high and no range holds, so
    // the check is skipped.
    if (low <= high) {  // not across midnight
        EXPECT_GE(seconds, low) << ::testing::PrintToString(line);
        EXPECT_LE(seconds, high) << ::testing::PrintToString(line);
    }
}

TEST_F(ReportResultTest, AppendsTheTimeStampedLineAndKeepsCodeAndText) {
    SYSTEMTIME before;
    GetLocalTime(&before);
    Form().ReportResult(2002);
    SYSTEMTIME after;
    GetLocalTime(&after);

    EXPECT_EQ(Form().FLastResult, 2002);
    EXPECT_EQ(Form().FLastResultText, L"Нет ответа от ККТ");
    ASSERT_EQ(Form().Memo2.Lines.Count(), 1);
    const std::wstring line = Form().Memo2.Lines[0];
    ExpectTimeBetween(line, before, after);
    const std::wstring separator = UserTimeSeparator();
    // After the time, the line holds exactly the code and its text.
    EXPECT_EQ(line.substr(6 + 2 * separator.size()), L" (2002) Нет ответа от ККТ");
}

// One window receives four reports in a row, so the log checks at the end see all of them.
TEST_F(ReportResultTest, LibraryTextOfTheMessageBuffer) {
    LibraryLeaves("abc");
    Form().ReportResult(-1);
    EXPECT_EQ(Form().FLastResultText, L"abc");
    EXPECT_NE(LastLine().find(L" (-1) abc"), std::wstring::npos) << ::testing::PrintToString(LastLine());

    LibraryLeaves(u8"Нет бумаги");
    Form().ReportResult(1999);
    EXPECT_EQ(Form().FLastResultText, L"Нет бумаги");

    // Code 0 takes its own text whatever the buffer holds.
    Form().ReportResult(0);
    EXPECT_EQ(Form().FLastResultText, L"Операция успешно завершена");

    // Ill-formed UTF-8 gives an empty text, yet the line with the code is still added.
    LibraryLeaves("\xC3\x28 broken");
    Form().ReportResult(12);
    EXPECT_EQ(Form().FLastResultText, L"");
    EXPECT_NE(LastLine().find(L" (12) "), std::wstring::npos);

    // The log only grows, one line per report, in order.
    ASSERT_EQ(Form().Memo2.Lines.Count(), 4);
    EXPECT_NE(Form().Memo2.Lines[0].find(L"(-1) abc"), std::wstring::npos);
    EXPECT_NE(Form().Memo2.Lines[2].find(L"(0) Операция успешно завершена"), std::wstring::npos);
}

TEST_F(ReportResultTest, MessageBufferReadStopsWithinTheBuffer) {
    // A library that fills all it may write: the last byte stays zero.
    char* buffer = Form().FConnection.MessageBuffer;
    // Fills every byte the library may write with no zero among them; the read must end at
    // kMessageBufferLimit characters.
    std::memset(buffer, 'a', static_cast<size_t>(Form().FConnection.MessageBufferSize));
    Form().ReportResult(-1);
    EXPECT_EQ(Form().FLastResultText, std::wstring(kMessageBufferLimit, L'a'));
}

TEST_F(ReportResultTest, ProtocolVersionOnlyWhileTheCommonInfoIsLive) {
    // Static, so the pointer placed in the record stays valid after the scripted fill.
    static const char kVersion[] = "1.5";
    TECR_COMMONINFO filled{};
    filled.ProtocolVersion = kVersion;
    // Output 1 is the common info record, the second argument; with result 2008 scripted,
    // RequestCommonInfo returns that code.
    fake_.ScriptOut("talvimar_getcommon_info", 1,
                    std::string(reinterpret_cast<const char*>(&filled), sizeof filled));
    fake_.ScriptResult("talvimar_getcommon_info", 2008);

    // Before any fill.
    Form().ReportResult(2008);
    // No record has been filled yet, so no version can be appended.
    EXPECT_EQ(Form().FLastResultText, kVersionText);

    const int32_t result = Form().RequestCommonInfo();
    EXPECT_EQ(result, 2008);
    Form().ReportResult(result);
    EXPECT_EQ(Form().FLastResultText, std::wstring(kVersionText) + L"1.5");

    // The fake leaves the pointer in place on release: the utility must not
    // follow it any more.
    Form().ReleaseCommonInfo();
    // The pointer is still set after release, so the plain text at the next check comes from the
    // utility stopping to use the record, not from a cleared field.
    EXPECT_EQ(Form().FCommonInfo.ProtocolVersion, kVersion);
    Form().ReportResult(2008);
    EXPECT_EQ(Form().FLastResultText, kVersionText);
    // ReportResult itself made no library call.
    EXPECT_EQ(fake_.CallNames(),
              (std::vector<std::string>{"talvimar_getcommon_info", "talvimar_free_commoninfo"}));
}

// An all-zero record, whose ProtocolVersion is null.
TEST_F(ReportResultTest, NullProtocolVersionEndsWithTheBlank) {
    TECR_COMMONINFO filled{};
    fake_.ScriptOut("talvimar_getcommon_info", 1,
                    std::string(reinterpret_cast<const char*>(&filled), sizeof filled));
    Form().RequestCommonInfo();
    Form().ReportResult(2008);
    EXPECT_EQ(Form().FLastResultText, kVersionText);
    Form().ReleaseCommonInfo();
}

}  // namespace

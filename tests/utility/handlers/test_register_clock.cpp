// Reading the register's clock into the pickers of page "Программирование"
// and setting it from them.
#include "handler_fixture.h"
#include "talvimar_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::wstring>;
using Names = std::vector<std::string>;

// The single log line every read expects, even when the date or time is then refused.
const wchar_t kSuccess[] = L"(0) Операция успешно завершена";
// Shown in a box when the clock's day, month and year cannot form a date.
const wchar_t kDateError[] = L"Invalid argument to date encode.";
const wchar_t kTimeError[] = L"Invalid argument to time encode.";

// A picker's value in year-first order, unlike TECR_DATETIME, which starts with the second.
struct Shown {
    WORD year, month, day, hour, minute, second;
};

// Drops the milliseconds and the day of the week, so comparisons cover only the six fields.
Shown ShownBy(const TDateTimePicker& picker) {
    const SYSTEMTIME value = picker.DateTime();
    return {value.wYear, value.wMonth, value.wDay, value.wHour, value.wMinute, value.wSecond};
}

bool operator==(const Shown& a, const Shown& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

// Prints a value day-first in failure messages.
std::ostream& operator<<(std::ostream& out, const Shown& v) {
    return out << v.day << "." << v.month << "." << v.year << " " << v.hour << ":" << v.minute << ":" << v.second;
}

// What the pickers show before the clock is read: the date picker's time of
// day and the time picker's date must survive a read.
const Shown kDateBefore = {2001, 2, 3, 4, 5, 6};
const Shown kTimeBefore = {2002, 3, 4, 7, 8, 9};

class ClockTest : public HandlerTest {
protected:
    // Gives both pickers values that no clock in these cases carries, so a changed part is always
    // noticed.
    void SetUp() override {
        HandlerTest::SetUp();
        SetPicker(Form().DateTimePicker2, kDateBefore);
        SetPicker(Form().DateTimePicker3, kTimeBefore);
    }

    // An ASSERT inside a void helper returns only from the helper, but the test still fails.
    static void SetPicker(TDateTimePicker& picker, const Shown& value, WORD milliseconds = 0) {
        ASSERT_TRUE(picker.SetDate(value.year, value.month, value.day));
        ASSERT_TRUE(picker.SetTime(value.hour, value.minute, value.second, milliseconds));
    }

    // StartOver clears calls, log and boxes, so each read is checked alone; Button17 reads the
    // clock.
    void ReadClock(const TECR_DATETIME& clock, long long result = 0) {
        StartOver();
        fake_.ScriptOut("talvimar_getdatetime", 1, Bytes(clock));
        fake_.ScriptResult("talvimar_getdatetime", result);
        Press(Form().Button17);
    }
};

// Take {30, 15, 10, 29, 2, 2000}: the date picker becomes 29.02.2000 and keeps 04:05:06, while the
// time picker keeps 04.03.2002 and becomes 10:15:30.
TEST_F(ClockTest, EachPickerTakesOnlyItsOwnPart) {
    const struct {
        TECR_DATETIME clock;  // second, minute, hour, day, month, year
        Shown date;
        Shown time;
    } cases[] = {
        {{30, 15, 10, 29, 2, 2000}, {2000, 2, 29, 4, 5, 6}, {2002, 3, 4, 10, 15, 30}},
        {{0, 0, 0, 29, 2, 2024}, {2024, 2, 29, 4, 5, 6}, {2002, 3, 4, 0, 0, 0}},
        {{59, 59, 23, 30, 12, 9999}, {9999, 12, 30, 4, 5, 6}, {2002, 3, 4, 23, 59, 59}},
        {{7, 5, 9, 1, 2, 2024}, {2024, 2, 1, 4, 5, 6}, {2002, 3, 4, 9, 5, 7}},
    };
    for (const auto& c : cases) {
        SetPicker(Form().DateTimePicker2, kDateBefore);
        SetPicker(Form().DateTimePicker3, kTimeBefore);
        ReadClock(c.clock);
        EXPECT_EQ(ShownBy(Form().DateTimePicker2), c.date);
        EXPECT_EQ(ShownBy(Form().DateTimePicker3), c.time);
        EXPECT_EQ(Log(), Lines{kSuccess});
        EXPECT_TRUE(boxes_.empty()) << c.date;
        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_getdatetime"}));
        // The library fills a record that starts all zero.
        EXPECT_EQ(Own(1, 1), std::string(sizeof(TECR_DATETIME), '\0'));
    }
}

// A bad date is refused before either picker changes. When the hour is 24 and the month 0, only
// the date's error is shown.
TEST_F(ClockTest, ImpossibleDateChangesNeitherPicker) {
    const TECR_DATETIME cases[] = {
        {0, 0, 12, 1, 0, 2024},     // month 0
        {0, 0, 12, 1, 13, 2024},    // month 13
        {0, 0, 12, 0, 5, 2024},     // day 0
        {0, 0, 12, 31, 4, 2024},    // 31 April
        {0, 0, 12, 29, 2, 1900},    // not a leap year
        {0, 0, 12, 29, 2, 2023},
        {0, 0, 12, 1, 1, 0},        // year 0
        {0, 0, 12, 1, 1, 10000},
        {0, 0, 24, 1, 0, 2024},     // the date's error comes first
        {0, 0, 0, 0, 0, 0},
    };
    for (const TECR_DATETIME& clock : cases) {
        SCOPED_TRACE(testing::Message() << clock.Day << "." << clock.Month << "." << clock.Year);
        ReadClock(clock);
        EXPECT_EQ(BoxTexts(), Lines{kDateError});
        // The result line came first.
        EXPECT_EQ(Log(), Lines{kSuccess});
        EXPECT_EQ(ShownBy(Form().DateTimePicker2), kDateBefore);
        EXPECT_EQ(ShownBy(Form().DateTimePicker3), kTimeBefore);
    }
}

// The date picker already holds 15.06.2024 when the time is refused, so the date is applied before
// the time is checked.
TEST_F(ClockTest, ImpossibleTimeLeavesTheNewDateAndTheOldTime) {
    const TECR_DATETIME cases[] = {
        {0, 0, 24, 15, 6, 2024},
        {0, 60, 10, 15, 6, 2024},
        {60, 0, 10, 15, 6, 2024},
        {65535, 65535, 65535, 15, 6, 2024},
    };
    for (const TECR_DATETIME& clock : cases) {
        SCOPED_TRACE(testing::Message() << clock.Hour << ":" << clock.Minute << ":" << clock.Second);
        // The previous case moved the date picker to the new date; resetting it lets each case
        // show the change again.
        SetPicker(Form().DateTimePicker2, kDateBefore);
        ReadClock(clock);
        EXPECT_EQ(BoxTexts(), Lines{kTimeError});
        EXPECT_EQ(ShownBy(Form().DateTimePicker2), (Shown{2024, 6, 15, 4, 5, 6}));
        EXPECT_EQ(ShownBy(Form().DateTimePicker3), kTimeBefore);
    }
}

// Each year here is below the picker's range but forms a valid date, so the message names the
// date, padded, instead of the date error.
TEST_F(ClockTest, ValidDateBeforeThePickersRangeSaysSo) {
    // Years from 1 are valid dates, but the date picker shows none of the
    // first centuries: the operator learns it instead of seeing the old date.
    const struct {
        TECR_DATETIME clock;
        const wchar_t* message;
    } cases[] = {
        {{0, 0, 12, 1, 1, 1}, L"Дата 01.01.0001 вне диапазона дат, которые может показать поле даты."},
        {{0, 0, 12, 31, 12, 999}, L"Дата 31.12.0999 вне диапазона дат, которые может показать поле даты."},
        {{0, 0, 12, 29, 2, 1200}, L"Дата 29.02.1200 вне диапазона дат, которые может показать поле даты."},
    };
    for (const auto& c : cases) {
        ReadClock(c.clock);
        EXPECT_EQ(BoxTexts(), Lines{c.message});
        EXPECT_EQ(Log(), Lines{kSuccess});
        EXPECT_EQ(ShownBy(Form().DateTimePicker2), kDateBefore);
        EXPECT_EQ(ShownBy(Form().DateTimePicker3), kTimeBefore);
    }
}

// With code 2002 no picker changes and no box appears; only the result is logged.
TEST_F(ClockTest, FailedReadChangesNothing) {
    ReadClock({30, 15, 10, 29, 2, 2000}, 2002);
    EXPECT_EQ(Log(), Lines{L"(2002) Нет ответа от ККТ"});
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(ShownBy(Form().DateTimePicker2), kDateBefore);
    EXPECT_EQ(ShownBy(Form().DateTimePicker3), kTimeBefore);
}

// The record sent takes its date from DateTimePicker2 and its time from DateTimePicker3, and the
// milliseconds are dropped. The first case sends {30, 15, 10, 29, 2, 2024}, with the 999 ms lost.
TEST_F(ClockTest, SetTakesTheDateOfOnePickerAndTheTimeOfTheOther) {
    const struct {
        Shown date_picker;
        Shown time_picker;
        WORD milliseconds;
        TECR_DATETIME sent;  // second, minute, hour, day, month, year
    } cases[] = {
        {{2024, 2, 29, 1, 2, 3}, {1999, 7, 8, 10, 15, 30}, 999, {30, 15, 10, 29, 2, 2024}},
        {{9999, 12, 30, 23, 59, 59}, {2030, 1, 1, 0, 0, 0}, 0, {0, 0, 0, 30, 12, 9999}},
        {{2000, 1, 1, 0, 0, 0}, {2000, 1, 1, 23, 59, 59}, 500, {59, 59, 23, 1, 1, 2000}},
    };
    for (const auto& c : cases) {
        StartOver();
        SetPicker(Form().DateTimePicker2, c.date_picker);
        SetPicker(Form().DateTimePicker3, c.time_picker, c.milliseconds);
        Press(Form().Button18);
        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_setdatetime"}));
        EXPECT_EQ(Own(1, 1), Bytes(c.sent)) << c.date_picker;
        EXPECT_EQ(Log(), Lines{kSuccess});
    }
    // A failing set shows no box; code 2005 only goes to the log.
    StartOver();
    fake_.ScriptResult("talvimar_setdatetime", 2005);
    Press(Form().Button18);
    EXPECT_EQ(Log(), Lines{L"(2005) Неверное значение параметра"});
    EXPECT_TRUE(boxes_.empty());
}

// Without StartOver the call count adds up over both presses, so zero means neither button made a
// call.
TEST_F(ClockTest, BadPortStopsReadAndSetBeforeAnyCall) {
    Form().Edit2.SetText(L"x");
    for (const TButton* button : {&Form().Button17, &Form().Button18}) {
        boxes_.clear();
        Press(*button);
        EXPECT_EQ(BoxTexts(), Lines{L"Значение \"Порт TCP\" должно быть числовое."});
    }
    EXPECT_EQ(fake_.CallCount(), 0);
    EXPECT_EQ(ShownBy(Form().DateTimePicker2), kDateBefore);
}

}  // namespace

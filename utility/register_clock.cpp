// Reading the register's clock into the two pickers of page
// "Программирование" and setting it from them.
#include "form.h"

#include "app_errors.h"
#include "talvimar_api.h"
#include "value_format.h"

namespace {

bool IsLeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// A date of the Gregorian calendar with a year from 1 to 9999.
bool IsValidDate(unsigned year, unsigned month, unsigned day) {
    static const unsigned kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const unsigned length = kMonthDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= length;
}

bool IsValidTime(unsigned hour, unsigned minute, unsigned second) { return hour < 24 && minute < 60 && second < 60; }

}  // namespace

void TForm1::Button17Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    TECR_DATETIME clock{};
    ReportResult(talvimar_getdatetime(&FConnection, &clock));
    if (FLastResult != 0)
        return;

    // Each picker takes only its own part of the value.
    if (!IsValidDate(clock.Year, clock.Month, clock.Day))
        throw Exception(L"Invalid argument to date encode");
    if (!DateTimePicker2.SetDate(clock.Year, clock.Month, clock.Day))
        throw Exception(L"Дата " + FormatDate(clock) + L" вне диапазона дат, которые может показать поле даты");

    if (!IsValidTime(clock.Hour, clock.Minute, clock.Second))
        throw Exception(L"Invalid argument to time encode");
    DateTimePicker3.SetTime(clock.Hour, clock.Minute, clock.Second, 0);
}

void TForm1::Button18Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    // The milliseconds of the time are dropped.
    const SYSTEMTIME date = DateTimePicker2.DateTime();
    const SYSTEMTIME time = DateTimePicker3.DateTime();
    TECR_DATETIME clock{};
    clock.Second = time.wSecond;
    clock.Minute = time.wMinute;
    clock.Hour = time.wHour;
    clock.Day = date.wDay;
    clock.Month = date.wMonth;
    clock.Year = date.wYear;
    ReportResult(talvimar_setdatetime(&FConnection, &clock));
}

/*
 * Turns a library result code into text and appends a time-stamped line for it to the result log.
 * ReportResult stores the code and its text on the form. ResultText picks the text by code range,
 * and ResultLine builds the log line with the user's time separator.
 */
#include "result_report.h"

#include "form.h"
#include "value_format.h"

namespace {

const wchar_t* const kFixedTexts[] = {
    L"Ошибка обработки ответа от ККТ",            // 2000
    L"Ошибка формата JSON",                       // 2001
    L"Нет ответа от ККТ",                         // 2002
    L"Превышен интервал ожидания ответа от ККТ",  // 2003
    L"Ошибка сетевого обмена с ККТ",              // 2004
    L"Неверное значение параметра",               // 2005
    L"Данная команда не поддерживается ККТ",      // 2006
    L"Ошибка поиска ККТ по URI",                  // 2007
};

}  // namespace

std::wstring ResultText(int32_t code, const char* message_buffer, const char* protocol_version) {
    if (code == 0)
        return L"Операция успешно завершена";
    // Negative codes also fall here and read the connection's message buffer.
    if (code < 2000)
        return TextFromUtf8Array(message_buffer, kMessageBufferSize);
    // The table has eight entries indexed by code - 2000, so 2003 picks entry 3.
    if (code <= 2007)
        return kFixedTexts[code - 2000];
    if (code == 2008)
        return L"Версия протокола должна быть 2.0. Версия протокола ККТ " + TextFromUtf8(protocol_version);
    return L"Неизвестная ошибка";
}

std::wstring ResultLine(const SYSTEMTIME& time, const std::wstring& time_separator, int32_t code,
                        const std::wstring& text) {
    return ZeroPadded(time.wHour, 2) + time_separator + ZeroPadded(time.wMinute, 2) + time_separator +
           ZeroPadded(time.wSecond, 2) + L" (" + std::to_wstring(code) + L") " + text;
}

std::wstring UserTimeSeparator() {
    wchar_t separator[8] = {};
    // The call returns 0 on failure. An empty separator is also rejected, so either case falls
    // back to a colon.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, 8) > 0 && separator[0] != L'\0')
        return separator;
    return L":";
}

void TForm1::ReportResult(int32_t code) {
    FLastResult = code;
    // The protocol version is passed only while the common info is live; otherwise null goes in.
    FLastResultText =
        ResultText(code, FConnection.MessageBuffer, FCommonInfoLive ? FCommonInfo.ProtocolVersion : nullptr);
    SYSTEMTIME now;
    GetLocalTime(&now);
    Memo2.Lines.Add(ResultLine(now, UserTimeSeparator(), code, FLastResultText));
}

// The register's general information and status: the two lists of page
// "Статус", the connection test of the top panel and the request of the
// state of settlements.
#include "form.h"

#include <string>
#include <vector>

#include "app_errors.h"
#include "message_box.h"
#include "talvimar_api.h"
#include "value_format.h"

namespace {

// Replaces the lines of memo with lines.
void ShowList(TMemo& memo, const std::vector<std::wstring>& lines) {
    memo.Lines.Clear();
    for (const std::wstring& line : lines)
        memo.Lines.Add(line);
}

std::vector<std::wstring> CommonInfoLines(const TECR_COMMONINFO& info) {
    return {
        L"Модель ККТ: " + TextFromUtf8(info.Model),
        L"Заводской номер ККТ: " + TextFromUtf8Array(info.SerialNumber, sizeof info.SerialNumber),
        L"Номер ФН: " + TextFromUtf8Array(info.FNNumber, sizeof info.FNNumber),
        L"Дата и время ККТ: " + FormatDateTime(info.DeviceDateTime),
        L"Версия ПО ККТ: " + TextFromUtf8(info.FirmwareVersion),
        L"Дата и время ПО ККТ: " + FormatDateTime(info.FirmwareDateTime),
        L"Контрольная сумма ПО ККТ: " + TextFromUtf8(info.FirmwareChecksum),
        L"Версия протокола ККТ: " + TextFromUtf8(info.ProtocolVersion),
        L"Максимальная сумма позиции чека: " + FormatRoubles(info.MaxPositionSum),
        L"Максимальная сумма чека: " + FormatRoubles(info.MaxCheckSum),
        L"Максимальное число позиций чека: " + FormatCount(info.MaxPositions),
    };
}

// The current shift's number comes before the current check's, although the
// record holds them the other way round.
std::vector<std::wstring> StatusLines(const TECR_STATUS& status) {
    return {
        L"Дата и время ККТ: " + FormatDateTime(status.DeviceDateTime),
        L"Дата последней открытой смены: " + FormatDateTime(status.ShiftOpenDateTime),
        L"Дата и время последнего документа ФН: " + FormatDateTime(status.LastFNDocumentDateTime),
        L"Приход сумма: " + FormatRoubles(status.IncomeSum),
        L"Возврат прихода сумма: " + FormatRoubles(status.IncomeReturnSum),
        L"Расход сумма: " + FormatRoubles(status.ExpenseSum),
        L"Возврат расхода сумма: " + FormatRoubles(status.ExpenseReturnSum),
        L"Корррекция приход сумма: " + FormatRoubles(status.CorrectionIncomeSum),
        L"Коррекция расход сумма: " + FormatRoubles(status.CorrectionExpenseSum),
        L"Внесение сумма: " + FormatRoubles(status.CashInSum),
        L"Снятие сумма: " + FormatRoubles(status.CashOutSum),
        L"Приход документов: " + FormatCount(status.IncomeCount),
        L"Возврат прихода документов: " + FormatCount(status.IncomeReturnCount),
        L"Расход документов: " + FormatCount(status.ExpenseCount),
        L"Возврат расхода документов: " + FormatCount(status.ExpenseReturnCount),
        L"Корррекция приход документов: " + FormatCount(status.CorrectionIncomeCount),
        L"Коррекция расход документов: " + FormatCount(status.CorrectionExpenseCount),
        L"Внесение документов: " + FormatCount(status.CashInCount),
        L"Снятие документов: " + FormatCount(status.CashOutCount),
        status.ShiftOpen != 0 ? L"Статус смены: открыта" : L"Статус смены: закрыта",
        status.CheckOpen != 0 ? L"Статус чека: открыт" : L"Статус чека: закрыт",
        L"Номер текущей смены: " + FormatCount(status.ShiftNumber),
        L"Номер текущего чека: " + FormatCount(status.CheckNumber),
        L"Позиций в текущем чеке: " + FormatCount(status.CheckPositions),
        L"Статус ФН: " + FormatCount(status.FNStatus),
        L"Номер последнего документа ФН: " + FormatCount(status.LastFNDocumentNumber),
        L"Кол-во не отправленных документов в ОФД: " + FormatCount(status.UnsentDocuments),
    };
}

}  // namespace

void TForm1::Button1Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    const int32_t result = RequestCommonInfo();
    // Every fill is released, whatever its result and whatever happens
    // while it is reported and listed.
    try {
        ReportResult(result);
        if (FLastResult == 0)
            ShowList(Memo1, CommonInfoLines(FCommonInfo));
    } catch (...) {
        ReleaseCommonInfo();
        throw;
    }
    ReleaseCommonInfo();
}

void TForm1::Button2Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    ReportResult(talvimar_getstatus(&FConnection, &FStatus));
    if (FLastResult == 0)
        ShowList(Memo1, StatusLines(FStatus));
}

void TForm1::Button3Click(TObject* /*Sender*/) {
    // The result line is the outcome of the test; an error, a failed field
    // check included, is shown as it stands in a plain box.
    try {
        LoadConnectionParams();
        ReportResult(talvimar_getstatus(&FConnection, &FStatus));
    } catch (...) {
        ShowMessage(CurrentErrorMessage());
    }
}

void TForm1::Button20Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    // The library fills the area; nothing of it is shown.
    uint8_t settlements[kSettlementsAreaSize] = {};
    ReportResult(talvimar_status_of_settlements(&FConnection, settlements));
}

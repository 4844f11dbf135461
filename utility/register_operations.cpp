// The everyday operations of page "Чек" besides the checks: opening and
// closing the shift, cash in and out, the meter-readings report, continuing
// an interrupted print and opening the cash drawer.
#include "form.h"

#include "field_checks.h"
#include "talvimar_api.h"
#include "value_format.h"

namespace {

using ShiftCall = TECR_RESULT(TALVIMAR_CALL*)(TECR_CONNECTION* conn, uint32_t* shift);
using CashCall = TECR_RESULT(TALVIMAR_CALL*)(TECR_CONNECTION* conn, int32_t kopecks);

// The shift number that the library gives follows the result line, without
// a time stamp, when the operation succeeded.
void RunShiftOperation(TForm1& form, ShiftCall call) {
    form.LoadConnectionParams();
    uint32_t shift = 0;
    form.ReportResult(call(&form.FConnection, &shift));
    if (form.FLastResult == 0)
        form.Memo2.Lines.Add(L"Номер смены: " + FormatCount(shift));
}

// The amount of the cash field in kopecks; zero and negative amounts go to
// the library as they are.
void RunCashOperation(TForm1& form, CashCall call) {
    const wchar_t kLabel[] = L"Наличные";
    const int64_t amount = CheckMoneyField(form.Edit12.Text(), kLabel);
    form.LoadConnectionParams();
    const int32_t kopecks = MoneyToKopecks32(amount, kLabel);
    form.ReportResult(call(&form.FConnection, kopecks));
}

// The only report that the utility prints.
constexpr int32_t kMeterReadingsReport = 1;

}  // namespace

void TForm1::Button4Click(TObject* /*Sender*/) { RunShiftOperation(*this, talvimar_openshift); }

void TForm1::Button5Click(TObject* /*Sender*/) { RunShiftOperation(*this, talvimar_closeshift); }

void TForm1::Button10Click(TObject* /*Sender*/) { RunCashOperation(*this, talvimar_bringmoney); }

void TForm1::Button11Click(TObject* /*Sender*/) { RunCashOperation(*this, talvimar_withdrawmoney); }

void TForm1::Button15Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    ReportResult(talvimar_print_report(&FConnection, kMeterReadingsReport));
}

void TForm1::Button16Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    RunSessionOperation(talvimar_repeatprint);
    // Whether the session opened or not.
    FPrintWait = kDefaultPrintWait;
}

void TForm1::Button19Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    RunSessionOperation(talvimar_openbox);
}

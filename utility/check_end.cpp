// The end of a check: the close step of page "Чек" or page "Коррекция" with
// the five payment sums, and the reset of either page.
#include "form.h"

#include "field_checks.h"
#include "talvimar_api.h"
#include "text_convert.h"

namespace {

constexpr int kSums = 5;

// The labels of the five sums: cash, cashless, prepayment, credit and
// counter-provision, in the order that talvimar_closecheck takes them.
const wchar_t* const kSumLabels[kSums] = {L"Наличные", L"Безналичными", L"Зачетом аванса", L"В кредит",
                                          L"Встречным предоставлением"};

}  // namespace

struct TForm1::PaymentPage {
    TEdit TForm1::*sums[kSums];  // in the order of kSumLabels
    // The customer contact and the extra information; null: an empty text.
    TEdit TForm1::*contact;
    TEdit TForm1::*extra_info;
};

void TForm1::CloseCheck(const PaymentPage& page) {
    int64_t sums[kSums];
    for (int i = 0; i < kSums; ++i)
        sums[i] = MoneyToKopecks(CheckMoneyField((this->*page.sums[i]).Text(), kSumLabels[i]));
    const std::string contact = page.contact ? ToUtf8((this->*page.contact).Text()) : std::string();
    const std::string extra_info = page.extra_info ? ToUtf8((this->*page.extra_info).Text()) : std::string();
    LoadConnectionParams();
    // Not read afterwards; the word at byte 12 that the library reads is 0.
    uint8_t area[kCheckAreaSize] = {};
    FConnection.Timeout = FPrintWait;
    RunInSession([&](int32_t session) {
        ReportResult(talvimar_closecheck(&FConnection, session, contact.c_str(), sums[0], sums[1], sums[2], sums[3],
                                         sums[4], extra_info.c_str(), area));
    });
    if (FLastResult == 0)
        SetAgentControlsEnabled(true);
}

void TForm1::Button7Click(TObject* /*Sender*/) {
    static const PaymentPage kSales = {
        {&TForm1::Edit12, &TForm1::Edit13, &TForm1::Edit14, &TForm1::Edit15, &TForm1::Edit16},
        &TForm1::Edit11,
        &TForm1::Edit17};
    CloseCheck(kSales);
}

void TForm1::Button13Click(TObject* /*Sender*/) {
    static const PaymentPage kCorrection = {
        {&TForm1::Edit20, &TForm1::Edit21, &TForm1::Edit22, &TForm1::Edit23, &TForm1::Edit24},
        nullptr,
        nullptr};
    CloseCheck(kCorrection);
}

void TForm1::Button9Click(TObject* /*Sender*/) {
    LoadConnectionParams();
    // Whatever the reset's result, once its session opened.
    if (RunSessionOperation(talvimar_resetcheck))
        SetAgentControlsEnabled(true);
}

// The add step of a check: one position from page "Чек" or page
// "Коррекция", with its subject record, the purchase line and the print
// wait that the next steps use.
#include "form.h"

#include "field_checks.h"
#include "talvimar_api.h"
#include "text_convert.h"
#include "value_format.h"

namespace {

constexpr size_t kNameCharacters = 84;
constexpr size_t kProductCodeCharacters = 97;

// A 64-bit result of the print-wait arithmetic in the 32-bit FPrintWait,
// wrapped as 32-bit arithmetic would give it.
int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Page "Чек": the time-out field and 1500 ms for every position so far.
int32_t SalesPrintWait(int32_t count, int32_t timeout) { return Wrap32(int64_t{count} * 1500 + timeout); }

// Page "Коррекция": 3000 ms and 1500 ms for each position beyond the last
// multiple of ten.
int32_t CorrectionPrintWait(int32_t count, int32_t /*timeout*/) { return count % 10 * 1500 + 3000; }

}  // namespace

struct TForm1::PositionPage {
    TEdit TForm1::*name;
    TEdit TForm1::*product_code;
    TEdit TForm1::*price;
    TEdit TForm1::*quantity;
    TComboBox TForm1::*vat_rate;
    TComboBox TForm1::*payment_method;
    TComboBox TForm1::*subject;
    // The discount's type and amount; both null on a page without discount.
    TComboBox TForm1::*discount_type;
    TEdit TForm1::*discount;
    // Whether talvimar_addgoods runs with FPrintWait as the connection's
    // time-out; otherwise it keeps the time-out field's value.
    bool print_wait_as_timeout;
    // FPrintWait after an added position: from the position count and the
    // time-out field's value.
    int32_t (*print_wait)(int32_t count, int32_t timeout);
};

void TForm1::AddPosition(const PositionPage& page) {
    TECR_GOODS goods{};
    CopyUtf8Field((this->*page.name).Text(), kNameCharacters, goods.Name, sizeof goods.Name);
    CopyUtf8Field((this->*page.product_code).Text(), kProductCodeCharacters, goods.ProductCode,
                  sizeof goods.ProductCode);
    goods.Price = MoneyToKopecks32(CheckMoneyField((this->*page.price).Text(), L"Цена"), L"Цена");
    // Four decimals: the amount in ten-thousandths is exact.
    goods.Quantity = Int32Field(CheckMoneyField((this->*page.quantity).Text(), L"Количество"), L"Количество");
    goods.VatRate = static_cast<uint8_t>((this->*page.vat_rate).ItemIndex() + 1);
    goods.PaymentMethod = static_cast<uint8_t>((this->*page.payment_method).ItemIndex() + 1);

    TECR_SUBJECTDATA subject{};
    subject.Tag = kSubjectDataTag;
    subject.Subject = static_cast<uint8_t>((this->*page.subject).ItemIndex() + 1);

    if (page.discount) {
        const std::wstring label = L"Скидка/надбавка";
        const int discount_type = (this->*page.discount_type).ItemIndex();
        goods.DiscountType = static_cast<uint8_t>(discount_type);
        const int64_t amount = CheckMoneyField((this->*page.discount).Text(), label);
        if (discount_type == 0)
            goods.Discount = Int32Field(MoneyToWhole(amount), label);  // whole percent
        else if (discount_type == 1)
            goods.Discount = MoneyToKopecks32(amount, label);
    }

    // A wrong time-out field is reported after the position's own fields.
    LoadConnectionParams();
    const int32_t timeout = FConnection.Timeout;
    if (page.print_wait_as_timeout)
        FConnection.Timeout = FPrintWait;
    RunInSession([&](int32_t session) {
        CopyToMessageBuffer(subject);
        TECR_GOODSRESULT result{};
        ReportResult(talvimar_addgoods(&FConnection, session, &goods, &result));
        if (FLastResult != 0)
            return;
        Memo2.Lines.Add(L"Добавлена покупка " + std::to_wstring(result.PositionCount) + L" на сумму " +
                        FormatRoubles(result.PositionSum));
        FPrintWait = page.print_wait(result.PositionCount, timeout);
    });
}

void TForm1::Button8Click(TObject* /*Sender*/) {
    static const PositionPage kSales = {
        &TForm1::Edit6,       // name
        &TForm1::Edit34,      // product code
        &TForm1::Edit7,       // price
        &TForm1::Edit8,       // quantity
        &TForm1::ComboBox3,   // VAT rate
        &TForm1::ComboBox5,   // payment method
        &TForm1::ComboBox10,  // subject of settlement
        &TForm1::ComboBox4,   // discount type
        &TForm1::Edit10,      // discount
        true,
        SalesPrintWait,
    };
    AddPosition(kSales);
}

void TForm1::Button21Click(TObject* /*Sender*/) {
    static const PositionPage kCorrection = {
        &TForm1::Edit37,      // name
        &TForm1::Edit38,      // product code
        &TForm1::Edit9,       // price
        &TForm1::Edit36,      // quantity
        &TForm1::ComboBox7,   // VAT rate
        &TForm1::ComboBox11,  // payment method
        &TForm1::ComboBox12,  // subject of settlement
        nullptr,              // no discount
        nullptr,
        false,
        CorrectionPrintWait,
    };
    AddPosition(kCorrection);
}

// The open step of a check: a sales check with its customer values and agent
// data (page "Чек"), or a correction check with its correction data (page
// "Коррекция").
#include "form.h"

#include "app_errors.h"
#include "field_checks.h"
#include "talvimar_api.h"
#include "text_convert.h"

namespace {

// What talvimar_opencheck receives besides the connection and the session.
struct CheckOpening {
    uint8_t check_type;
    int32_t tax_system;
    int32_t correction_kind;
    std::string basis;         // UTF-8
    std::string order_number;  // UTF-8
    TECR_DATETIME correction_date;
};

// talvimar_opencheck inside the session, its result reported. The output
// area is not read afterwards.
void OpenCheck(TForm1& form, int32_t session, CheckOpening& opening) {
    uint8_t area[kCheckAreaSize] = {};
    form.ReportResult(talvimar_opencheck(&form.FConnection, session, opening.check_type, opening.tax_system,
                                         opening.correction_kind, opening.basis.c_str(), &opening.correction_date,
                                         opening.order_number.c_str(), area));
}

}  // namespace

void TForm1::Button6Click(TObject* /*Sender*/) {
    if (CheckBox1.Checked() && IsBlank(Edit11.Text()))
        throw Exception(L"При расчетах в интернет заполнить Email или телефон абонента");
    // A sale: no correction kind, basis, order number or date.
    CheckOpening sale{static_cast<uint8_t>(ComboBox1.ItemIndex()), ComboBox2.ItemIndex(), 0, "", "", {}};
    LoadConnectionParams();
    // A message of the agent record ends the handler here, after the session
    // has been closed.
    RunInSession([&](int32_t session) {
        if (ComboBox9.ItemIndex() > 0) {
            TECR_AGENTDATA agent;
            BuildAgentData(agent);
            CopyToMessageBuffer(agent);
        }
        talvimar_set_value("CustomerInfo", ToUtf8(Edit39.Text()).c_str());
        // UTF-8 like every other text that the library takes.
        talvimar_set_value("CustomerVATIN", ToUtf8(Edit40.Text()).c_str());
        if (CheckBox1.Checked())
            talvimar_set_value("Electronically", "True");
        OpenCheck(*this, session, sale);
        if (FLastResult == 0)
            SetAgentControlsEnabled(false);
    });
    FPrintWait = kDefaultPrintWait;
}

void TForm1::Button12Click(TObject* /*Sender*/) {
    CheckOpening correction{static_cast<uint8_t>(ComboBox13.ItemIndex() + 4),
                            ComboBox6.ItemIndex(),
                            ComboBox8.ItemIndex(),
                            ToUtf8(Edit26.Text()),
                            ToUtf8(Edit27.Text()),
                            {}};
    LoadConnectionParams();
    RunInSession([&](int32_t session) {
        // The date of the corrected settlement; its time of day stays 0.
        const SYSTEMTIME picked = DateTimePicker1.DateTime();
        correction.correction_date.Day = picked.wDay;
        correction.correction_date.Month = picked.wMonth;
        correction.correction_date.Year = picked.wYear;
        OpenCheck(*this, session, correction);
    });
}

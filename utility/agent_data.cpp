// The agent data of a sales check: which agent edits the agent type shows,
// the enabled state of the agent controls, and the agent record built from
// the edits that the type shows.
#include "form.h"

#include "app_errors.h"
#include "field_checks.h"
#include "phone_list.h"
#include "text_convert.h"

#include <cstring>

namespace {

enum class AgentText {
    Free,    // must not be blank
    Phones,  // a phone list
    Inn,     // decimal digits
};

// One agent field: its edit, the field name of its messages, its check, how
// many characters of the edit it takes, its place in the record, and the
// agent types that show the edit and fill the field. The table is in the
// order of the build's checks.
struct AgentField {
    TEdit TForm1::*edit;
    const wchar_t* name;
    AgentText kind;
    size_t characters;
    size_t offset;
    size_t size;
    int first_type;
    int last_type;
    bool agent_control;  // shown, hidden and disabled with the agent type
};

#define AGENT_FIELD(member) offsetof(TECR_AGENTDATA, member), sizeof(TECR_AGENTDATA::member)

const AgentField kAgentFields[] = {
    {&TForm1::Edit33, L"ТЛФ. ПОСТ.", AgentText::Phones, 95, AGENT_FIELD(SupplierPhones), 1, 7, true},
    {&TForm1::Edit35, L"ИНН ПОСТАВЩИКА", AgentText::Inn, 12, AGENT_FIELD(SupplierINN), 1, 7, false},
    {&TForm1::Edit19, L"ОП. АГЕНТА", AgentText::Free, 24, AGENT_FIELD(AgentOperation), 1, 2, true},
    {&TForm1::Edit25, L"ТЛФ. ПЛ. АГЕНТА", AgentText::Phones, 95, AGENT_FIELD(AgentPhones), 1, 4, true},
    {&TForm1::Edit28, L"ОПЕРАТОР ПЕРЕВОДА", AgentText::Free, 64, AGENT_FIELD(TransferOperatorName), 1, 2, true},
    {&TForm1::Edit29, L"ИНН ОП. ПЕРЕВОДА", AgentText::Inn, 12, AGENT_FIELD(TransferOperatorINN), 1, 2, true},
    {&TForm1::Edit30, L"АДР. ОП. ПЕРЕВОДА", AgentText::Free, 256, AGENT_FIELD(TransferOperatorAddress), 1, 2, true},
    {&TForm1::Edit31, L"ТЛФ. ОП. ПЕРЕВОДА", AgentText::Phones, 95, AGENT_FIELD(TransferOperatorPhones), 1, 2, true},
    {&TForm1::Edit32, L"ТЛФ. ОП. ПР. ПЛАТЕЖА", AgentText::Phones, 95, AGENT_FIELD(AcceptanceOperatorPhones), 3, 4,
     true},
};

#undef AGENT_FIELD

bool TakesType(const AgentField& field, int type) { return type >= field.first_type && type <= field.last_type; }

void CheckAgentText(const AgentField& field, const std::wstring& text) {
    switch (field.kind) {
        case AgentText::Free:
            CheckNotBlankField(text, field.name);
            break;
        case AgentText::Phones:
            ValidatePhoneList(text, field.name);
            break;
        case AgentText::Inn:
            CheckDigitsField(text, field.name);
            break;
    }
}

}  // namespace

void TForm1::ComboBox9Change(TObject* /*Sender*/) {
    const int type = ComboBox9.ItemIndex();
    for (const AgentField& field : kAgentFields) {
        if (field.agent_control)
            (this->*field.edit).SetVisible(TakesType(field, type));
    }
}

void TForm1::SetAgentControlsEnabled(bool enabled) {
    ComboBox9.SetEnabled(enabled);
    for (const AgentField& field : kAgentFields) {
        if (field.agent_control)
            (this->*field.edit).SetEnabled(enabled);
    }
}

void TForm1::BuildAgentData(TECR_AGENTDATA& record) {
    const int type = ComboBox9.ItemIndex();
    std::memset(&record, 0, sizeof record);
    record.Tag = kAgentDataTag;
    record.AgentType = static_cast<uint8_t>(type);
    // The checks look at the whole text; only the copy in the record is cut.
    for (const AgentField& field : kAgentFields) {
        if (!TakesType(field, type))
            continue;
        const std::wstring text = (this->*field.edit).Text();
        CheckAgentText(field, text);
        CopyUtf8Field(text, field.characters, reinterpret_cast<char*>(&record) + field.offset, field.size);
    }
}

// Lists of telephone numbers: their items and their check.
#include "phone_list.h"

#include "app_errors.h"
#include "field_checks.h"

namespace {

// Both limits also appear in the messages; the length counts the leading "+", so an item holds at
// most 18 digits.
constexpr size_t kMaxPhoneLength = 19;
constexpr size_t kMaxPhones = 5;

}  // namespace

std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator) {
    std::vector<std::wstring> items;
    if (separator.empty()) {
        if (!text.empty())
            items.push_back(text);
        return items;
    }
    size_t start = 0;
    // Example: "a;;b;" gives "a", "", "b"; the loop stops once start reaches the end, so no empty
    // item follows the final separator.
    while (start < text.size()) {
        const size_t found = text.find(separator, start);
        if (found == std::wstring::npos) {
            items.push_back(text.substr(start));
            break;
        }
        items.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    return items;
}

void ValidatePhoneList(const std::wstring& text, const std::wstring& field_name) {
    const std::vector<std::wstring> items = SplitString(text, L";");
    // A text of only ";" yields one empty item and fails inside the loop instead.
    if (items.empty())
        CheckNotBlankField(text, field_name);  // the text is empty
    for (const std::wstring& item : items) {
        CheckNotBlankField(item, field_name);
        // item[0] is read only after the blank check, which raises on an empty item.
        if (item[0] != L'+' || !IsDigitsText(item.substr(1)))
            throw Exception(L"Формат значения \"" + field_name + L"\" должно быть +7XXXXXXXXXX ");
        if (item.size() > kMaxPhoneLength)
            throw Exception(L"Размер значения \"" + field_name + L"\" не должен превышать " +
                            std::to_wstring(kMaxPhoneLength) + L" символов");
    }
    // The count is checked last, so a sixth item with a bad format reports the format message
    // first.
    if (items.size() > kMaxPhones)
        throw Exception(L"Количество телефонов в значении \"" + field_name + L"\" должно быть не больше " +
                        std::to_wstring(kMaxPhones));
}

// Lists of telephone numbers as the agent fields hold them: numbers of the
// form +7XXXXXXXXXX separated by ";".
#pragma once

#include <string>
#include <vector>

// The items of text between occurrences of separator, in order. An empty
// text gives no item, a separator at the end no empty item after it; a
// separator at the start or two in a row give an empty item. An empty
// separator gives the whole text as one item.
std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator);

// Checks a phone list of the field named field_name; raises the first
// failing message:
//   no item, or a blank item: "Значение "F" не должно быть пустым";
//   an item that is not "+" and decimal digits within the signed 64-bit
//   range: "Формат значения "F" должно быть +7XXXXXXXXXX ";
//   an item of more than 19 characters:
//   "Размер значения "F" не должен превышать 19 символов";
//   and after all items, more than 5 of them:
//   "Количество телефонов в значении "F" должно быть не больше 5".
void ValidatePhoneList(const std::wstring& text, const std::wstring& field_name);

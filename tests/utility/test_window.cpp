// The utility's window right after its creation, its events, its keyboard
// and its resizing.
#include "form_fixture.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::wstring>;

// A client rectangle always starts at 0,0, so right and bottom are the client width and height.
RECT ClientRect(HWND hwnd) {
  RECT rect{};
  GetClientRect(hwnd, &rect);
  return rect;
}

// The control's window style bits, which the tests mask to check a kind (drop-down list, check
// box, push button) or a flag (tab stop, password, read-only).
LONG Style(const TControl& control) {
  return GetWindowLongW(control.Handle(), GWL_STYLE);
}

// Reads the caption of tab index into a 128-character buffer; if the message fails, the zeroed
// buffer yields an empty string.
std::wstring TabCaption(HWND tabs, int index) {
  wchar_t text[128] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 128;
  SendMessageW(tabs, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
  return text;
}

// Shared by ComboBox2 on page "Чек" and ComboBox6 on page "Коррекция".
const Items kTaxSystems = {L"Общая", L"Упрощенная (Доход)",
                           L"Упрощенная (Доход минус расход)", L"ЕНВД",
                           L"ЕСХН", L"Патент"};
// Shared by ComboBox3 and ComboBox7; both start at index 5, the last item.
const Items kVatRates = {L"Ставка НДС 20%",
                         L"Ставка НДС 10%",
                         L"Ставка НДС расчетная 20/120",
                         L"Ставка НДС расчетная 10/110",
                         L"Ставка НДС 0%",
                         L"НДС не облагается"};
// Shared by ComboBox5 and ComboBox11; both start at index 3, "ПОЛНЫЙ РАСЧЕТ".
const Items kPaymentMethods = {
    L"ПРЕДОПЛАТА 100%",   L"ПРЕДОПЛАТА",
    L"АВАНС",             L"ПОЛНЫЙ РАСЧЕТ",
    L"ЧАСТИЧНЫЙ РАСЧЕТ И КРЕДИТ", L"ПЕРЕДАЧА В КРЕДИТ",
    L"ОПЛАТА КРЕДИТА"};
// Shared by ComboBox10 and ComboBox12; both start at the first item.
const Items kSubjects = {
    L"ТОВАР",                    L"ПОДАКЦИЗНЫЙ ТОВАР",
    L"РАБОТА",                   L"УСЛУГА",
    L"СТАВКА АЗАРТНОЙ ИГРЫ",     L"ВЫИГРЫШ АЗАРТНОЙ ИГРЫ",
    L"СТАВКА ЛОТЕРЕИ",           L"ВЫИГРЫШ ЛОТЕРЕИ",
    L"ПРЕДОСТАВЛЕНИЕ РИД",       L"ВЫПЛАТА",
    L"АГЕНТСКОЕ ВОЗНАГРАЖДЕНИЕ", L"СОСТАВНОЙ ПРЕДМЕТ РАСЧЕТА",
    L"ИНОЙ ПРЕДМЕТ РАСЧЕТА",     L"ИМУЩЕСТВЕННОЕ ПРАВО",
    L"ВНЕРЕАЛИЗАЦИОННЫЙ ДОХОД",  L"СТРАХОВЫЕ ВЗНОСЫ",
    L"ТОРГОВЫЙ СБОР",            L"КУРОРТНЫЙ СБОР",
    L"ЗАЛОГ"};

// box is a pointer to member, so one table serves whatever form the fixture has made; index is the
// expected first choice and must lie inside items, since the tests index items with it unchecked.
struct ListCase {
  const char* name;
  TComboBox TForm1::*box;
  Items items;
  int index;
};

// Thirteen lists, one per combo box of the form; tests that loop over it also check that only
// ComboBox9 has a change handler.
const ListCase kLists[] = {
    {"ComboBox1", &TForm1::ComboBox1,
     {L"Приход", L"Возврат прихода", L"Расход", L"Возврат расхода"}, 0},
    {"ComboBox2", &TForm1::ComboBox2, kTaxSystems, 0},
    {"ComboBox3", &TForm1::ComboBox3, kVatRates, 5},
    {"ComboBox4", &TForm1::ComboBox4, {L"Процентная", L"Суммовая"}, 0},
    {"ComboBox5", &TForm1::ComboBox5, kPaymentMethods, 3},
    {"ComboBox6", &TForm1::ComboBox6, kTaxSystems, 0},
    {"ComboBox7", &TForm1::ComboBox7, kVatRates, 5},
    {"ComboBox8", &TForm1::ComboBox8,
     {L"Самостоятельная операция", L"Операция по предписанию"}, 0},
    {"ComboBox9", &TForm1::ComboBox9,
     {L"БЕЗ ПЛ. АГЕНТА", L"БАНК. ПЛ. АГЕНТ", L"БАНК. ПЛ. СУБАГЕНТ",
      L"ПЛ. АГЕНТ", L"ПЛ. СУБАГЕНТ", L"ПОВЕРЕННЫЙ", L"КОМИССИОНЕР",
      L"АГЕНТ"},
     0},
    {"ComboBox10", &TForm1::ComboBox10, kSubjects, 0},
    {"ComboBox11", &TForm1::ComboBox11, kPaymentMethods, 3},
    {"ComboBox12", &TForm1::ComboBox12, kSubjects, 0},
    {"ComboBox13", &TForm1::ComboBox13,
     {L"Коррекция приход", L"Коррекция расход"}, 0},
};

// The expected text of one edit of the pages right after the form is created.
struct EditCase {
  const char* name;
  TEdit TForm1::*edit;
  const wchar_t* text;
};

// The edits of the pages; those of the top panel come from the
// configuration file.
const EditCase kPageEdits[] = {
    {"Edit6", &TForm1::Edit6, L"Наименование предмета расчета"},
    {"Edit7", &TForm1::Edit7, L"1"},
    {"Edit8", &TForm1::Edit8, L"1"},
    {"Edit34", &TForm1::Edit34, L""},
    {"Edit11", &TForm1::Edit11, L""},
    {"Edit12", &TForm1::Edit12, L"10"},
    {"Edit13", &TForm1::Edit13, L"0"},
    {"Edit14", &TForm1::Edit14, L"0"},
    {"Edit15", &TForm1::Edit15, L"0"},
    {"Edit16", &TForm1::Edit16, L"0"},
    {"Edit39", &TForm1::Edit39, L""},
    {"Edit40", &TForm1::Edit40, L""},
    {"Edit17", &TForm1::Edit17, L""},
    {"Edit10", &TForm1::Edit10, L"0"},
    {"Edit19", &TForm1::Edit19, L""},
    {"Edit25", &TForm1::Edit25, L""},
    {"Edit28", &TForm1::Edit28, L""},
    {"Edit29", &TForm1::Edit29, L""},
    {"Edit30", &TForm1::Edit30, L""},
    {"Edit31", &TForm1::Edit31, L""},
    {"Edit32", &TForm1::Edit32, L""},
    {"Edit33", &TForm1::Edit33, L""},
    {"Edit35", &TForm1::Edit35, L""},
    {"Edit26", &TForm1::Edit26, L""},
    {"Edit27", &TForm1::Edit27, L"1"},
    {"Edit37", &TForm1::Edit37, L"Наименование предмета расчета"},
    {"Edit9", &TForm1::Edit9, L"1"},
    {"Edit36", &TForm1::Edit36, L"1"},
    {"Edit38", &TForm1::Edit38, L""},
    {"Edit20", &TForm1::Edit20, L"10"},
    {"Edit21", &TForm1::Edit21, L"0"},
    {"Edit22", &TForm1::Edit22, L"0"},
    {"Edit23", &TForm1::Edit23, L"0"},
    {"Edit24", &TForm1::Edit24, L"0"},
};

// field is a function rather than a member pointer because the fields are edits, combo boxes or a
// date picker, whose member pointers have different types; each returns its control as a TControl.
struct LabelCase {
  TLabel TForm1::*label;
  const wchar_t* caption;
  TControl& (*field)(TForm1&);  // the field on the label's right
};

// A lambda that captures nothing converts to the plain function pointer that LabelCase and the
// case tables hold.
#define FIELD(name) [](TForm1& f) -> TControl& { return f.name; }

// The labels of the top panel and of the left columns of pages "Чек" and
// "Коррекция", each with its field.
const LabelCase kFieldLabels[] = {
    {&TForm1::Label1, L"Адрес ККТ:", FIELD(Edit1)},
    {&TForm1::Label2, L"Порт TCP:", FIELD(Edit2)},
    {&TForm1::Label3, L"Пароль на связь:", FIELD(Edit3)},
    {&TForm1::Label4, L"Логин:", FIELD(Edit4)},
    {&TForm1::Label5, L"Пароль:", FIELD(Edit5)},
    {&TForm1::Label22, L"Таймаут:", FIELD(Edit18)},

    {&TForm1::Label6, L"Тип чека:", FIELD(ComboBox1)},
    {&TForm1::Label7, L"СНО:", FIELD(ComboBox2)},
    {&TForm1::Label8, L"Наименование:", FIELD(Edit6)},
    {&TForm1::Label12, L"Цена:", FIELD(Edit7)},
    {&TForm1::Label9, L"Количество:", FIELD(Edit8)},
    {&TForm1::Label11, L"Налог:", FIELD(ComboBox3)},
    {&TForm1::Label25, L"Признак способа расчета:", FIELD(ComboBox5)},
    {&TForm1::Label43, L"Признак предмета расчета:", FIELD(ComboBox10)},
    {&TForm1::Label44, L"КТ:", FIELD(Edit34)},
    {&TForm1::Label15, L"Email или телефон:", FIELD(Edit11)},
    {&TForm1::Label16, L"Наличные:", FIELD(Edit12)},
    {&TForm1::Label17, L"Безналичными:", FIELD(Edit13)},
    {&TForm1::Label18, L"Зачетом аванса:", FIELD(Edit14)},
    {&TForm1::Label19, L"В кредит:", FIELD(Edit15)},
    {&TForm1::Label20, L"Встречным предоставлением:", FIELD(Edit16)},
    {&TForm1::Label52, L"Покупатель:", FIELD(Edit39)},
    {&TForm1::Label53, L"ИНН покупателя:", FIELD(Edit40)},
    {&TForm1::Label21, L"Доп. инфо:", FIELD(Edit17)},

    {&TForm1::Label47, L"Тип коррекции:", FIELD(ComboBox13)},
    {&TForm1::Label32, L"Тип коррекции:", FIELD(ComboBox8)},
    {&TForm1::Label33, L"Основание для коррекции:", FIELD(Edit26)},
    {&TForm1::Label34, L"Дата совершения корректируемого расчета:",
     FIELD(DateTimePicker1)},
    {&TForm1::Label35, L"Номер предписания налогового органа:", FIELD(Edit27)},
    {&TForm1::Label10, L"СНО:", FIELD(ComboBox6)},
    {&TForm1::Label51, L"Наименование:", FIELD(Edit37)},
    {&TForm1::Label23, L"Цена:", FIELD(Edit9)},
    {&TForm1::Label46, L"Количество:", FIELD(Edit36)},
    {&TForm1::Label24, L"Налог:", FIELD(ComboBox7)},
    {&TForm1::Label48, L"Признак способа расчета:", FIELD(ComboBox11)},
    {&TForm1::Label49, L"Признак предмета расчета:", FIELD(ComboBox12)},
    {&TForm1::Label50, L"КТ:", FIELD(Edit38)},
    {&TForm1::Label26, L"Наличные:", FIELD(Edit20)},
    {&TForm1::Label27, L"Безналичными:", FIELD(Edit21)},
    {&TForm1::Label28, L"Зачетом аванса:", FIELD(Edit22)},
    {&TForm1::Label29, L"В кредит:", FIELD(Edit23)},
    {&TForm1::Label30, L"Встречным предоставлением:", FIELD(Edit24)},
};

#undef FIELD

// edit_visible is what Visible and Showing of the edit must both report at start.
struct AgentCase {
  TLabel TForm1::*label;
  const wchar_t* caption;
  TEdit TForm1::*edit;
  bool edit_visible;
};

// Only the supplier INN edit starts shown; the other agent edits start hidden.
const AgentCase kAgentFields[] = {
    {&TForm1::Label31, L"ОП. АГЕНТА:", &TForm1::Edit19, false},
    {&TForm1::Label36, L"ТЛФ. ПЛ. АГЕНТА:", &TForm1::Edit25, false},
    {&TForm1::Label37, L"ОПЕРАТОР ПЕРЕВОДА:", &TForm1::Edit28, false},
    {&TForm1::Label38, L"ИНН ОП. ПЕРЕВОДА:", &TForm1::Edit29, false},
    {&TForm1::Label39, L"АДР. ОП. ПЕРЕВОДА:", &TForm1::Edit30, false},
    {&TForm1::Label40, L"ТЛФ. ОП. ПЕРЕВОДА:", &TForm1::Edit31, false},
    {&TForm1::Label41, L"ТЛФ. ОП. ПР. ПЛАТЕЖА:", &TForm1::Edit32, false},
    {&TForm1::Label42, L"ТЛФ. ПОСТ.:", &TForm1::Edit33, false},
    {&TForm1::Label45, L"ИНН ПОСТАВЩИКА:", &TForm1::Edit35, true},
};

// handler is the member function a click of the button must run, compared by member-pointer
// equality.
struct ButtonCase {
  TButton TForm1::*button;
  const wchar_t* caption;
  TForm1::THandler handler;
};

// Button6 and Button12 share a caption but run different handlers, while Button22 runs
// Button9Click, the same handler as Button9.
const ButtonCase kButtons[] = {
    {&TForm1::Button1, L"Общая информация", &TForm1::Button1Click},
    {&TForm1::Button2, L"Статус ККТ", &TForm1::Button2Click},
    {&TForm1::Button3, L"Проверить связь", &TForm1::Button3Click},
    {&TForm1::Button4, L"Открыть смену", &TForm1::Button4Click},
    {&TForm1::Button5, L"Закрыть смену", &TForm1::Button5Click},
    {&TForm1::Button6, L"Открыть чек", &TForm1::Button6Click},
    {&TForm1::Button7, L"Закрыть чек", &TForm1::Button7Click},
    {&TForm1::Button8, L"Добавить покупку", &TForm1::Button8Click},
    {&TForm1::Button9, L"Сбросить чек", &TForm1::Button9Click},
    {&TForm1::Button10, L"Внесение наличных", &TForm1::Button10Click},
    {&TForm1::Button11, L"Снятие наличных", &TForm1::Button11Click},
    {&TForm1::Button12, L"Открыть чек", &TForm1::Button12Click},
    {&TForm1::Button13, L"Закрыть чек", &TForm1::Button13Click},
    {&TForm1::Button14, L"Быстрый чек", &TForm1::Button14Click},
    {&TForm1::Button15, L"Ведомость показаний", &TForm1::Button15Click},
    {&TForm1::Button16, L"Продолжить печать", &TForm1::Button16Click},
    {&TForm1::Button17, L"Прочитать дату и время", &TForm1::Button17Click},
    {&TForm1::Button18, L"Установить дату и время", &TForm1::Button18Click},
    {&TForm1::Button19, L"Открыть денежный ящик", &TForm1::Button19Click},
    {&TForm1::Button20, L"Состояние расчетов", &TForm1::Button20Click},
    {&TForm1::Button21, L"Добавить покупку", &TForm1::Button21Click},
    {&TForm1::Button22, L"Сбросить чек", &TForm1::Button9Click},
};

using WindowStart = FormTest;

// A client area of 708 by 723, and tab i of the control must be the very sheet object that Page(i)
// returns, not a copy.
TEST_F(WindowStart, CaptionClientAreaAndPages) {
  EXPECT_EQ(form().Text(), L"Утилита работы с ККТ");
  const RECT client = ClientRect(form().Handle());
  EXPECT_EQ(client.right, 708);
  EXPECT_EQ(client.bottom, 723);

  const TTabSheet* sheets[] = {&form().TabSheet1, &form().TabSheet2,
                               &form().TabSheet3, &form().TabSheet4};
  const wchar_t* captions[] = {L"Статус", L"Чек", L"Коррекция",
                               L"Программирование"};
  HWND tabs = form().PageControl1.Handle();
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(TabCaption(tabs, i), captions[i]);
    EXPECT_EQ(&form().PageControl1.Page(i), sheets[i]);
  }
}

// The form starts on page index 1, and creating it shows no message box.
TEST_F(WindowStart, ShowsPageCheck) {
  EXPECT_EQ(form().PageControl1.ActivePageIndex(), 1);
  EXPECT_EQ(form().PageControl1.ActivePage(), &form().TabSheet2);
  EXPECT_TRUE(form().TabSheet2.Visible());
  EXPECT_FALSE(form().TabSheet1.Visible());
  EXPECT_FALSE(form().TabSheet3.Visible());
  EXPECT_FALSE(form().TabSheet4.Visible());
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(WindowStart, AgentEditsHiddenButSupplierInnAndAllLabelsVisible) {
  // The form is shown without being activated, so Showing can tell a control on screen from one
  // only marked visible.
  ShowWindow(form().Handle(), SW_SHOWNA);
  for (const AgentCase& field : kAgentFields) {
    const TLabel& label = form().*field.label;
    const TEdit& edit = form().*field.edit;
    // The pointer difference gives the row's index in kAgentFields for the failure message.
    SCOPED_TRACE(testing::Message() << "agent row " << (&field - kAgentFields));
    EXPECT_EQ(label.Caption(), field.caption);
    EXPECT_TRUE(label.Showing());
    EXPECT_EQ(edit.Visible(), field.edit_visible);
    EXPECT_EQ(edit.Showing(), field.edit_visible);
    EXPECT_TRUE(edit.Enabled());
    EXPECT_EQ(edit.Text(), L"");
  }
  EXPECT_TRUE(form().ComboBox9.Showing());
  EXPECT_TRUE(form().ComboBox9.Enabled());
}

// The discount controls are neither shown nor reachable with Tab.
TEST_F(WindowStart, DiscountControlsInvisibleAndOutOfTabOrder) {
  ShowWindow(form().Handle(), SW_SHOWNA);
  const TControl* hidden[] = {&form().Label13, &form().ComboBox4,
                              &form().Label14, &form().Edit10};
  for (const TControl* control : hidden) {
    EXPECT_FALSE(control->Visible());
    EXPECT_FALSE(control->Showing());
  }
  EXPECT_EQ(Style(form().ComboBox4) & WS_TABSTOP, 0);
  EXPECT_EQ(Style(form().Edit10) & WS_TABSTOP, 0);
  EXPECT_EQ(form().Label13.Caption(), L"Тип скидки/надбавки:");
  EXPECT_EQ(form().Label14.Caption(), L"Скидка/надбавка:");
  // Their values still hold the "0 percent" discount.
  EXPECT_EQ(form().ComboBox4.ItemIndex(), 0);
  EXPECT_EQ(form().Edit10.Text(), L"0");
}

// The low two bits of a combo box style select simple, drop-down or drop-down list;
// CBS_DROPDOWNLIST has no edit part, so the text is always one of the items.
TEST_F(WindowStart, ListsHoldTheirItemsAndInitialChoice) {
  for (const ListCase& list : kLists) {
    SCOPED_TRACE(list.name);
    const TComboBox& box = form().*list.box;
    EXPECT_EQ(box.Items.All(), list.items);
    EXPECT_EQ(box.ItemIndex(), list.index);
    EXPECT_EQ(box.Text(), list.items[static_cast<size_t>(list.index)]);
    // Only a choice among the items, no typed text.
    EXPECT_EQ(Style(box) & 3, CBS_DROPDOWNLIST);
  }
}

// Whatever item the typed characters select, the choice stays inside the list and the shown text
// is that item's text.
TEST_F(WindowStart, TypingIntoAListOnlyChoosesAnItem) {
  for (const ListCase& list : kLists) {
    SCOPED_TRACE(list.name);
    const TComboBox& box = form().*list.box;
    for (wchar_t typed : {L'x', L'П', L'1'})
      SendMessageW(box.Handle(), WM_CHAR, typed, 0);
    const int index = box.ItemIndex();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(list.items.size()));
    EXPECT_EQ(box.Text(), list.items[static_cast<size_t>(index)]);
  }
}

TEST_F(WindowStart, PageEditsHoldTheirInitialTexts) {
  for (const EditCase& edit : kPageEdits) {
    SCOPED_TRACE(edit.name);
    EXPECT_EQ((form().*edit.edit).Text(), edit.text);
  }
  EXPECT_FALSE(form().CheckBox1.Checked());
  EXPECT_EQ(form().CheckBox1.Text(), L"Не печатать чек");
  // The low four bits hold the button type; BS_AUTOCHECKBOX toggles itself when clicked.
  EXPECT_EQ(Style(form().CheckBox1) & 0xF, BS_AUTOCHECKBOX);
}

// Only Edit3 and Edit5 (the two passwords of the top panel) hide their characters; Masked and the
// ES_PASSWORD style must agree.
TEST_F(WindowStart, PasswordEditsMaskTheirCharacters) {
  const struct {
    const char* name;
    TEdit TForm1::*edit;
    bool masked;
  } cases[] = {
      {"Edit1", &TForm1::Edit1, false}, {"Edit2", &TForm1::Edit2, false},
      {"Edit3", &TForm1::Edit3, true},  {"Edit4", &TForm1::Edit4, false},
      {"Edit5", &TForm1::Edit5, true},  {"Edit18", &TForm1::Edit18, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const TEdit& edit = form().*test.edit;
    EXPECT_EQ(edit.Masked(), test.masked);
    EXPECT_EQ((Style(edit) & ES_PASSWORD) != 0, test.masked);
  }
}

TEST_F(WindowStart, MemosAreEmptyReadOnlyAndMultiLine) {
  for (const TMemo* memo : {&form().Memo1, &form().Memo2}) {
    EXPECT_EQ(memo->Text(), L"");
    EXPECT_EQ(memo->Lines.Count(), 0);
    EXPECT_NE(Style(*memo) & ES_MULTILINE, 0);
    EXPECT_NE(Style(*memo) & ES_READONLY, 0);
  }
}

// Each label must share its field's parent, end at or before the field's left edge, and overlap
// the field vertically.
TEST_F(WindowStart, EveryFieldHasItsLabelOnItsLeft) {
  for (const LabelCase& test : kFieldLabels) {
    const TLabel& label = form().*test.label;
    const TControl& field = test.field(form());
    SCOPED_TRACE(testing::Message()
                 << "label row " << (&test - kFieldLabels));
    EXPECT_EQ(label.Caption(), test.caption);
    EXPECT_EQ(GetParent(label.Handle()), GetParent(field.Handle()));
    const RECT at = label.BoundsRect();
    const RECT of = field.BoundsRect();
    EXPECT_LE(at.right, of.left);
    // The closed list of a drop-down box is the height of its font.
    const LONG field_bottom = of.top + 24;
    // Overlap test against the field's first 24 pixels: a field at top 100 and a label from 103 to
    // 120 pass, since 103 < 124 and 120 > 100.
    EXPECT_LT(at.top, field_bottom);
    EXPECT_GT(at.bottom, of.top);
  }
}

TEST_F(WindowStart, HintsOnTheirLabels) {
  EXPECT_EQ(form().Label7.Caption(), L"СНО:");
  EXPECT_EQ(form().Label7.Hint(), L"Система налогообложения");
  EXPECT_EQ(form().Label44.Caption(), L"КТ:");
  EXPECT_EQ(form().Label44.Hint(), L"Код товара");
  EXPECT_EQ(form().Label50.Caption(), L"КТ:");
  EXPECT_EQ(form().Label50.Hint(), L"Код товара");
  // Label10 has the same caption as Label7 but no hint.
  EXPECT_EQ(form().Label10.Hint(), L"");
}

TEST_F(WindowStart, NoButtonIsADefaultButton) {
  for (const ButtonCase& test : kButtons) {
    SCOPED_TRACE(testing::Message() << "button row " << (&test - kButtons));
    const TButton& button = form().*test.button;
    EXPECT_EQ(button.Caption(), test.caption);
    // BS_PUSHBUTTON and not BS_DEFPUSHBUTTON, so no button is the default one for Enter.
    EXPECT_EQ(Style(button) & 0xF, BS_PUSHBUTTON);
  }
}

// The program's manifest asks for the common controls of version 6, which
// the tests link too: a button answers a message that only they know, and
// the classes of the edit and the button are not the system's older ones.
TEST_F(WindowStart, ControlsAreTheCommonControlsOfVersion6) {
  SIZE ideal{};
  EXPECT_NE(SendMessageW(form().Button1.Handle(), BCM_GETIDEALSIZE, 0,
                         reinterpret_cast<LPARAM>(&ideal)),
            0);
  EXPECT_GT(ideal.cx, 0);
  // GCLP_HMODULE is the module that registered the window's class; a control of the user32 class
  // would match this handle.
  const LONG_PTR user32 =
      reinterpret_cast<LONG_PTR>(GetModuleHandleW(L"user32.dll"));
  for (const TControl* control :
       {static_cast<const TControl*>(&form().Button1),
        static_cast<const TControl*>(&form().Edit1),
        static_cast<const TControl*>(&form().Memo2)})
    EXPECT_NE(GetClassLongPtrW(control->Handle(), GCLP_HMODULE), user32);
}

// Rows of each page, top to bottom, each row's controls left to right.
struct PageRows {
  // parent gives the window every control of the rows must sit in; rows give each row's controls,
  // left to right, as accessors.
  const char* name;
  TControl& (*parent)(TForm1&);
  std::vector<std::vector<TControl& (*)(TForm1&)>> rows;
  // Whether every row spans the same width (a column of buttons two a row
  // or one of double width, and the fields below them).
  bool same_width;
};

// Same kind of accessor as FIELD, for any control of the form.
#define AT(name) [](TForm1& f) -> TControl& { return f.name; }

// The left and right columns of pages "Чек" and "Коррекция" are listed apart, since their rows sit
// side by side and only within a column must rows follow one another downwards.
const PageRows kPageRows[] = {
    {"top panel",
     AT(Panel1),
     {{AT(Label1), AT(Edit1), AT(Label2), AT(Edit2), AT(Label3), AT(Edit3),
       AT(Button3)},
      {AT(Label4), AT(Edit4), AT(Label5), AT(Edit5), AT(Label22),
       AT(Edit18)}},
     false},
    {"page Статус",
     AT(TabSheet1),
     {{AT(Button1), AT(Button2), AT(Button20)}, {AT(Memo1)}},
     false},
    {"page Чек, left column",
     AT(TabSheet2),
     {{AT(Label6), AT(ComboBox1)},
      {AT(Label7), AT(ComboBox2)},
      {AT(Label8), AT(Edit6)},
      {AT(Label12), AT(Edit7)},
      {AT(Label9), AT(Edit8)},
      {AT(Label11), AT(ComboBox3)},
      {AT(Label25), AT(ComboBox5)},
      {AT(Label43), AT(ComboBox10)},
      {AT(Label44), AT(Edit34)},
      {AT(Label15), AT(Edit11), AT(CheckBox1)},
      {AT(Label16), AT(Edit12)},
      {AT(Label17), AT(Edit13)},
      {AT(Label18), AT(Edit14)},
      {AT(Label19), AT(Edit15)},
      {AT(Label20), AT(Edit16)},
      {AT(Label52), AT(Edit39)},
      {AT(Label53), AT(Edit40)},
      {AT(Label21), AT(Edit17)}},
     false},
    {"page Чек, right column",
     AT(TabSheet2),
     {{AT(Button4), AT(Button5)},
      {AT(Button15)},
      {AT(Button10), AT(Button11)},
      {AT(Button6), AT(Button7)},
      {AT(Button8), AT(Button9)},
      {AT(Button14)},
      {AT(Button16)},
      {AT(Button19)},
      {AT(ComboBox9)},
      {AT(Label31), AT(Edit19)},
      {AT(Label36), AT(Edit25)},
      {AT(Label37), AT(Edit28)},
      {AT(Label38), AT(Edit29)},
      {AT(Label39), AT(Edit30)},
      {AT(Label40), AT(Edit31)},
      {AT(Label41), AT(Edit32)},
      {AT(Label42), AT(Edit33)},
      {AT(Label45), AT(Edit35)}},
     true},
    {"page Коррекция, left column",
     AT(TabSheet3),
     {{AT(Label47), AT(ComboBox13)},
      {AT(Label32), AT(ComboBox8)},
      {AT(Label33), AT(Edit26)},
      {AT(Label34), AT(DateTimePicker1)},
      {AT(Label35), AT(Edit27)},
      {AT(Label10), AT(ComboBox6)},
      {AT(Label51), AT(Edit37)},
      {AT(Label23), AT(Edit9)},
      {AT(Label46), AT(Edit36)},
      {AT(Label24), AT(ComboBox7)},
      {AT(Label48), AT(ComboBox11)},
      {AT(Label49), AT(ComboBox12)},
      {AT(Label50), AT(Edit38)},
      {AT(Label26), AT(Edit20)},
      {AT(Label27), AT(Edit21)},
      {AT(Label28), AT(Edit22)},
      {AT(Label29), AT(Edit23)},
      {AT(Label30), AT(Edit24)}},
     false},
    {"page Коррекция, right column",
     AT(TabSheet3),
     {{AT(Button12)}, {AT(Button21)}, {AT(Button13)}, {AT(Button22)}},
     true},
    {"page Программирование",
     AT(TabSheet4),
     {{AT(DateTimePicker2), AT(DateTimePicker3), AT(Button17),
       AT(Button18)}},
     false},
};

#undef AT

// The part of a control that takes a row: a closed drop-down list is the
// height of its font, whatever the height of its open list.
RECT RowBox(const TControl& control) {
  RECT box = control.BoundsRect();
  // A drop-down list with bounds from 50 to 250 counts from 50 to 74; an edit 21 pixels high keeps
  // its own bounds.
  if (box.bottom - box.top > 24) box.bottom = box.top + 24;
  return box;
}

// For each column, every control of a row must be in the given parent and right of the control
// before it with vertical overlap; each row must start below the lowest box of the row above, at
// the same left edge as the first row.
TEST_F(WindowStart, RowsOfEachPageInTheirOrder) {
  for (const PageRows& page : kPageRows) {
    SCOPED_TRACE(page.name);
    HWND parent = page.parent(form()).Handle();
    // LONG_MIN lets the first row pass the "below the row before" check.
    LONG previous_bottom = LONG_MIN;
    LONG first_left = 0;
    LONG first_right = 0;
    for (size_t r = 0; r < page.rows.size(); ++r) {
      SCOPED_TRACE(testing::Message() << "row " << r + 1);
      const auto& row = page.rows[r];
      const RECT first = RowBox(row.front()(form()));
      const RECT last = RowBox(row.back()(form()));
      // The row's extent starts empty and grows to the highest top and lowest bottom of its
      // controls.
      LONG top = LONG_MAX;
      LONG bottom = LONG_MIN;
      for (size_t k = 0; k < row.size(); ++k) {
        const TControl& control = row[k](form());
        EXPECT_EQ(GetParent(control.Handle()), parent) << "control " << k + 1;
        const RECT box = RowBox(control);
        top = std::min(top, box.top);
        bottom = std::max(bottom, box.bottom);
        if (k == 0) continue;
        // Beside the one before it, on the same row.
        const RECT before = RowBox(row[k - 1](form()));
        EXPECT_LE(before.right, box.left) << "control " << k + 1;
        EXPECT_LT(box.top, before.bottom) << "control " << k + 1;
        EXPECT_GT(box.bottom, before.top) << "control " << k + 1;
      }
      // Below the row before it, and in the same column.
      EXPECT_GE(top, previous_bottom);
      previous_bottom = bottom;
      // The first row fixes the column's left edge and, for same-width columns, its right edge,
      // which later rows are checked against.
      if (r == 0) {
        first_left = first.left;
        first_right = last.right;
      }
      EXPECT_EQ(first.left, first_left);
      if (page.same_width) {
        EXPECT_EQ(last.right, first_right);
      }
    }
  }
}

using WindowEvents = FormTest;

// Clearing the runs for each button makes the single recorded run that button's click, with the
// button itself as sender.
TEST_F(WindowEvents, EveryButtonRunsItsHandler) {
  for (const ButtonCase& test : kButtons) {
    SCOPED_TRACE(testing::Message() << "button row " << (&test - kButtons));
    runs_.clear();
    TButton& button = form().*test.button;
    SendCommand(button, BN_CLICKED);
    const std::vector<HandlerRun> runs = EventRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].handler == test.handler);
    EXPECT_EQ(runs[0].sender, &button);
  }
}

// Button22 is on page "Коррекция" (index 2); that page is selected and the form shown before
// BM_CLICK presses it, and PumpMessages delivers what the click leaves queued.
TEST_F(WindowEvents, ResetOfPageCorrectionIsTheResetOfPageCheck) {
  SelectPage(2);
  ShowWindow(form().Handle(), SW_SHOWNA);
  SendMessageW(form().Button22.Handle(), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(Runs(&TForm1::Button9Click), 1);
  ASSERT_EQ(EventRuns().size(), 1u);
  EXPECT_EQ(EventRuns()[0].sender, &form().Button22);
}

// A selection change of any list except ComboBox9 runs no handler.
TEST_F(WindowEvents, AgentTypeChangeRunsItsHandlerOtherListsNothing) {
  for (const ListCase& list : kLists) {
    runs_.clear();
    TComboBox& box = form().*list.box;
    SendCommand(box, CBN_SELCHANGE);
    const std::vector<HandlerRun> runs = EventRuns();
    if (list.box == &TForm1::ComboBox9) {
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_TRUE(runs[0].handler == &TForm1::ComboBox9Change);
      EXPECT_EQ(runs[0].sender, &box);
    } else {
      EXPECT_TRUE(runs.empty()) << list.name;
    }
  }
}

// FormCreate runs once during the fixture's creation of the form, and FormDestroy not until the
// form is destroyed.
TEST_F(WindowEvents, CreationRunsFormCreateOnceAndSelectsPageCheck) {
  EXPECT_EQ(Runs(&TForm1::FormCreate), 1);
  EXPECT_EQ(Runs(&TForm1::FormDestroy), 0);
}

TEST_F(WindowEvents, DestructionRunsFormDestroyWhileTheEditsStillExist) {
  std::wstring seen;
  form().Edit6.SetText(L"still here");
  // on_run_ sees the form at the moment each handler runs, so Edit6 is read inside FormDestroy
  // itself.
  on_run_ = [&seen](TForm1& window, TForm1::THandler handler) {
    if (handler == &TForm1::FormDestroy) seen = window.Edit6.Text();
  };
  form().DestroyForm();
  EXPECT_EQ(Runs(&TForm1::FormDestroy), 1);
  EXPECT_EQ(seen, L"still here");
  // After DestroyForm the form has no window handle.
  EXPECT_EQ(form().Handle(), nullptr);
}

TEST_F(WindowEvents, AnErrorOfAHandlerShowsTheErrorBoxAndTheWindowGoesOn) {
  // throw_in_ and throw_message_ make the fixture's Button4Click throw an Exception with this
  // message.
  throw_in_ = &TForm1::Button4Click;
  throw_message_ = L"Значение \"Наличные\" должно быть числовое";
  SendCommand(form().Button4, BN_CLICKED);
  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text,
            L"Значение \"Наличные\" должно быть числовое.");
  EXPECT_EQ(boxes_.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));

  // The next event runs as before.
  SendCommand(form().Button4, BN_CLICKED);
  // The failed run counts too: two clicks give 2 runs and only one box.
  EXPECT_EQ(Runs(&TForm1::Button4Click), 2);
  EXPECT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_TRUE(IsWindow(form().Handle()));
}

// Esc is posted to a control of each page, then delivered by the message
// loop; only on page "Чек" it is the click of "Снятие наличных".
TEST_F(WindowEvents, EscClicksCashOutOnlyOnPageCheck) {
  ShowWindow(form().Handle(), SW_SHOWNA);
  const struct {
    int page;
    TControl& (*target)(TForm1&);  // a control of that page
    int cash_out_runs;
  } cases[] = {
      {0, [](TForm1& f) -> TControl& { return f.Button1; }, 0},
      {1, [](TForm1& f) -> TControl& { return f.Edit6; }, 1},
      {2, [](TForm1& f) -> TControl& { return f.Edit26; }, 0},
      {3, [](TForm1& f) -> TControl& { return f.Button17; }, 0},
      {1, [](TForm1& f) -> TControl& { return f.ComboBox9; }, 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.page);
    runs_.clear();
    SelectPage(test.page);
    ASSERT_EQ(form().PageControl1.ActivePageIndex(), test.page);
    HWND target = test.target(form()).Handle();
    // lParam bits: repeat count 1, scan code 1, previous-state bit clear for a new press; the
    // key-up's 0xC0 top byte sets the previous-state and transition bits.
    PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    PumpMessages();
    EXPECT_EQ(Runs(&TForm1::Button11Click), test.cash_out_runs);
    // The count of all runs equals the cash-out count, so Esc runs no other handler on any page.
    EXPECT_EQ(EventRuns().size(), static_cast<size_t>(test.cash_out_runs));
    if (test.cash_out_runs) {
      EXPECT_EQ(EventRuns()[0].sender, &form().Button11);
    }
  }
}

// Each synthetic key-down goes straight to ProcessDialogMessage, which must take it for an edit of
// the top panel, the log memo and the form itself while page "Чек" (the start page) is shown,
// giving 3 clicks in all.
TEST_F(WindowEvents, EscOnTheTopPanelAndTheLogWhilePageCheckShown) {
  ShowWindow(form().Handle(), SW_SHOWNA);
  for (HWND target : {form().Edit1.Handle(), form().Memo2.Handle(),
                      form().Handle()}) {
    MSG msg{};
    msg.hwnd = target;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(form().ProcessDialogMessage(msg));
  }
  EXPECT_EQ(Runs(&TForm1::Button11Click), 3);
}

TEST_F(WindowEvents, EscDoesNothingWhileCashOutIsDisabled) {
  ShowWindow(form().Handle(), SW_SHOWNA);
  // A disabled cash-out button is not clicked by Esc.
  form().Button11.SetEnabled(false);
  PostMessageW(form().Edit6.Handle(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PumpMessages();
  EXPECT_EQ(Runs(&TForm1::Button11Click), 0);
}

// A held key repeats its key-down with the previous-state bit set; the
// repeats click nothing, a new press clicks again.
TEST_F(WindowEvents, EscHeldDownClicksCashOutOnce) {
  ShowWindow(form().Handle(), SW_SHOWNA);
  HWND target = form().Edit6.Handle();
  PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  for (int repeat = 0; repeat < 4; ++repeat)
    PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x40010001);
  PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  PumpMessages();
  EXPECT_EQ(Runs(&TForm1::Button11Click), 1);

  PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  PumpMessages();
  EXPECT_EQ(Runs(&TForm1::Button11Click), 2);
  EXPECT_EQ(EventRuns().size(), 2u);
}

TEST_F(WindowEvents, EnterClicksNoButton) {
  ShowWindow(form().Handle(), SW_SHOWNA);
  // 0x1C is the scan code of Enter; with no default button, no handler runs.
  PostMessageW(form().Edit6.Handle(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
  PostMessageW(form().Edit6.Handle(), WM_KEYUP, VK_RETURN, 0xC01C0001);
  PumpMessages();
  EXPECT_TRUE(EventRuns().empty());
}

using WindowResize = FormTest;

TEST_F(WindowResize, OuterPanelsKeepTheirHeightsThePagesTakeTheRest) {
  // The sizes fit on the test display, which limits a window's size.
  const int memo1_height = form().Memo1.Height();
  const int start_memo1_width = form().Memo1.Width();
  const struct {
    int width;
    int height;
  } sizes[] = {{908, 740}, {708, 723}, {760, 600}, {1000, 650}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    RECT frame{0, 0, size.width, size.height};
    // AdjustWindowRectEx turns the wanted client size into the outer size for the window's styles
    // (no menu), so the client area comes out exactly at the size.
    AdjustWindowRectEx(&frame, GetWindowLongW(form().Handle(), GWL_STYLE),
                       FALSE, GetWindowLongW(form().Handle(), GWL_EXSTYLE));
    SetWindowPos(form().Handle(), nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    const RECT client = ClientRect(form().Handle());
    ASSERT_EQ(client.right, size.width);
    ASSERT_EQ(client.bottom, size.height);

    EXPECT_EQ(form().Panel1.Height(), 56);
    EXPECT_EQ(form().Panel3.Height(), 77);
    // The middle panel takes what the top (56) and bottom (77) panels leave: at 908 by 740 that is
    // 740 - 56 - 77 = 607.
    EXPECT_EQ(form().Panel2.Height(), size.height - 56 - 77);
    EXPECT_EQ(form().Panel3.BoundsRect().bottom, size.height);
    for (const TPanel* panel :
         {&form().Panel1, &form().Panel2, &form().Panel3})
      EXPECT_EQ(panel->Width(), size.width);
    EXPECT_EQ(form().PageControl1.Width(), size.width);
    EXPECT_EQ(form().PageControl1.Height(), size.height - 56 - 77);
    EXPECT_EQ(form().Memo2.Width(), size.width);
    EXPECT_EQ(form().Memo2.Height(), 77);
    // Memo1 follows the page's width and keeps its height.
    EXPECT_EQ(form().Memo1.Width(), start_memo1_width + size.width - 708);
    EXPECT_EQ(form().Memo1.Height(), memo1_height);
    const RECT page = ClientRect(form().TabSheet1.Handle());
    EXPECT_LE(form().Memo1.BoundsRect().right, page.right);
  }
}

using MemoLines = FormTest;

TEST_F(MemoLines, AddedLinesReadBackInOrder) {
  TMemo& memo = form().Memo2;
  memo.Lines.Add(L"09:03:07 (0) Операция успешно завершена");
  memo.Lines.Add(L"");
  memo.Lines.Add(L"Номер смены: 12");
  ASSERT_EQ(memo.Lines.Count(), 3);
  EXPECT_EQ(memo.Lines[0], L"09:03:07 (0) Операция успешно завершена");
  EXPECT_EQ(memo.Lines[1], L"");
  EXPECT_EQ(memo.Lines[2], L"Номер смены: 12");
  // An index past the last line reads as an empty string.
  EXPECT_EQ(memo.Lines[3], L"");

  memo.Lines.Clear();
  EXPECT_EQ(memo.Lines.Count(), 0);
  memo.Lines.Add(L"a");
  EXPECT_EQ(memo.Lines.All(), std::vector<std::wstring>{L"a"});

  // A text set as a whole, without a final line break, keeps its last line.
  memo.SetText(L"first\r\nsecond");
  memo.Lines.Add(L"third");
  EXPECT_EQ(memo.Lines.All(),
            (std::vector<std::wstring>{L"first", L"second", L"third"}));
}

TEST_F(MemoLines, ALongLogKeepsEveryLine) {
  TMemo& memo = form().Memo2;
  // Each line has about 63 characters, so 3000 lines hold well over 180000 characters of text, and
  // every one must still read back.
  const int count = 3000;
  for (int i = 0; i < count; ++i)
    memo.Lines.Add(L"line " + std::to_wstring(i) +
                   L" with some text to make it longer than the memo is wide");
  ASSERT_EQ(memo.Lines.Count(), count);
  EXPECT_EQ(memo.Lines[count - 1],
            L"line " + std::to_wstring(count - 1) +
                L" with some text to make it longer than the memo is wide");
}

using DatePickers = FormTest;

TEST_F(DatePickers, KindsAndPartsSetSeparately) {
  // Short date format is the style without the long-date and time bits.
  const LONG format = DTS_LONGDATEFORMAT | DTS_TIMEFORMAT;
  EXPECT_EQ(Style(form().DateTimePicker1) & format, DTS_SHORTDATEFORMAT);
  EXPECT_EQ(Style(form().DateTimePicker2) & format, DTS_SHORTDATEFORMAT);
  EXPECT_EQ(Style(form().DateTimePicker3) & format, DTS_TIMEFORMAT);

  TDateTimePicker& picker = form().DateTimePicker2;
  // Time and date are set apart; setting the date must keep the time just set, and 29 February
  // 2024 is a valid leap day.
  ASSERT_TRUE(picker.SetTime(13, 45, 30));
  ASSERT_TRUE(picker.SetDate(2024, 2, 29));
  SYSTEMTIME value = picker.DateTime();
  EXPECT_EQ(value.wYear, 2024);
  EXPECT_EQ(value.wMonth, 2);
  EXPECT_EQ(value.wDay, 29);
  EXPECT_EQ(value.wHour, 13);
  EXPECT_EQ(value.wMinute, 45);
  EXPECT_EQ(value.wSecond, 30);

  // Setting the time again keeps the date of 29 February.
  ASSERT_TRUE(picker.SetTime(7, 8, 9));
  value = picker.DateTime();
  EXPECT_EQ(value.wDay, 29);
  EXPECT_EQ(value.wHour, 7);
  EXPECT_EQ(value.wMinute, 8);
  EXPECT_EQ(value.wSecond, 9);
}

TEST_F(DatePickers, CorrectionDateIsTodayAfterCreation) {
  SYSTEMTIME today;
  GetLocalTime(&today);
  const SYSTEMTIME shown = form().DateTimePicker1.DateTime();
  // Only year, month and day are compared, so the time of creation and of this check need not
  // match.
  EXPECT_EQ(shown.wYear, today.wYear);
  EXPECT_EQ(shown.wMonth, today.wMonth);
  EXPECT_EQ(shown.wDay, today.wDay);
}

}  // namespace

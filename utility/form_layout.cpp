// The window's layout: every control with its caption, items, initial value
// and visibility, the panels' sizes, and the binding of events to handlers.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app_errors.h"
#include "form.h"

// The destructor clears this only while it still points to the form being destroyed.
TForm1* Form1 = nullptr;

// Null means that RunHandler calls no observer.
void (*TForm1::HandlerObserver)(TForm1&, TForm1::THandler, TObject*) = nullptr;

namespace {

using Items = std::vector<std::wstring>;

// Each combo box is created with an index into its list, so the order of the items fixes the
// initial choice: index 0 here, "Приход", is the check type shown first.
const Items kCheckTypes = {L"Приход", L"Возврат прихода", L"Расход",
                           L"Возврат расхода"};
const Items kCorrectionCheckTypes = {L"Коррекция приход", L"Коррекция расход"};
const Items kCorrectionKinds = {L"Самостоятельная операция",
                                L"Операция по предписанию"};
const Items kTaxSystems = {L"Общая",
                           L"Упрощенная (Доход)",
                           L"Упрощенная (Доход минус расход)",
                           L"ЕНВД",
                           L"ЕСХН",
                           L"Патент"};
// Both pages start on index 5, "НДС не облагается".
const Items kVatRates = {L"Ставка НДС 20%",
                         L"Ставка НДС 10%",
                         L"Ставка НДС расчетная 20/120",
                         L"Ставка НДС расчетная 10/110",
                         L"Ставка НДС 0%",
                         L"НДС не облагается"};
// Both pages start on index 3, "ПОЛНЫЙ РАСЧЕТ".
const Items kPaymentMethods = {L"ПРЕДОПЛАТА 100%",
                               L"ПРЕДОПЛАТА",
                               L"АВАНС",
                               L"ПОЛНЫЙ РАСЧЕТ",
                               L"ЧАСТИЧНЫЙ РАСЧЕТ И КРЕДИТ",
                               L"ПЕРЕДАЧА В КРЕДИТ",
                               L"ОПЛАТА КРЕДИТА"};
const Items kSubjects = {L"ТОВАР",
                         L"ПОДАКЦИЗНЫЙ ТОВАР",
                         L"РАБОТА",
                         L"УСЛУГА",
                         L"СТАВКА АЗАРТНОЙ ИГРЫ",
                         L"ВЫИГРЫШ АЗАРТНОЙ ИГРЫ",
                         L"СТАВКА ЛОТЕРЕИ",
                         L"ВЫИГРЫШ ЛОТЕРЕИ",
                         L"ПРЕДОСТАВЛЕНИЕ РИД",
                         L"ВЫПЛАТА",
                         L"АГЕНТСКОЕ ВОЗНАГРАЖДЕНИЕ",
                         L"СОСТАВНОЙ ПРЕДМЕТ РАСЧЕТА",
                         L"ИНОЙ ПРЕДМЕТ РАСЧЕТА",
                         L"ИМУЩЕСТВЕННОЕ ПРАВО",
                         L"ВНЕРЕАЛИЗАЦИОННЫЙ ДОХОД",
                         L"СТРАХОВЫЕ ВЗНОСЫ",
                         L"ТОРГОВЫЙ СБОР",
                         L"КУРОРТНЫЙ СБОР",
                         L"ЗАЛОГ"};
// Index 0, "БЕЗ ПЛ. АГЕНТА", is selected at creation, which matches the agent edits that
// CreateCheckPage hides.
const Items kAgentTypes = {L"БЕЗ ПЛ. АГЕНТА", L"БАНК. ПЛ. АГЕНТ",
                           L"БАНК. ПЛ. СУБАГЕНТ", L"ПЛ. АГЕНТ",
                           L"ПЛ. СУБАГЕНТ", L"ПОВЕРЕННЫЙ",
                           L"КОМИССИОНЕР", L"АГЕНТ"};
const Items kDiscountTypes = {L"Процентная", L"Суммовая"};

// Sizes of the window.
constexpr int kClientWidth = 708;
// These sizes are only the client size requested; Create and Resize lay out from the client
// rectangle actually obtained. At this size the middle panel is 723 - 56 - 77 = 590 high.
constexpr int kClientHeight = 723;
constexpr int kTopPanelHeight = 56;
constexpr int kBottomPanelHeight = 77;

// Rows of label and field.
constexpr int kRowHeight = 25;
// A wrapped row puts its field 5 pixels lower, (32 - 21) / 2, so that the field sits midway beside
// the two-line label.
constexpr int kWrappedRowHeight = 32;  // a label on two lines
constexpr int kFieldHeight = 21;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 8;
// A wrapped label is narrowed so that its caption takes two lines.
constexpr int kWrappedLabelWidth = 110;

// Memo1 of page "Статус": below the buttons, as wide as the page.
constexpr int kMemo1Top = 40;
// With kMemo1Top 40, Memo1 ends 540 pixels below the top of the page.
constexpr int kMemo1Height = 500;

// A column of rows, one label and one field a row, top to bottom.
class Column {
public:
  // top_ starts at the given top (kMargin by default); each Edit, List or Picker call places one
  // row at top_ and then moves top_ down by the height of that row.
  Column(HWND parent, int label_left, int label_width, int field_left,
         int field_width, int top = kMargin)
      : parent_(parent),
        label_left_(label_left),
        label_width_(label_width),
        field_left_(field_left),
        field_width_(field_width),
        top_(top) {}

  void Edit(TLabel& label, const wchar_t* caption, TEdit& edit,
            const wchar_t* text, bool wrapped = false) {
    PlaceLabel(label, caption, wrapped);
    edit.Create(parent_, text, field_left_, FieldTop(wrapped), field_width_,
                kFieldHeight);
    Advance(wrapped);
  }

  // The combo box takes the row's top directly and is given no height, unlike an edit or a picker.
  void List(TLabel& label, const wchar_t* caption, TComboBox& box,
            const Items& items, int item_index) {
    PlaceLabel(label, caption, false);
    box.Create(parent_, items, item_index, field_left_, top_, field_width_);
    Advance(false);
  }

  // Always a date picker; the time picker of page "Программирование" is created outside any
  // Column.
  void Picker(TLabel& label, const wchar_t* caption, TDateTimePicker& picker,
              bool wrapped) {
    PlaceLabel(label, caption, wrapped);
    picker.Create(parent_, TDateTimePicker::Kind::Date, field_left_,
                  FieldTop(wrapped), field_width_, kFieldHeight);
    Advance(wrapped);
  }

  // Top is where the next row would begin; the callers read it to place controls beside a row or
  // below the column.
  int Top() const { return top_; }
  int FieldRight() const { return field_left_ + field_width_; }

private:
  // A plain label sits 3 pixels lower and 17 high, so its text lines up with a 21-high field. A
  // wrapped label takes the row height less 2 pixels.
  void PlaceLabel(TLabel& label, const wchar_t* caption, bool wrapped) {
    if (wrapped)
      label.Create(parent_, caption, label_left_, top_ + 1,
                   std::min(label_width_, kWrappedLabelWidth),
                   kWrappedRowHeight - 2);
    else
      label.Create(parent_, caption, label_left_, top_ + 3, label_width_,
                   kFieldHeight - 4);
  }
  int FieldTop(bool wrapped) const {
    return wrapped ? top_ + (kWrappedRowHeight - kFieldHeight) / 2 : top_;
  }
  void Advance(bool wrapped) {
    top_ += wrapped ? kWrappedRowHeight : kRowHeight;
  }

  HWND parent_;
  int label_left_, label_width_, field_left_, field_width_;
  int top_;
};

}  // namespace

TForm1::TForm1() = default;

TForm1::~TForm1() {
  // The window goes first, while the controls still exist: its destruction
  // event reads them.
  DestroyForm();
  // Another form may have been assigned to Form1 in the meantime; only a pointer to this form is
  // cleared.
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::Create() {
  // The control layer is set up before the window is created, because the controls are created
  // through it.
  InitControlLayer();
  CreateForm(L"Утилита работы с ККТ", kClientWidth, kClientHeight);
  // Without a window, no control is created and FormCreate never runs.
  if (!Handle()) return;

  RECT client{};
  // The panels are sized from the client rectangle obtained, which may differ from the size
  // requested.
  GetClientRect(Handle(), &client);
  const int width = client.right;
  const int height = client.bottom;
  Panel1.Create(Handle(), 0, 0, width, kTopPanelHeight);
  // Panel2 takes whatever height the top and bottom panels leave.
  Panel2.Create(Handle(), 0, kTopPanelHeight, width,
                height - kTopPanelHeight - kBottomPanelHeight);
  Panel3.Create(Handle(), 0, height - kBottomPanelHeight, width,
                kBottomPanelHeight);

  CreateTopPanel();
  PageControl1.Create(Panel2.Handle(), 0, 0, width,
                      height - kTopPanelHeight - kBottomPanelHeight);
  // The pages are added before the Create*Page calls, because those calls place their controls on
  // the tab sheets' windows.
  PageControl1.AddPage(TabSheet1, L"Статус");
  PageControl1.AddPage(TabSheet2, L"Чек");
  PageControl1.AddPage(TabSheet3, L"Коррекция");
  PageControl1.AddPage(TabSheet4, L"Программирование");
  CreateStatusPage();
  CreateCheckPage();
  CreateCorrectionPage();
  CreateProgrammingPage();
  Memo2.Create(Panel3.Handle(), 0, 0, width, kBottomPanelHeight);

  // The window opens on page "Чек".
  PageControl1.SetActivePage(TabSheet2);
  // Esc presses Button11, so it runs Button11Click.
  CancelButton = &Button11;
  // The events are bound before FormCreate runs, so the handlers it starts find every OnClick and
  // OnChange already set.
  BindEvents();
  // Resize runs here once, so that Memo1 takes the page's real width before the window is shown.
  Resize(width, height);

  // FormCreate runs last, once every control exists, so it can fill the fields that are left empty
  // here.
  RunEventHandler([this] { RunHandler(&TForm1::FormCreate, this); });
}

void TForm1::CreateTopPanel() {
  const HWND panel = Panel1.Handle();
  // Two rows of connection fields, 25 pixels apart; each label sits 3 pixels below its row so that
  // it lines up with the field.
  const int row1 = 6;
  const int row2 = 31;
  // Texts come from the configuration file, in FormCreate.
  Label1.Create(panel, L"Адрес ККТ:", 8, row1 + 3, 72, 17);
  Edit1.Create(panel, L"", 82, row1, 160, kFieldHeight);
  Label2.Create(panel, L"Порт TCP:", 252, row1 + 3, 62, 17);
  Edit2.Create(panel, L"", 316, row1, 70, kFieldHeight);
  Label3.Create(panel, L"Пароль на связь:", 396, row1 + 3, 100, 17);
  // The link password and the login password (Edit5) are password edits.
  Edit3.Create(panel, L"", 498, row1, 90, kFieldHeight, TEdit::Kind::Password);
  // Starting 2 pixels above the row and 25 high, the button stands out 2 pixels above and below
  // the 21-high edits.
  Button3.Create(panel, L"Проверить связь", 596, row1 - 2, 104, kButtonHeight);

  Label4.Create(panel, L"Логин:", 8, row2 + 3, 72, 17);
  Edit4.Create(panel, L"", 82, row2, 160, kFieldHeight);
  Label5.Create(panel, L"Пароль:", 252, row2 + 3, 62, 17);
  Edit5.Create(panel, L"", 316, row2, 70, kFieldHeight, TEdit::Kind::Password);
  Label22.Create(panel, L"Таймаут:", 396, row2 + 3, 100, 17);
  Edit18.Create(panel, L"", 498, row2, 90, kFieldHeight);
}

void TForm1::CreateStatusPage() {
  const HWND page = TabSheet1.Handle();
  // Each button is 150 wide, and they are 154 apart, which leaves a 4-pixel gap between them.
  Button1.Create(page, L"Общая информация", kMargin, kMargin, 150,
                 kButtonHeight);
  Button2.Create(page, L"Статус ККТ", kMargin + 154, kMargin, 150,
                 kButtonHeight);
  Button20.Create(page, L"Состояние расчетов", kMargin + 308, kMargin, 150,
                  kButtonHeight);
  // This width of 600 holds only until Resize sets Memo1 to the page's width less the margins.
  Memo1.Create(page, kMargin, kMemo1Top, 600, kMemo1Height);
}

void TForm1::CreateCheckPage() {
  const HWND page = TabSheet2.Handle();

  // Left column: the check's fields.
  Column left(page, kMargin, 150, 162, 160);
  left.List(Label6, L"Тип чека:", ComboBox1, kCheckTypes, 0);
  left.List(Label7, L"СНО:", ComboBox2, kTaxSystems, 0);
  left.Edit(Label8, L"Наименование:", Edit6, L"Наименование предмета расчета");
  left.Edit(Label12, L"Цена:", Edit7, L"1");
  left.Edit(Label9, L"Количество:", Edit8, L"1");
  left.List(Label11, L"Налог:", ComboBox3, kVatRates, 5);
  left.List(Label25, L"Признак способа расчета:", ComboBox5, kPaymentMethods,
            3);
  left.List(Label43, L"Признак предмета расчета:", ComboBox10, kSubjects, 0);
  left.Edit(Label44, L"КТ:", Edit34, L"");
  // The top of the contact row is taken before the row is added, so that CheckBox1 lands on the
  // same row, at x 328, just right of Edit11.
  const int contact_top = left.Top();
  left.Edit(Label15, L"Email или телефон:", Edit11, L"");
  CheckBox1.Create(page, L"Не печатать чек", left.FieldRight() + 6,
                   contact_top, 118, kFieldHeight);
  left.Edit(Label16, L"Наличные:", Edit12, L"10");
  left.Edit(Label17, L"Безналичными:", Edit13, L"0");
  left.Edit(Label18, L"Зачетом аванса:", Edit14, L"0");
  left.Edit(Label19, L"В кредит:", Edit15, L"0");
  // This row is wrapped: its label is narrowed to 110 pixels and the row is 32 high.
  left.Edit(Label20, L"Встречным предоставлением:", Edit16, L"0", true);
  left.Edit(Label52, L"Покупатель:", Edit39, L"");
  left.Edit(Label53, L"ИНН покупателя:", Edit40, L"");
  left.Edit(Label21, L"Доп. инфо:", Edit17, L"");
  Label7.SetHint(L"Система налогообложения");
  Label44.SetHint(L"Код товара");

  // Right column: the buttons, two a row or one of double width.
  const int right = 452;
  const int half = 118;
  // full is 240, the width of two halves plus the 4-pixel gap; the second button of a pair starts
  // at x 574 and ends at x 692.
  const int full = 2 * half + 4;
  int top = kMargin;
  const auto pair = [&](TButton& first, const wchar_t* first_caption,
                        TButton& second, const wchar_t* second_caption) {
    first.Create(page, first_caption, right, top, half, kButtonHeight);
    second.Create(page, second_caption, right + half + 4, top, half,
                  kButtonHeight);
    // Each button row advances 28 pixels, a 25-high button plus 3 pixels of space.
    top += kButtonHeight + 3;
  };
  const auto single = [&](TButton& button, const wchar_t* caption) {
    button.Create(page, caption, right, top, full, kButtonHeight);
    top += kButtonHeight + 3;
  };
  pair(Button4, L"Открыть смену", Button5, L"Закрыть смену");
  single(Button15, L"Ведомость показаний");
  pair(Button10, L"Внесение наличных", Button11, L"Снятие наличных");
  pair(Button6, L"Открыть чек", Button7, L"Закрыть чек");
  pair(Button8, L"Добавить покупку", Button9, L"Сбросить чек");
  single(Button14, L"Быстрый чек");
  single(Button16, L"Продолжить печать");
  // These are eight button rows, so top is now 8 + 8 * 28 = 232.
  single(Button19, L"Открыть денежный ящик");

  // The agent block below the buttons: the agent type, then its fields.
  top += 8;
  ComboBox9.Create(page, kAgentTypes, 0, right, top, full);
  // The agent rows start one row below ComboBox9. Their labels are 134 wide, and their fields
  // start at x 588 and are 104 wide.
  Column agent(page, right, 134, right + 136, full - 136, top + kRowHeight);
  agent.Edit(Label31, L"ОП. АГЕНТА:", Edit19, L"");
  agent.Edit(Label36, L"ТЛФ. ПЛ. АГЕНТА:", Edit25, L"");
  agent.Edit(Label37, L"ОПЕРАТОР ПЕРЕВОДА:", Edit28, L"");
  agent.Edit(Label38, L"ИНН ОП. ПЕРЕВОДА:", Edit29, L"");
  agent.Edit(Label39, L"АДР. ОП. ПЕРЕВОДА:", Edit30, L"");
  agent.Edit(Label40, L"ТЛФ. ОП. ПЕРЕВОДА:", Edit31, L"");
  agent.Edit(Label41, L"ТЛФ. ОП. ПР. ПЛАТЕЖА:", Edit32, L"");
  agent.Edit(Label42, L"ТЛФ. ПОСТ.:", Edit33, L"");
  // Edit35 is the only agent edit that stays visible.
  agent.Edit(Label45, L"ИНН ПОСТАВЩИКА:", Edit35, L"");
  // The type "БЕЗ ПЛ. АГЕНТА" shows only the supplier's INN.
  for (TEdit* edit : {&Edit19, &Edit25, &Edit28, &Edit29, &Edit30, &Edit31,
                      &Edit32, &Edit33})
    edit->SetVisible(false);

  // The discount controls: never shown, and skipped by the Tab key; their
  // values still make every position's discount 0 percent.
  const int discount_top = agent.Top() + 8;
  Label13.Create(page, L"Тип скидки/надбавки:", right, discount_top + 3, 134,
                 17);
  ComboBox4.Create(page, kDiscountTypes, 0, right + 136, discount_top,
                   full - 136, false);
  Label14.Create(page, L"Скидка/надбавка:", right, discount_top + kRowHeight + 3,
                 134, 17);
  Edit10.Create(page, L"0", right + 136, discount_top + kRowHeight, full - 136,
                kFieldHeight, TEdit::Kind::Plain, false);
  for (TControl* control :
       std::initializer_list<TControl*>{&Label13, &ComboBox4, &Label14, &Edit10})
    control->SetVisible(false);
}

void TForm1::CreateCorrectionPage() {
  const HWND page = TabSheet3.Handle();

  // Labels on this page are 230 wide for the longer captions; fields span x 242 to 422.
  Column left(page, kMargin, 230, 242, 180);
  left.List(Label47, L"Тип коррекции:", ComboBox13, kCorrectionCheckTypes, 0);
  left.List(Label32, L"Тип коррекции:", ComboBox8, kCorrectionKinds, 0);
  left.Edit(Label33, L"Основание для коррекции:", Edit26, L"");
  // Today's date comes in FormCreate.
  left.Picker(Label34, L"Дата совершения корректируемого расчета:",
              DateTimePicker1, false);
  left.Edit(Label35, L"Номер предписания налогового органа:", Edit27, L"1");
  left.List(Label10, L"СНО:", ComboBox6, kTaxSystems, 0);
  left.Edit(Label51, L"Наименование:", Edit37,
            L"Наименование предмета расчета");
  left.Edit(Label23, L"Цена:", Edit9, L"1");
  left.Edit(Label46, L"Количество:", Edit36, L"1");
  left.List(Label24, L"Налог:", ComboBox7, kVatRates, 5);
  left.List(Label48, L"Признак способа расчета:", ComboBox11, kPaymentMethods,
            3);
  left.List(Label49, L"Признак предмета расчета:", ComboBox12, kSubjects, 0);
  left.Edit(Label50, L"КТ:", Edit38, L"");
  left.Edit(Label26, L"Наличные:", Edit20, L"10");
  left.Edit(Label27, L"Безналичными:", Edit21, L"0");
  left.Edit(Label28, L"Зачетом аванса:", Edit22, L"0");
  left.Edit(Label29, L"В кредит:", Edit23, L"0");
  // Wrapped: this label is narrowed from 230 to 110 pixels.
  left.Edit(Label30, L"Встречным предоставлением:", Edit24, L"0", true);
  Label50.SetHint(L"Код товара");

  const int right = 452;
  const int width = 180;
  // These buttons are 30 pixels apart, and Button22, at 138, stands apart from the other three.
  Button12.Create(page, L"Открыть чек", right, kMargin, width, kButtonHeight);
  Button21.Create(page, L"Добавить покупку", right, kMargin + 30, width,
                  kButtonHeight);
  Button13.Create(page, L"Закрыть чек", right, kMargin + 60, width,
                  kButtonHeight);
  Button22.Create(page, L"Сбросить чек", right, kMargin + 130, width,
                  kButtonHeight);
}

void TForm1::CreateProgrammingPage() {
  const HWND page = TabSheet4.Handle();
  // The date picker and the time picker sit side by side and are 23 pixels high.
  DateTimePicker2.Create(page, TDateTimePicker::Kind::Date, kMargin, kMargin,
                         110, kFieldHeight + 2);
  DateTimePicker3.Create(page, TDateTimePicker::Kind::Time, kMargin + 116,
                         kMargin, 90, kFieldHeight + 2);
  Button17.Create(page, L"Прочитать дату и время", kMargin + 214, kMargin - 1,
                  170, kButtonHeight);
  Button18.Create(page, L"Установить дату и время", kMargin + 390, kMargin - 1,
                  170, kButtonHeight);
}

void TForm1::BindEvents() {
  // The table pairs members with handlers, so each pair binds to the buttons of the form on which
  // BindEvents runs.
  static const struct {
    TButton TForm1::*button;
    THandler handler;
  } kClicks[] = {
      {&TForm1::Button1, &TForm1::Button1Click},
      {&TForm1::Button2, &TForm1::Button2Click},
      {&TForm1::Button3, &TForm1::Button3Click},
      {&TForm1::Button4, &TForm1::Button4Click},
      {&TForm1::Button5, &TForm1::Button5Click},
      {&TForm1::Button6, &TForm1::Button6Click},
      {&TForm1::Button7, &TForm1::Button7Click},
      {&TForm1::Button8, &TForm1::Button8Click},
      {&TForm1::Button9, &TForm1::Button9Click},
      {&TForm1::Button10, &TForm1::Button10Click},
      {&TForm1::Button11, &TForm1::Button11Click},
      {&TForm1::Button12, &TForm1::Button12Click},
      {&TForm1::Button13, &TForm1::Button13Click},
      {&TForm1::Button14, &TForm1::Button14Click},
      {&TForm1::Button15, &TForm1::Button15Click},
      {&TForm1::Button16, &TForm1::Button16Click},
      {&TForm1::Button17, &TForm1::Button17Click},
      {&TForm1::Button18, &TForm1::Button18Click},
      {&TForm1::Button19, &TForm1::Button19Click},
      {&TForm1::Button20, &TForm1::Button20Click},
      {&TForm1::Button21, &TForm1::Button21Click},
      // The reset of page "Коррекция" is the reset of page "Чек".
      {&TForm1::Button22, &TForm1::Button9Click},
  };
  // The handler is copied into each lambda; this is captured, and the lambdas live in the form's
  // own buttons.
  for (const auto& click : kClicks) {
    const THandler handler = click.handler;
    (this->*click.button).OnClick = [this, handler](TObject* sender) {
      RunHandler(handler, sender);
    };
  }
  ComboBox9.OnChange = [this](TObject* sender) {
    RunHandler(&TForm1::ComboBox9Change, sender);
  };
  // This event fires from DestroyForm in the destructor, while the controls still exist.
  OnDestroy = [this](TObject* sender) {
    RunHandler(&TForm1::FormDestroy, sender);
  };
}

// Every bound event passes through here, so the observer sees the handler actually reached; a
// click on Button22 reports Button9Click.
void TForm1::RunHandler(THandler handler, TObject* sender) {
  if (HandlerObserver) HandlerObserver(*this, handler, sender);
  (this->*handler)(sender);
}

void TForm1::Resize(int client_width, int client_height) {
  // The middle height is whatever the fixed top and bottom panels leave.
  const int middle = client_height - kTopPanelHeight - kBottomPanelHeight;
  Panel1.SetBounds(0, 0, client_width, kTopPanelHeight);
  Panel2.SetBounds(0, kTopPanelHeight, client_width, middle);
  Panel3.SetBounds(0, client_height - kBottomPanelHeight, client_width,
                   kBottomPanelHeight);
  PageControl1.SetBounds(0, 0, client_width, middle);
  // The pages are arranged before TabSheet1's client rectangle is read, because Memo1's width
  // depends on that rectangle.
  PageControl1.ArrangePages();
  RECT page{};
  GetClientRect(TabSheet1.Handle(), &page);
  // Memo1 keeps an 8-pixel margin on each side, so its width is the page width less 16.
  Memo1.SetBounds(kMargin, kMemo1Top, page.right - 2 * kMargin, kMemo1Height);
  // Memo2 fills the whole bottom panel.
  Memo2.SetBounds(0, 0, client_width, kBottomPanelHeight);
}

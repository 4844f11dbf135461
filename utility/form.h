// The utility's one window: its components, its event handlers and its own
// state.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "controls.h"
#include "records.h"

class TIniFile;

class TForm1 : public TForm {
public:
  TForm1();
  ~TForm1() override;

  // Creates the window and every control with its initial state, binds the
  // events, then runs the creation event (FormCreate). The window stays
  // hidden until it is shown.
  void Create();

  // --- Components --------------------------------------------------------
  // Top panel: connection fields.
  TPanel Panel1;
  // Middle panel: the pages.
  TPanel Panel2;
  // Bottom panel: the result log.
  TPanel Panel3;

  TPageControl PageControl1;
  TTabSheet TabSheet1;  // "Статус"
  TTabSheet TabSheet2;  // "Чек"
  TTabSheet TabSheet3;  // "Коррекция"
  TTabSheet TabSheet4;  // "Программирование"

  TLabel Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
      Label9, Label10, Label11, Label12, Label13, Label14, Label15, Label16,
      Label17, Label18, Label19, Label20, Label21, Label22, Label23, Label24,
      Label25, Label26, Label27, Label28, Label29, Label30, Label31, Label32,
      Label33, Label34, Label35, Label36, Label37, Label38, Label39, Label40,
      Label41, Label42, Label43, Label44, Label45, Label46, Label47, Label48,
      Label49, Label50, Label51, Label52, Label53;

  TEdit Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10,
      Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19,
      Edit20, Edit21, Edit22, Edit23, Edit24, Edit25, Edit26, Edit27, Edit28,
      Edit29, Edit30, Edit31, Edit32, Edit33, Edit34, Edit35, Edit36, Edit37,
      Edit38, Edit39, Edit40;

  TComboBox ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6,
      ComboBox7, ComboBox8, ComboBox9, ComboBox10, ComboBox11, ComboBox12,
      ComboBox13;

  TCheckBox CheckBox1;

  TMemo Memo1;  // information and status lists, page "Статус"
  TMemo Memo2;  // the result log

  TButton Button1, Button2, Button3, Button4, Button5, Button6, Button7,
      Button8, Button9, Button10, Button11, Button12, Button13, Button14,
      Button15, Button16, Button17, Button18, Button19, Button20, Button21,
      Button22;

  TDateTimePicker DateTimePicker1;  // date of the corrected settlement
  TDateTimePicker DateTimePicker2;  // register's date
  TDateTimePicker DateTimePicker3;  // register's time

  // --- Event handlers ----------------------------------------------------
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button9Click(TObject* Sender);  // also Button22
  void Button10Click(TObject* Sender);
  void Button11Click(TObject* Sender);  // also the Esc key on page "Чек"
  void Button12Click(TObject* Sender);
  void Button13Click(TObject* Sender);
  void Button14Click(TObject* Sender);
  void Button15Click(TObject* Sender);
  void Button16Click(TObject* Sender);
  void Button17Click(TObject* Sender);
  void Button18Click(TObject* Sender);
  void Button19Click(TObject* Sender);
  void Button20Click(TObject* Sender);
  void Button21Click(TObject* Sender);
  void ComboBox9Change(TObject* Sender);

  // Enables or disables the agent controls of page "Чек": ComboBox9 and the
  // eight agent edits that it shows and hides (not Edit35).
  void SetAgentControlsEnabled(bool enabled);

  // An event handler of the form, and a hook that sees every handler that an
  // event runs, just before it runs (null: none). Used by the tests.
  using THandler = void (TForm1::*)(TObject* Sender);
  static void (*HandlerObserver)(TForm1& form, THandler handler,
                                 TObject* sender);

  // --- Connection state --------------------------------------------------
  // Fields and routines of the connection settings and result reporting.
  int32_t FLastResult = 0;
  std::wstring FLastResultText;
  TIniFile* FIniFile = nullptr;
  TECR_CONNECTION FConnection{};
  TECR_STATUS FStatus{};
  TECR_COMMONINFO FCommonInfo{};
  // The print wait when the window is created, and after the steps that
  // set it back.
  static constexpr int32_t kDefaultPrintWait = 3000;
  int32_t FPrintWait = kDefaultPrintWait;
  // Whether the texts of FCommonInfo may be read: from the return of
  // talvimar_getcommon_info until talvimar_free_commoninfo releases them.
  bool FCommonInfoLive = false;

  void LoadConnectionParams();
  void ReportResult(int32_t code);

  // talvimar_getcommon_info into FCommonInfo, which is live from its return;
  // returns its result (not reported).
  int32_t RequestCommonInfo();
  // talvimar_free_commoninfo of FCommonInfo; its texts count as empty from
  // here on.
  void ReleaseCommonInfo();

  // The session pattern, after the handler's field checks and
  // LoadConnectionParams: opens a library session (its result in
  // FLastResult); when that fails, reports the code and returns false.
  // Otherwise runs operation with the session number, then closes the
  // session, also when operation raises an error, and returns true.
  bool RunInSession(const std::function<void(int32_t session)>& operation);
  // The same with one library call as the operation, its result reported.
  bool RunSessionOperation(
      const std::function<int32_t(TECR_CONNECTION* conn, int32_t session)>& call);
  // --- End of connection state -------------------------------------------

  // --- Checks --------------------------------------------------------------
  // The agent record of the agent type in ComboBox9 (1 to 7) from the edits
  // that the type shows and Edit35; raises the first failing check.
  void BuildAgentData(TECR_AGENTDATA& record);

  // Copies an extension record to the start of MessageBuffer, within the
  // part of the buffer that the library may write.
  template <class Record>
  void CopyToMessageBuffer(const Record& record) {
    static_assert(sizeof(Record) <= static_cast<size_t>(kMessageBufferLimit),
                  "the record fits the message buffer");
    std::memcpy(FConnection.MessageBuffer, &record, sizeof record);
  }

  // The controls of a page from which a position is added, and the print
  // wait that an added position leaves (check_position.cpp).
  struct PositionPage;
  // The add step of either page: the position's field checks,
  // LoadConnectionParams, then talvimar_addgoods in a session with the
  // subject record in MessageBuffer, the purchase line and the print wait.
  void AddPosition(const PositionPage& page);

  // The payment sums and texts of a page that closes a check
  // (check_end.cpp).
  struct PaymentPage;
  // The close step of either page: the five sums, LoadConnectionParams,
  // then talvimar_closecheck in a session with FPrintWait as time-out; a
  // close with result 0 enables the agent controls.
  void CloseCheck(const PaymentPage& page);
  // --- End of checks -------------------------------------------------------

  void Resize(int client_width, int client_height) override;

private:
  void CreateTopPanel();
  void CreateStatusPage();
  void CreateCheckPage();
  void CreateCorrectionPage();
  void CreateProgrammingPage();
  void BindEvents();
  // Runs handler for an event of sender through the application's error
  // handler.
  void RunHandler(THandler handler, TObject* sender);
};

// The program's one window.
extern TForm1* Form1;

// A real utility window for the tests, with the message boxes and the event
// handlers that it runs recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form.h"
#include "message_box.h"

struct RecordedBox {
  std::wstring text;
  std::wstring caption;
  UINT type;
};

// Takes every message box while it lives; each answers OK.
class MessageBoxRecorder {
public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  std::vector<RecordedBox> boxes;

private:
  MessageBoxFunction previous_;
};

// A handler that an event of the form ran, with the sender it got.
struct HandlerRun {
  TForm1::THandler handler;
  TObject* sender;
};

class FormTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  TForm1& form() { return *form_; }

  // How many times handler ran since the form was created.
  int Runs(TForm1::THandler handler) const;
  // Event handlers run, FormCreate not counted.
  std::vector<HandlerRun> EventRuns() const;

  // Delivers the queued messages of this thread the way the program's
  // message loop does.
  void PumpMessages();

  // Sends control's parent the command that control sends when the operator
  // uses it (a button's click, a list's change of item).
  void SendCommand(const TControl& control, WORD code);

  // Shows page index the way a click on its tab does.
  void SelectPage(int index);

  MessageBoxRecorder boxes_;
  std::vector<HandlerRun> runs_;
  // Set to make the next run of this handler throw the given message.
  TForm1::THandler throw_in_ = nullptr;
  std::wstring throw_message_;
  // Called for every handler run, just before it runs.
  std::function<void(TForm1&, TForm1::THandler)> on_run_;

private:
  static void Observe(TForm1& form, TForm1::THandler handler,
                      TObject* sender);
  std::unique_ptr<TForm1> form_;
};

// The application's default error handler: the standard error box, its
// caption, and that an error goes no further than the handler.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app_errors.h"
#include "form_fixture.h"

namespace {

// A full stop is added only after a letter (Cyrillic included) or a digit; a blank, full stop,
// quote or bracket at the end leaves the text as it is, and an empty message stays empty.
TEST(ErrorBoxText, FullStopAfterALetterOrDigitOnly) {
  const struct {
    const wchar_t* message;
    const wchar_t* shown;
  } cases[] = {
      {L"Значение \"Порт TCP\" должно быть числовое",
       L"Значение \"Порт TCP\" должно быть числовое."},
      {L"Invalid argument to date encode",
       L"Invalid argument to date encode."},
      {L"code 42", L"code 42."},
      {L"ends in a blank ", L"ends in a blank "},
      {L"already ends.", L"already ends."},
      {L"quoted \"", L"quoted \""},  // '"' sorts before '.'
      {L"(code 7)", L"(code 7)"},    // so does ')'
      {L"Unable to write to C:\\kesta.config",
       L"Unable to write to C:\\kesta.config."},
      {L"", L""},
  };
  for (const auto& test : cases)
    EXPECT_EQ(ErrorBoxText(test.message), test.shown);
}

// The cases fix the rule: folder and last extension go, the first character keeps its case and the
// rest is lowered, so "KESTA.EXE" gives "Kesta" and "Kesta.Old.exe" gives "Kesta.old"; a bare name
// without extension comes back whole.
TEST(ApplicationTitle, ProgramFileNameWithoutFolderAndExtension) {
  const struct {
    const wchar_t* path;
    const wchar_t* title;
  } cases[] = {
      {L"C:\\Program Files\\Kesta\\kesta.exe", L"kesta"},
      {L"C:\\Program Files\\Kesta\\Kesta.exe", L"Kesta"},
      {L"C:\\KESTA\\KESTA.EXE", L"Kesta"},
      {L"D:\\tools.v2\\Kesta.Old.exe", L"Kesta.old"},
      {L"\\\\server\\share\\УТИЛИТА.EXE", L"Утилита"},
      {L"kesta", L"kesta"},
  };
  // ApplicationTitle takes the running module's path, here the test program itself.
  for (const auto& test : cases)
    EXPECT_EQ(TitleFromModulePath(test.path), test.title);
  // This program's own title.
  EXPECT_EQ(ApplicationTitle(), L"test_utility_errors");
}

// Every kind of thrown value ends in one OK box with the error icon and the application title: an
// Exception or a std::exception shows its message under the full-stop rule, any other value shows
// "Unknown error.".
TEST(DefaultErrorHandler, ShowsTheStandardErrorBoxForEveryKindOfError) {
  const struct {
    void (*raise)();
    const wchar_t* shown;
  } cases[] = {
      {[] { throw Exception(L"Значение \"Таймаут\" должно быть числовое"); },
       L"Значение \"Таймаут\" должно быть числовое."},
      {[] { throw Exception(L"Invalid argument to time encode"); },
       L"Invalid argument to time encode."},
      {[] { throw std::runtime_error("out of range"); }, L"out of range."},
      {[] { throw 7; }, L"Unknown error."},
  };
  for (const auto& test : cases) {
    // A fresh recorder for each case, so the count of boxes starts at zero for every thrown value.
    MessageBoxRecorder recorder;
    RunEventHandler(test.raise);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, test.shown);
    EXPECT_EQ(recorder.boxes[0].caption, ApplicationTitle());
    EXPECT_EQ(recorder.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  }
}

TEST(DefaultErrorHandler, ShowsNothingWhenTheCodeEndsNormally) {
  MessageBoxRecorder recorder;
  bool ran = false;
  // The flag shows that the code ran at all, so an empty recorder means no box and not a handler
  // that was skipped.
  RunEventHandler([&ran] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(recorder.boxes.empty());
}

// Message gives back the wide text unchanged; what gives the same text encoded as UTF-8 bytes.
TEST(ExceptionMessage, KeptAndGivenAsUtf8) {
  const Exception error(L"Значение \"Цена\" должно быть числовое");
  EXPECT_EQ(error.Message(), L"Значение \"Цена\" должно быть числовое");
  EXPECT_STREQ(error.what(),
               "\xD0\x97\xD0\xBD\xD0\xB0\xD1\x87\xD0\xB5\xD0\xBD\xD0\xB8\xD0"
               "\xB5 \"\xD0\xA6\xD0\xB5\xD0\xBD\xD0\xB0\" \xD0\xB4\xD0\xBE\xD0"
               "\xBB\xD0\xB6\xD0\xBD\xD0\xBE \xD0\xB1\xD1\x8B\xD1\x82\xD1\x8C "
               "\xD1\x87\xD0\xB8\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE\xD0"
               "\xB5");
}

TEST(PlainMessage, OkOnlyWithTheApplicationTitle) {
  MessageBoxRecorder recorder;
  ShowMessage(L"Значение \"Порт TCP\" должно быть числовое");
  ASSERT_EQ(recorder.boxes.size(), 1u);
  // A plain message shows the text unchanged, without the error icon.
  EXPECT_EQ(recorder.boxes[0].text, L"Значение \"Порт TCP\" должно быть числовое");
  EXPECT_EQ(recorder.boxes[0].caption, ApplicationTitle());
  // Unlike the error box, ShowMessage adds no full stop, and its type is MB_OK with no icon bit.
  EXPECT_EQ(recorder.boxes[0].type, static_cast<UINT>(MB_OK));
}

}  // namespace

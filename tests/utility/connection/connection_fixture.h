// The window as an operator meets it, for the tests of its connection
// settings, its library calls and its result log: the real form with its
// real controls, the real configuration file beside the test program, the
// system's data protection, and the fake library loaded as talvimar.dll.
#pragma once

#include "form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The fake library that the program imports.
class FakeLibrary {
public:
    FakeLibrary();
    void Reset() const;
    int CallCount() const;
    std::string CallName(int call) const;
    std::vector<std::string> CallNames() const;
    int ArgCount(int call) const;
    std::string Arg(int call, int arg) const;
    void ScriptResult(const char* function, long long value) const;
    void ScriptOut(const char* function, int out, const std::string& bytes) const;
    // The first call of function, or -1.
    int Find(const char* function) const;

private:
    void* module_;
};

struct ShownBox {
    std::wstring text;
    std::wstring caption;
    unsigned type;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window (FormCreate runs).
    void OpenForm();
    // Closes it as the operator does (FormDestroy runs).
    void CloseForm();

    TForm1& Form() { return *form_; }

    FakeLibrary fake_;
    std::vector<ShownBox> boxes_;

private:
    std::unique_ptr<TForm1> form_;
};

// The folder of the test program, with its trailing separator, and the
// configuration file in it.
std::wstring ProgramFolder();
std::wstring ConfigPath();

// The configuration file's bytes; empty when it is missing.
std::string ReadConfigBytes();
void WriteConfigBytes(const std::string& bytes);
void RemoveConfig();

// The lines of the file's bytes, split at CR LF.
std::vector<std::string> SplitLines(const std::string& bytes);

// Text of the ANSI code page (1251 under the tests' locale) from UTF-16 and
// back, for file contents.
std::string Ansi(const std::wstring& text);

// UTF-8 bytes of a text, for comparing what reached the library.
std::string Utf8(const std::wstring& text);

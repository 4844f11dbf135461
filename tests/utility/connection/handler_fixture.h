// The window with the fake library, for the tests of the handlers of the
// register operations: buttons pressed as the operator presses them, the
// library's calls read back, the result log read without its time stamps.
#pragma once

#include "connection_fixture.h"

#include <string>
#include <vector>

class HandlerTest : public FormTest {
protected:
    void SetUp() override;

    // A click of button: its command reaches the window, which runs the
    // handler inside the application's error handler.
    void Press(const TButton& button);

    // Forgets what the presses so far left: the library's records and
    // scripts, the message boxes and the lines of the result log.
    void StartOver();

    // The lines of the result log, each result line without its time stamp:
    // "(code) text". Lines without a time stamp stay whole.
    std::vector<std::wstring> Log();

    std::vector<std::wstring> BoxTexts() const;

    // Argument k of call i, counting the connection as argument 0.
    std::string Own(int call, int k) const;

    // The bytes of a record, for scripting an output and for comparing what
    // the library received.
    template <class Record>
    static std::string Bytes(const Record& record) {
        return std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }
};

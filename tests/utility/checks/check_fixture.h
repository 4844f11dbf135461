// The window as an operator builds a check in it: buttons pressed and agent
// types chosen through the window's own events, and what the fake library
// received at each call.
#pragma once

#include "handler_fixture.h"
#include "utility_calls.h"

#include <cstdint>
#include <string>
#include <vector>

class CheckTest : public HandlerTest {
protected:
    // Chooses item index of ComboBox9 as the operator does.
    void ChooseAgentType(int index);

    // Connection entry (fake_utility::ConnectionArg) of call.
    std::string Conn(int call, int entry) const;
    // The first size bytes of MessageBuffer as call found it.
    std::string MessageHead(int call, size_t size) const;
    // Calls of function, in order.
    std::vector<int> FindAll(const char* function) const;

    // The next positions that talvimar_addgoods adds report count and sum.
    void ScriptPosition(int32_t count, int64_t sum);

    // Fills the agent edits of page "Чек" with texts that pass their checks.
    void FillValidAgentEdits();
    // Whether ComboBox9 and the eight agent edits are all enabled (1), all
    // disabled (0), or mixed (-1).
    int AgentControlsEnabled();
};

// The output area of talvimar_opencheck and talvimar_closecheck.
constexpr size_t kAreaBytes = 296;

// Little-endian bytes of a value.
std::string Le16(uint16_t value);
std::string Le32(uint32_t value);
std::string Le64(uint64_t value);
// bytes with value written over it at offset.
void Put(std::string& bytes, size_t offset, const std::string& value);
// Repeats text count times.
std::wstring Repeat(const std::wstring& text, int count);
std::string Repeat(const std::string& text, int count);

// The library's 21 talvimar_ functions that the register utility links,
// faked: each records its call as utility_calls.h describes and answers as
// scripted (result 0 without a script). Their argument lists and the
// records they read follow the library's interface here, declared apart
// from the utility's own declarations.
#include "recorder.h"
#include "utility_calls.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Plain C exports with the C calling convention: the caller removes the
// arguments.
#if defined(_WIN32)
#define UTILITY_CALL __cdecl
#else
#define UTILITY_CALL
#endif

namespace {

using namespace fake_utility;

// The answer of every faked function: the scripted result, or 0 without a script.
typedef int32_t Result;

// Sizes of the buffers that the connection record points to, and of its
// inline address.
constexpr size_t kReservedBytes = 255;
// Each of the three credential texts is recorded up to its zero, within this many bytes.
constexpr size_t kCredentialBytes = 99;
constexpr size_t kAddressBytes = 46;

// The connection record as the library reads it.
struct Connection {
    // Recorded as all 255 bytes, zeros included.
    const char* reserved;
    const char* devicePassword;
    const char* login;
    const char* password;
    // The first kMessageHeadBytes bytes here are recorded, then output 0 is copied to its start.
    // messageSize is recorded, but it does not bound that copy.
    char* message;
    int32_t messageSize;
    int32_t timeout;
    // On 32-bit builds, the two-byte port at offset 28 puts the inline address at offset 30, with
    // no padding between them.
    uint16_t port;
    // An inline array, not a pointer, so it is recorded from within the record itself.
    char address[kAddressBytes];
};

// The register's date and time: six unsigned 16-bit fields.
constexpr size_t kDateTimeBytes = 12;
// The status area that the utility provides.
constexpr size_t kStatusBytes = 192;

// The general information: two dates and times, four text pointers and a
// word-array reference, the two sums and the position limit, the two inline
// texts, with their reserved ranges.
struct CommonInfo {
    // Two date-and-times of six 16-bit fields each, 24 bytes in all.
    uint16_t dateTimes[12];
    const char* texts[4];
    const uint16_t* words;
    uint8_t reserved44[4];
    // On 32-bit builds, the texts end at 40 and the word-array reference at 44, and reserved44
    // brings the sums to offset 48.
    uint64_t maxPositionSum;
    uint64_t maxCheckSum;
    uint32_t maxPositions;
    uint8_t reserved68[4];
    // On 32-bit builds, fnNumber runs from 72 to 89, reserved89 to 107, serialNumber to 128 and
    // reserved128 to 152.
    char fnNumber[17];
    uint8_t reserved89[18];
    char serialNumber[21];
    uint8_t reserved128[24];
};

#if UINTPTR_MAX == 0xFFFFFFFFu
// The layout is only asserted when pointers are four bytes wide; with wider pointers every offset
// after the pointers moves. For example, five pointers fill 0..19, the two int32 fields sit at 20
// and 24, and the port at 28.
static_assert(sizeof(Connection) == 76, "connection record size");
static_assert(offsetof(Connection, messageSize) == 20, "connection message size");
static_assert(offsetof(Connection, port) == 28, "connection port");
static_assert(offsetof(Connection, address) == 30, "connection address");
static_assert(sizeof(CommonInfo) == 152, "general information size");
static_assert(offsetof(CommonInfo, maxPositionSum) == 48, "general information sums");
static_assert(offsetof(CommonInfo, fnNumber) == 72, "general information FN number");
static_assert(offsetof(CommonInfo, serialNumber) == 107, "general information serial number");
#endif

// A text of a fixed-size buffer: up to its first zero byte, or the whole
// buffer when it holds none.
void boundedText(fake::Call& call, const char* buffer, size_t size) {
    // A null buffer is recorded as a null text, reading "NULL", without being read.
    if (!buffer) {
        call.text(nullptr);
        return;
    }
    // The scan stops at size, so a buffer with no zero byte is never read past its end. A 46-byte
    // address with no zero is recorded as all 46 bytes.
    size_t length = 0;
    while (length < size && buffer[length] != '\0')
        ++length;
    call.bytes(buffer, length);
}

void connection(fake::Call& call, Connection* conn) {
    if (!conn) {
        // A null connection still yields its full nine entries: eight null texts here, then the
        // message head. This keeps the function's own arguments at the same entry numbers either
        // way.
        for (int k = 0; k < kConnMessageHead; ++k)
            call.text(nullptr);
        // This also uses up output 0, so the function's own outputs start at 1 even without a
        // connection.
        call.outRecord(nullptr, kMessageHeadBytes);
        return;
    }
    call.bytes(conn->reserved, kReservedBytes);
    boundedText(call, conn->devicePassword, kCredentialBytes);
    boundedText(call, conn->login, kCredentialBytes);
    boundedText(call, conn->password, kCredentialBytes);
    // The three numbers are widened to long long and recorded in decimal; a port of 65535 stays
    // positive.
    call.number(conn->messageSize);
    call.number(conn->timeout);
    call.number(conn->port);
    boundedText(call, conn->address, kAddressBytes);
    // Coming last among the connection entries, this makes output 0 the message buffer in every
    // function that takes a connection.
    call.outRecord(conn->message, kMessageHeadBytes);
}

// Without a script, the answer is 0.
Result answer(const fake::Call& call) { return static_cast<Result>(call.result(0)); }

}  // namespace

// No connection is involved: the path is entry 0, and there are no outputs.
FAKE_EXPORT Result UTILITY_CALL talvimar_set_logfile(const char* path) {
    fake::Call call(__func__);
    call.text(path);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_set_value(const char* key, const char* value) {
    fake::Call call(__func__);
    call.text(key);
    call.text(value);
    return answer(call);
}

// The info record is output 1 and is sizeof(CommonInfo) bytes, a size that depends on the build's
// pointer width.
FAKE_EXPORT Result UTILITY_CALL talvimar_getcommon_info(Connection* conn, void* info) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outRecord(info, sizeof(CommonInfo));
    return answer(call);
}

// No connection comes first here, so the info record is this function's output 0.
FAKE_EXPORT Result UTILITY_CALL talvimar_free_commoninfo(void* info) {
    fake::Call call(__func__);
    call.outRecord(info, sizeof(CommonInfo));
    return answer(call);
}

// The 192-byte status area is output 1.
FAKE_EXPORT Result UTILITY_CALL talvimar_getstatus(Connection* conn, void* status) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outRecord(status, kStatusBytes);
    return answer(call);
}

// The 12-byte clock is output 1.
FAKE_EXPORT Result UTILITY_CALL talvimar_getdatetime(Connection* conn, void* clock) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outRecord(clock, kDateTimeBytes);
    return answer(call);
}

// The clock is an input here: its 12 bytes are recorded and nothing is written back.
FAKE_EXPORT Result UTILITY_CALL talvimar_setdatetime(Connection* conn, const void* clock) {
    fake::Call call(__func__);
    connection(call, conn);
    call.bytes(clock, kDateTimeBytes);
    return answer(call);
}

// The amount is entry 9, the first after the connection's nine entries.
FAKE_EXPORT Result UTILITY_CALL talvimar_bringmoney(Connection* conn, int32_t kopecks) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(kopecks);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_withdrawmoney(Connection* conn, int32_t kopecks) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(kopecks);
    return answer(call);
}

// The shift number's preset is recorded, then output 1 is written to it.
FAKE_EXPORT Result UTILITY_CALL talvimar_openshift(Connection* conn, uint32_t* shift) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outUInt32(shift);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_closeshift(Connection* conn, uint32_t* shift) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outUInt32(shift);
    return answer(call);
}

// Like the shift functions, but with a signed session number as output 1.
FAKE_EXPORT Result UTILITY_CALL talvimar_opensession(Connection* conn, int32_t* session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outInt32(session);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_closesession(Connection* conn, int32_t* session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outInt32(session);
    return answer(call);
}

// The session number is an input, entry 9.
FAKE_EXPORT Result UTILITY_CALL talvimar_openbox(Connection* conn, int32_t session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_repeatprint(Connection* conn, int32_t session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_resetcheck(Connection* conn, int32_t session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    return answer(call);
}

// The report kind is entry 9.
FAKE_EXPORT Result UTILITY_CALL talvimar_print_report(Connection* conn, int32_t kind) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(kind);
    return answer(call);
}

// The 44-byte area is output 1.
FAKE_EXPORT Result UTILITY_CALL talvimar_status_of_settlements(Connection* conn, uint8_t* area) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outRecord(area, kSettlementsAreaBytes);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_opencheck(Connection* conn, int32_t session, uint8_t check_type,
                                                   int32_t tax_system, int32_t correction_kind, const char* basis,
                                                   const void* correction_date, const char* order_number,
                                                   uint8_t* area) {
    // Entries 9 to 15 are session, check type, tax system, correction kind, basis, the 12-byte
    // correction date and order number; the 296-byte area is output 1.
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    call.number(check_type);
    call.number(tax_system);
    call.number(correction_kind);
    call.text(basis);
    call.bytes(correction_date, kDateTimeBytes);
    call.text(order_number);
    call.outRecord(area, kCheckAreaBytes);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_addgoods(Connection* conn, int32_t session, const void* goods,
                                                  void* result) {
    // The 380 bytes of goods are entry 10, and the 48-byte result record is output 1.
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    call.bytes(goods, kGoodsBytes);
    call.outRecord(result, kGoodsResultBytes);
    return answer(call);
}

FAKE_EXPORT Result UTILITY_CALL talvimar_closecheck(Connection* conn, int32_t session, const char* contact,
                                                    int64_t cash, int64_t cashless, int64_t prepayment,
                                                    int64_t credit, int64_t counter_provision, const char* extra_info,
                                                    uint8_t* area) {
    // The five 64-bit sums are recorded whole as entries 11 to 15, and the 296-byte area is output
    // 1.
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    call.text(contact);
    call.number(cash);
    call.number(cashless);
    call.number(prepayment);
    call.number(credit);
    call.number(counter_provision);
    call.text(extra_info);
    call.outRecord(area, kCheckAreaBytes);
    return answer(call);
}

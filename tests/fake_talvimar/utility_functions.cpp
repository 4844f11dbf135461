// The library's 21 talvimar_ functions that the register utility links,
// faked: each records its call as utility_calls.h describes and answers as
// scripted (result 0 without a script).
#include "recorder.h"
#include "utility_calls.h"

#include "../../utility/talvimar_api.h"

#include <cstdint>
#include <cstring>

namespace {

using namespace fake_utility;

// A text of a fixed-size buffer: up to its first zero byte, or the whole
// buffer when it holds none.
void boundedText(fake::Call& call, const char* buffer, size_t size) {
    if (!buffer) {
        call.text(nullptr);
        return;
    }
    size_t length = 0;
    while (length < size && buffer[length] != '\0')
        ++length;
    call.bytes(buffer, length);
}

void connection(fake::Call& call, TECR_CONNECTION* conn) {
    if (!conn) {
        for (int k = 0; k < kConnMessageHead; ++k)
            call.text(nullptr);
        call.outRecord(nullptr, kMessageHeadBytes);
        return;
    }
    call.bytes(conn->ReservedBuffer, kReservedBufferSize);
    boundedText(call, conn->DevicePasswordBuffer, kCredentialBufferSize);
    boundedText(call, conn->LoginBuffer, kCredentialBufferSize);
    boundedText(call, conn->PasswordBuffer, kCredentialBufferSize);
    call.number(conn->MessageBufferSize);
    call.number(conn->Timeout);
    call.number(conn->Port);
    boundedText(call, conn->Address, kAddressSize);
    call.outRecord(conn->MessageBuffer, kMessageHeadBytes);
}

TECR_RESULT answer(const fake::Call& call) { return static_cast<TECR_RESULT>(call.result(0)); }

}  // namespace

FAKE_EXPORT TECR_RESULT talvimar_set_logfile(const char* path) {
    fake::Call call(__func__);
    call.text(path);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_set_value(const char* key, const char* value) {
    fake::Call call(__func__);
    call.text(key);
    call.text(value);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_getcommon_info(TECR_CONNECTION* conn, TECR_COMMONINFO* info) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outRecord(info, sizeof(TECR_COMMONINFO));
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_free_commoninfo(TECR_COMMONINFO* info) {
    fake::Call call(__func__);
    call.outRecord(info, sizeof(TECR_COMMONINFO));
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_getstatus(TECR_CONNECTION* conn, TECR_STATUS* status) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outRecord(status, sizeof(TECR_STATUS));
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_getdatetime(TECR_CONNECTION* conn, TECR_DATETIME* clock) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outRecord(clock, sizeof(TECR_DATETIME));
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_setdatetime(TECR_CONNECTION* conn, TECR_DATETIME* clock) {
    fake::Call call(__func__);
    connection(call, conn);
    call.bytes(clock, sizeof(TECR_DATETIME));
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_bringmoney(TECR_CONNECTION* conn, int32_t kopecks) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(kopecks);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_withdrawmoney(TECR_CONNECTION* conn, int32_t kopecks) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(kopecks);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_openshift(TECR_CONNECTION* conn, uint32_t* shift) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outUInt32(shift);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_closeshift(TECR_CONNECTION* conn, uint32_t* shift) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outUInt32(shift);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_opensession(TECR_CONNECTION* conn, int32_t* session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outInt32(session);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_closesession(TECR_CONNECTION* conn, int32_t* session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outInt32(session);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_openbox(TECR_CONNECTION* conn, int32_t session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_repeatprint(TECR_CONNECTION* conn, int32_t session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_resetcheck(TECR_CONNECTION* conn, int32_t session) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_print_report(TECR_CONNECTION* conn, int32_t kind) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(kind);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_status_of_settlements(TECR_CONNECTION* conn, uint8_t* area) {
    fake::Call call(__func__);
    connection(call, conn);
    call.outRecord(area, kSettlementsAreaSize);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_opencheck(TECR_CONNECTION* conn, int32_t session, uint8_t check_type,
                                           int32_t tax_system, int32_t correction_kind, const char* basis,
                                           TECR_DATETIME* correction_date, const char* order_number,
                                           uint8_t* area) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    call.number(check_type);
    call.number(tax_system);
    call.number(correction_kind);
    call.text(basis);
    call.bytes(correction_date, sizeof(TECR_DATETIME));
    call.text(order_number);
    call.outRecord(area, kCheckAreaSize);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_addgoods(TECR_CONNECTION* conn, int32_t session, TECR_GOODS* goods,
                                          TECR_GOODSRESULT* result) {
    fake::Call call(__func__);
    connection(call, conn);
    call.number(session);
    call.bytes(goods, kGoodsBytes);
    call.outRecord(result, kGoodsResultBytes);
    return answer(call);
}

FAKE_EXPORT TECR_RESULT talvimar_closecheck(TECR_CONNECTION* conn, int32_t session, const char* contact,
                                            int64_t cash, int64_t cashless, int64_t prepayment, int64_t credit,
                                            int64_t counter_provision, const char* extra_info, uint8_t* area) {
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
    call.outRecord(area, kCheckAreaSize);
    return answer(call);
}

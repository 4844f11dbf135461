// The register-manager library's talvimar_ functions that the utility links
// from talvimar.dll when it is loaded: plain C exports with undecorated names
// and the C calling convention (the caller removes the arguments).
//
// Each returns a TECR_RESULT: 0 is success; another code below 2000 means the
// library left a UTF-8 text in the connection's MessageBuffer. Texts are
// zero-terminated UTF-8. `conn` is the window's connection record; `session`
// is the number that talvimar_opensession gave.
#pragma once

#include "records.h"

#include <cstdint>

#if defined(_WIN32)
#define TALVIMAR_CALL __cdecl
#else
#define TALVIMAR_CALL
#endif

typedef int32_t TECR_RESULT;

// Sizes of the output areas that the caller provides and never reads.
constexpr size_t kSettlementsAreaSize = 44;
constexpr size_t kCheckAreaSize = 296;

extern "C" {

TECR_RESULT TALVIMAR_CALL talvimar_set_logfile(const char* path);
TECR_RESULT TALVIMAR_CALL talvimar_set_value(const char* key, const char* value);

TECR_RESULT TALVIMAR_CALL talvimar_getcommon_info(TECR_CONNECTION* conn, TECR_COMMONINFO* info);
TECR_RESULT TALVIMAR_CALL talvimar_free_commoninfo(TECR_COMMONINFO* info);
TECR_RESULT TALVIMAR_CALL talvimar_getstatus(TECR_CONNECTION* conn, TECR_STATUS* status);

TECR_RESULT TALVIMAR_CALL talvimar_getdatetime(TECR_CONNECTION* conn, TECR_DATETIME* clock);
TECR_RESULT TALVIMAR_CALL talvimar_setdatetime(TECR_CONNECTION* conn, TECR_DATETIME* clock);

TECR_RESULT TALVIMAR_CALL talvimar_bringmoney(TECR_CONNECTION* conn, int32_t kopecks);
TECR_RESULT TALVIMAR_CALL talvimar_withdrawmoney(TECR_CONNECTION* conn, int32_t kopecks);

TECR_RESULT TALVIMAR_CALL talvimar_openshift(TECR_CONNECTION* conn, uint32_t* shift);
TECR_RESULT TALVIMAR_CALL talvimar_closeshift(TECR_CONNECTION* conn, uint32_t* shift);

TECR_RESULT TALVIMAR_CALL talvimar_opensession(TECR_CONNECTION* conn, int32_t* session);
TECR_RESULT TALVIMAR_CALL talvimar_closesession(TECR_CONNECTION* conn, int32_t* session);

TECR_RESULT TALVIMAR_CALL talvimar_openbox(TECR_CONNECTION* conn, int32_t session);
TECR_RESULT TALVIMAR_CALL talvimar_repeatprint(TECR_CONNECTION* conn, int32_t session);
TECR_RESULT TALVIMAR_CALL talvimar_resetcheck(TECR_CONNECTION* conn, int32_t session);

TECR_RESULT TALVIMAR_CALL talvimar_print_report(TECR_CONNECTION* conn, int32_t kind);
// `area`: kSettlementsAreaSize bytes.
TECR_RESULT TALVIMAR_CALL talvimar_status_of_settlements(TECR_CONNECTION* conn, uint8_t* area);

// `area`: kCheckAreaSize bytes.
TECR_RESULT TALVIMAR_CALL talvimar_opencheck(TECR_CONNECTION* conn, int32_t session, uint8_t check_type,
                                             int32_t tax_system, int32_t correction_kind, const char* basis,
                                             TECR_DATETIME* correction_date, const char* order_number,
                                             uint8_t* area);
TECR_RESULT TALVIMAR_CALL talvimar_addgoods(TECR_CONNECTION* conn, int32_t session, TECR_GOODS* goods,
                                            TECR_GOODSRESULT* result);
// Sums in kopecks; `area`: kCheckAreaSize bytes.
TECR_RESULT TALVIMAR_CALL talvimar_closecheck(TECR_CONNECTION* conn, int32_t session, const char* contact,
                                              int64_t cash, int64_t cashless, int64_t prepayment, int64_t credit,
                                              int64_t counter_provision, const char* extra_info, uint8_t* area);

}  // extern "C"

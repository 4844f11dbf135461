// The connection fields copied into the connection record before each
// operation, and the session pattern around the operations that need a
// library session.
#include "form.h"

#include "field_checks.h"
#include "talvimar_api.h"
#include "text_convert.h"

void TForm1::LoadConnectionParams() {
    // A failed check raises its error at its step: the fields after it are
    // not copied and the log file name is not handed over.
    CopyUtf8Cut(Edit1.Text(), FConnection.Address, kAddressSize - 1);
    const int32_t port = CheckIntegerField(Edit2.Text(), L"Порт TCP");
    FConnection.Port = static_cast<uint16_t>(static_cast<uint32_t>(port) & 0xFFFFu);
    CopyUtf8Cut(Edit4.Text(), FConnection.LoginBuffer, kCredentialBufferSize - 1);
    CopyUtf8Cut(Edit5.Text(), FConnection.PasswordBuffer, kCredentialBufferSize - 1);
    FConnection.Timeout = CheckIntegerField(Edit18.Text(), L"Таймаут");
    CopyUtf8Cut(Edit3.Text(), FConnection.DevicePasswordBuffer, kCredentialBufferSize - 1);
    talvimar_set_logfile("kesta.log");
}

bool TForm1::RunInSession(const std::function<void(int32_t session)>& operation) {
    int32_t session = 0;
    FLastResult = talvimar_opensession(&FConnection, &session);
    if (FLastResult != 0) {
        ReportResult(FLastResult);
        return false;
    }
    try {
        operation(session);
    } catch (...) {
        talvimar_closesession(&FConnection, &session);
        throw;
    }
    talvimar_closesession(&FConnection, &session);
    return true;
}

bool TForm1::RunSessionOperation(const std::function<int32_t(TECR_CONNECTION* conn, int32_t session)>& call) {
    return RunInSession([&](int32_t session) { ReportResult(call(&FConnection, session)); });
}

// The window's creation and destruction: the buffers of the connection
// record and the connection settings of the configuration file
// "kesta.config" beside the program.
#include "form.h"

#include "app_errors.h"
#include "ini_file.h"
#include "password_store.h"
#include "text_convert.h"

#include <windows.h>

#include <exception>

namespace {

const char kSection[] = "NetSettings";

// The keys in the order in which they are read and written.
struct SettingKey {
    const char* key;
    TEdit TForm1::*edit;
    const char* default_value;
    bool password;  // stored protected
};

const SettingKey kSettingKeys[] = {
    {"URI", &TForm1::Edit1, "192.168.1.100", false},
    {"NetPort", &TForm1::Edit2, "49152", false},
    {"DevicePassword", &TForm1::Edit3, "", true},
    {"Login", &TForm1::Edit4, "admin", false},
    {"Password", &TForm1::Edit5, "", true},
    {"Timeout", &TForm1::Edit18, "3000", false},
};

// The folder of the program's own file, with its trailing separator.
std::wstring ProgramFolder() {
    const std::wstring file = ModulePath();
    const size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash + 1);
}

char* NewZeroed(size_t size) { return new char[size](); }

void Release(char*& buffer) {
    delete[] buffer;
    buffer = nullptr;
}

}  // namespace

void TForm1::FormCreate(TObject* /*Sender*/) {
    FConnection.ReservedBuffer = NewZeroed(kReservedBufferSize);
    FConnection.DevicePasswordBuffer = NewZeroed(kCredentialBufferSize);
    FConnection.LoginBuffer = NewZeroed(kCredentialBufferSize);
    FConnection.PasswordBuffer = NewZeroed(kCredentialBufferSize);
    FConnection.MessageBuffer = NewZeroed(kMessageBufferSize);
    FConnection.MessageBufferSize = kMessageBufferLimit;
    FConnection.Address[0] = '\0';

    FLastResult = 0;

    FIniFile = new TIniFile(ProgramFolder() + L"kesta.config");

    for (const SettingKey& setting : kSettingKeys) {
        const std::string stored = FIniFile->ReadString(kSection, setting.key, setting.default_value);
        (this->*setting.edit).SetText(setting.password ? UnprotectPassword(stored) : FromAnsi(stored));
    }

    FPrintWait = kDefaultPrintWait;

    SYSTEMTIME today;
    GetLocalTime(&today);
    DateTimePicker1.SetDate(today.wYear, today.wMonth, today.wDay);

    PageControl1.SetActivePageIndex(1);
}

void TForm1::FormDestroy(TObject* /*Sender*/) {
    // A failed write ends the saving at its key; the file object and the
    // buffers are released all the same before the error goes on.
    std::exception_ptr failure;
    if (FIniFile) {
        try {
            for (const SettingKey& setting : kSettingKeys) {
                const std::wstring text = (this->*setting.edit).Text();
                FIniFile->WriteString(kSection, setting.key,
                                      setting.password ? ProtectPassword(text) : ToAnsi(text));
            }
            FIniFile->UpdateFile();
        } catch (...) {
            failure = std::current_exception();
        }
    }

    delete FIniFile;
    FIniFile = nullptr;

    Release(FConnection.ReservedBuffer);
    Release(FConnection.DevicePasswordBuffer);
    Release(FConnection.LoginBuffer);
    Release(FConnection.PasswordBuffer);
    Release(FConnection.MessageBuffer);

    if (failure)
        std::rethrow_exception(failure);
}

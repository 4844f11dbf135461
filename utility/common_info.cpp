// The fill and release of the register's general information, which decide
// when the texts of FCommonInfo may be read.
#include "form.h"

#include "talvimar_api.h"

int32_t TForm1::RequestCommonInfo() {
    const int32_t result = talvimar_getcommon_info(&FConnection, &FCommonInfo);
    FCommonInfoLive = true;
    return result;
}

void TForm1::ReleaseCommonInfo() {
    FCommonInfoLive = false;
    talvimar_free_commoninfo(&FCommonInfo);
}

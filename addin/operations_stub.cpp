// Placeholder driver operations until the real ones are in place: only
// GetVersion answers; every other operation answers false.
#include "component.h"
#include "platform_values.h"

// Returns the same text as kVersion in the information operations, but tests only the count.
bool CAddInrovan::GetVersion(tVariant* pvarRetValue, tVariant* /*paParams*/, const long lSizeArray) {
    // Zero is method 0's parameter count in the method table. Any other count answers false with
    // nothing written.
    if (lSizeArray != 0) {
        return false;
    }
    // writeTextResult answers false when the memory manager is absent or refuses the allocation,
    // and that false is returned here.
    return writeTextResult(m_iMemory, L"1.3", pvarRetValue);
}

// Every operation below answers false and touches no argument, whatever the count. This is the
// same result a malformed call gets in the other operations.
bool CAddInrovan::GetDescription(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::GetLastError(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::GetParameters(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::SetParameter(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::Open(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::Close(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::DeviceTest(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::GetAdditionalActions(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::DoAdditionalAction(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::GetDataKKT(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::OperationFN(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::OpenShift(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::CloseShift(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::ProcessCheck(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::ProcessCorrectionCheck(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::PrintTextDocument(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::CashInOutcome(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::GetCurrentStatus(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::ReportCurrentStatusOfSettlements(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::OpenCashDrawer(tVariant*, tVariant*, const long) {
    return false;
}

bool CAddInrovan::GetLineLength(tVariant*, tVariant*, const long) {
    return false;
}

// Unlike the GetLineLength in the reports operations, which writes a width of 32 even without the
// library, this one writes nothing, so parameter 1 keeps whatever the caller passed.
bool CAddInrovan::PrintXReport(tVariant*, tVariant*, const long) {
    return false;
}

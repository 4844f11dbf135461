// The library's 21 entry points in binding order, and the one routine that
// resolves them into Native2Entries on both platforms.
#pragma once

#include "native2.h"

// X(member) for each entry point in binding order; the exported name is
// "native2_" followed by the member's name.
#define NATIVE2_BINDING_ORDER(X)                                                                              \
    X(GetLastError) X(GetParameters) X(SetParameter) X(Open) X(Close) X(DeviceTest) X(GetAdditionalActions) \
    X(DoAdditionalAction) X(GetDataKKT) X(OperationFN) X(OpenShift) X(CloseShift) X(ProcessCheck)           \
    X(ProcessCorrectionCheck) X(PrintTextDocument) X(CashInOutcome) X(GetCurrentStatus)                     \
    X(ReportCurrentStatusOfSettlements) X(OpenCashDrawer) X(GetLineLength) X(PrintXReport)

// The exported names in binding order.
inline constexpr const char* kNative2Names[] = {
#define NATIVE2_NAME(member) "native2_" #member,
    NATIVE2_BINDING_ORDER(NATIVE2_NAME)
#undef NATIVE2_NAME
};
inline constexpr int kNative2Count = sizeof(kNative2Names) / sizeof(kNative2Names[0]);
static_assert(kNative2Count == 21, "the library's driver entry points");
static_assert(sizeof(Native2Entries) == kNative2Count * sizeof(void (*)()), "one member per entry point");

// Resolves every name with resolve(name) -> void* (all of them, before any
// is tested) and answers whether every entry point was found.
template <typename Resolve>
bool bindNative2(Native2Entries& entries, Resolve resolve) {
#define NATIVE2_RESOLVE(member) \
    entries.member = reinterpret_cast<native2_##member##_t>(resolve("native2_" #member));
    NATIVE2_BINDING_ORDER(NATIVE2_RESOLVE)
#undef NATIVE2_RESOLVE
    bool complete = true;
#define NATIVE2_FOUND(member) complete = complete && entries.member != nullptr;
    NATIVE2_BINDING_ORDER(NATIVE2_FOUND)
#undef NATIVE2_FOUND
    return complete;
}

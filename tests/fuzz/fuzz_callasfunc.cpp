// Drives CallAsFunc of every method with random parameter arrays: random
// counts, type codes and values, null and broken texts, while the library's
// entry points answer with random results and random out texts (null, empty,
// invalid UTF-8). The add-in's sources are compiled in, with the in-process
// binding in place of the real one.
//
// Besides the sanitizers' own checks:
//   - every text handed to the library is a real zero-terminated text;
//   - every out pointer arrives with its preset;
//   - a call with a count other than the method's answers false and changes
//     no byte of any record;
//   - every text result lies in a buffer from the memory manager, sized
//     (length + 1) * 2 bytes, with its terminator at the length.
#include "component.h"
#include "inprocess_binding.h"
#include "method_table.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

FuzzedDataProvider* g_data = nullptr;
std::deque<std::string> g_libraryTexts;  // texts the fake library hands out

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void inText(const char* text) {
    check(text != nullptr);
    volatile size_t length = std::strlen(text);  // reads up to the terminator
    (void)length;
}

unsigned char answer() {
    return g_data->ConsumeIntegral<uint8_t>();
}

void outText(const char** out) {
    check(out != nullptr && *out == nullptr);
    switch (g_data->ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        break;  // left null
    case 1:
        g_libraryTexts.emplace_back();
        *out = g_libraryTexts.back().c_str();
        break;
    default:
        g_libraryTexts.push_back(g_data->ConsumeRandomLengthString(256));
        *out = g_libraryTexts.back().c_str();
        break;
    }
}

void outNumber(int32_t* out, int32_t preset) {
    check(out != nullptr && *out == preset);
    if (g_data->ConsumeBool()) {
        *out = g_data->ConsumeIntegral<int32_t>();
    }
}

}  // namespace

extern "C" {
static int32_t fuzz_GetLastError(const char** e) {
    outText(e);
    return g_data->ConsumeIntegral<int32_t>();
}
static unsigned char fuzz_GetParameters(const char** t) {
    outText(t);
    return answer();
}
static unsigned char fuzz_SetParameter(const char* n, const char* v) {
    inText(n);
    inText(v);
    return answer();
}
static unsigned char fuzz_Open(const char** id) {
    outText(id);
    return answer();
}
static unsigned char fuzz_Close(const char* id) {
    inText(id);
    return answer();
}
static unsigned char fuzz_DeviceTest(const char** a, const char** b) {
    outText(a);
    outText(b);
    return answer();
}
static unsigned char fuzz_GetAdditionalActions(const char** t) {
    outText(t);
    return answer();
}
static unsigned char fuzz_DoAdditionalAction(const char* a) {
    inText(a);
    return answer();
}
static unsigned char fuzz_GetDataKKT(const char* id, const char** t) {
    inText(id);
    outText(t);
    return answer();
}
static unsigned char fuzz_OperationFN(const char* id, int32_t, const char* p) {
    inText(id);
    inText(p);
    return answer();
}
static unsigned char fuzz_Shift(const char* id, const char* in, const char** out, int32_t* shift, int32_t* doc) {
    inText(id);
    inText(in);
    outText(out);
    outNumber(shift, 0);
    outNumber(doc, 0);
    return answer();
}
static unsigned char fuzz_ProcessCheck(const char* id, unsigned char, const char* package, int32_t* check_num,
                                       int32_t* shift_num, const char** sign, const char** url) {
    inText(id);
    inText(package);
    outNumber(check_num, 0);
    outNumber(shift_num, 0);
    outText(sign);
    outText(url);
    return answer();
}
static unsigned char fuzz_ProcessCorrectionCheck(const char* id, const char* package, int32_t* check_num,
                                                 int32_t* shift_num, const char** sign, const char** url) {
    inText(id);
    inText(package);
    outNumber(check_num, 0);
    outNumber(shift_num, 0);
    outText(sign);
    outText(url);
    return answer();
}
static unsigned char fuzz_TwoTexts(const char* id, const char* text) {
    inText(id);
    inText(text);
    return answer();
}
static unsigned char fuzz_CashInOutcome(const char* id, const char* in, int64_t) {
    inText(id);
    inText(in);
    return answer();
}
static unsigned char fuzz_GetCurrentStatus(const char* id, int32_t* check_num, int32_t* shift_num,
                                           int32_t* shift_state, const char** status) {
    inText(id);
    outNumber(check_num, 0);
    outNumber(shift_num, 0);
    outNumber(shift_state, 1);
    outText(status);
    return answer();
}
static unsigned char fuzz_ReportCurrentStatusOfSettlements(const char* id, const char* in, const char** out) {
    inText(id);
    inText(in);
    outText(out);
    return answer();
}
static unsigned char fuzz_OpenCashDrawer(const char* id) {
    inText(id);
    return answer();
}
static unsigned char fuzz_GetLineLength(const char* id, int32_t* width) {
    inText(id);
    outNumber(width, 32);
    return answer();
}
}

namespace {

const Native2Entries kEntries = {
    fuzz_GetLastError,    fuzz_GetParameters,         fuzz_SetParameter,   fuzz_Open,
    fuzz_Close,           fuzz_DeviceTest,            fuzz_GetAdditionalActions,
    fuzz_DoAdditionalAction, fuzz_GetDataKKT,         fuzz_OperationFN,    fuzz_Shift,
    fuzz_Shift,           fuzz_ProcessCheck,          fuzz_ProcessCorrectionCheck,
    fuzz_TwoTexts,        fuzz_CashInOutcome,         fuzz_GetCurrentStatus,
    fuzz_ReportCurrentStatusOfSettlements,            fuzz_OpenCashDrawer, fuzz_GetLineLength,
    fuzz_TwoTexts,
};

// The platform's memory manager: every buffer is remembered with its size
// and freed at the end of the run.
class Memory : public IMemManager {
public:
    ~Memory() {
        for (const auto& buffer : buffers) {
            std::free(buffer.first);
        }
    }
    bool ADDIN_API Allocate(void** memory, unsigned long bytes) override {
        if (refuse) {
            return false;
        }
        void* buffer = std::malloc(bytes == 0 ? 1 : bytes);
        check(buffer != nullptr);
        buffers[buffer] = bytes;
        *memory = buffer;
        return true;
    }

    bool refuse = false;
    std::map<void*, unsigned long> buffers;
};

std::vector<uint8_t> bytesOf(const tVariant* records, size_t count) {
    if (count == 0) {
        return {};
    }
    const uint8_t* start = reinterpret_cast<const uint8_t*>(records);
    return std::vector<uint8_t>(start, start + count * sizeof(tVariant));
}

// A text result: the buffer is the memory manager's, of the size that its
// length asks for, terminated at the length and nowhere before.
void checkTextResult(const tVariant& value, const Memory& memory) {
    const auto buffer = memory.buffers.find(value.pwstrVal);
    check(buffer != memory.buffers.end());
    check(buffer->second == (static_cast<unsigned long>(value.wstrLen) + 1) * 2);
    for (uint32_t i = 0; i < value.wstrLen; ++i) {
        check(value.pwstrVal[i] != 0);
    }
    check(value.pwstrVal[value.wstrLen] == 0);
}

// A record with random bytes and a type code; a text points at one of the
// run's platform texts, or is null.
void fillRecord(tVariant& record, std::deque<std::u16string>& texts) {
    const std::vector<uint8_t> raw = g_data->ConsumeBytes<uint8_t>(sizeof(tVariant));
    std::memset(&record, 0, sizeof record);
    if (!raw.empty()) {
        std::memcpy(&record, raw.data(), raw.size());
    }
    static const TYPEVAR kTypes[] = {VTYPE_EMPTY, VTYPE_I1,  VTYPE_I2,  VTYPE_I4,   VTYPE_INT,  VTYPE_I8,
                                     VTYPE_UI1,   VTYPE_UI2, VTYPE_UI4, VTYPE_UINT, VTYPE_UI8,  VTYPE_R4,
                                     VTYPE_R8,    VTYPE_BOOL, VTYPE_PWSTR};
    const size_t pick = g_data->ConsumeIntegralInRange<size_t>(0, sizeof kTypes / sizeof kTypes[0]);
    if (pick < sizeof kTypes / sizeof kTypes[0]) {
        record.vt = kTypes[pick];
    } else {
        record.vt = g_data->ConsumeIntegral<TYPEVAR>();
        if (record.vt == VTYPE_PWSTR) {
            record.vt = VTYPE_EMPTY;
        }
    }
    if (record.vt == VTYPE_PWSTR) {
        if (g_data->ConsumeBool()) {
            record.pwstrVal = nullptr;
        } else {
            // Any units: zeros, lone surrogates, pairs.
            const size_t length = g_data->ConsumeIntegralInRange<size_t>(0, 64);
            std::u16string text;
            for (size_t i = 0; i < length; ++i) {
                text.push_back(static_cast<char16_t>(g_data->ConsumeIntegral<uint16_t>()));
            }
            texts.push_back(text);
            record.pwstrVal = const_cast<ShortWchar*>(texts.back().c_str());
        }
        record.wstrLen = g_data->ConsumeIntegral<uint32_t>();  // not to be relied on
    }
}

void oneCall(CAddInrovan& component, Memory& memory, std::deque<std::u16string>& texts) {
    const long method = g_data->ConsumeIntegralInRange<long>(-2, kMethodCount + 1);
    const long expected = methodParamCount(method);
    long count = expected;
    if (g_data->ConsumeBool()) {
        count = g_data->ConsumeIntegralInRange<long>(-1, 9);
    }
    const bool noArray = g_data->ConsumeIntegralInRange<int>(0, 15) == 0;
    const size_t records = noArray || count <= 0 ? 0 : static_cast<size_t>(count);
    // Exactly the records that the count names: a write past them is caught.
    std::unique_ptr<tVariant[]> params(records > 0 ? new tVariant[records] : nullptr);
    for (size_t i = 0; i < records; ++i) {
        fillRecord(params[i], texts);
    }
    std::unique_ptr<tVariant> result(new tVariant);
    fillRecord(*result, texts);
    memory.refuse = g_data->ConsumeIntegralInRange<int>(0, 15) == 0;

    const std::vector<uint8_t> paramsBefore = bytesOf(params.get(), records);
    const std::vector<uint8_t> resultBefore = bytesOf(result.get(), 1);
    const bool answered = component.CallAsFunc(method, result.get(), params.get(), count);

    const bool outsideTable = method < 0 || method >= kMethodCount;
    const bool arrayMissing = noArray && count > 0;
    if (outsideTable || count != expected || arrayMissing) {
        check(!answered);
        check(bytesOf(params.get(), records) == paramsBefore);
        check(bytesOf(result.get(), 1) == resultBefore);
    }
    for (size_t i = 0; i < records; ++i) {
        const bool changed =
            std::memcmp(&params[i], paramsBefore.data() + i * sizeof(tVariant), sizeof(tVariant)) != 0;
        if (changed && params[i].vt == VTYPE_PWSTR) {
            checkTextResult(params[i], memory);
        }
    }
    if (bytesOf(result.get(), 1) != resultBefore && result->vt == VTYPE_PWSTR) {
        checkTextResult(*result, memory);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    g_data = &provider;
    g_libraryTexts.clear();
    std::deque<std::u16string> texts;  // the platform's texts of this run
    {
        Memory memory;
        inprocess::install(provider.ConsumeBool() ? &kEntries : nullptr);
        CAddInrovan component;
        component.Init(nullptr);
        component.setMemManager(provider.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : &memory);
        // GetDescription may find the library installed after Init.
        inprocess::install(provider.ConsumeBool() ? &kEntries : nullptr);
        const int calls = provider.ConsumeIntegralInRange<int>(1, 4);
        for (int i = 0; i < calls && provider.remaining_bytes() > 0; ++i) {
            oneCall(component, memory, texts);
        }
        component.Done();
    }
    g_data = nullptr;
    return 0;
}

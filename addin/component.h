// The component object that the platform creates through GetClassObject.
#pragma once

#include "component_base.h"
#include "native2.h"

#include <string>

// Implements the platform's component interface. Init stores the connection and loads the
// register-manager library. The ILanguageExtenderBase methods expose no properties and 23 methods,
// and CallAsFunc routes each method index to one of the driver operations below through a table of
// member pointers. Copying is deleted because the object owns a loaded library handle.
class CAddInrovan final : public IComponentBase {
public:
    CAddInrovan() = default;
    // Defaulted, so it releases nothing; the library handle is released only by Done.
    ~CAddInrovan();
    CAddInrovan(const CAddInrovan&) = delete;
    CAddInrovan& operator=(const CAddInrovan&) = delete;

#if defined(_WIN32)
    // DestroyObject passes 1, which deletes the object; a value with bit 0 clear only runs the
    // destructor and leaves the memory in place. Either way it returns this.
    void* ADDIN_DTOR_CALL deletingDestructor(unsigned int flags) override;
#endif

    // IInitDoneBase
    bool ADDIN_API Init(void* disp) override;
    // RegisterExtensionAs and GetMethodName hand this manager to platformText, so it has to be set
    // before they are called.
    bool ADDIN_API setMemManager(void* mem) override;
    long ADDIN_API GetInfo() override;
    // Frees the library handle and clears m_library, so libraryLoaded answers false until a later
    // init_library loads it again.
    void ADDIN_API Done() override;

    // ILanguageExtenderBase
    bool ADDIN_API RegisterExtensionAs(ShortWchar** wsExtensionName) override;
    long ADDIN_API GetNProps() override;
    long ADDIN_API FindProp(const ShortWchar* wsPropName) override;
    const ShortWchar* ADDIN_API GetPropName(long lPropNum, long lPropAlias) override;
    bool ADDIN_API GetPropVal(const long lPropNum, tVariant* pvarPropVal) override;
    bool ADDIN_API SetPropVal(const long lPropNum, tVariant* varPropVal) override;
    bool ADDIN_API IsPropReadable(const long lPropNum) override;
    bool ADDIN_API IsPropWritable(const long lPropNum) override;
    // Answers kMethodCount; the method indices 0 to 22 follow the order of the driver operations
    // declared below.
    long ADDIN_API GetNMethods() override;
    // Compares the English names first and then the Russian ones. Answers -1 for an unknown name.
    long ADDIN_API FindMethod(const ShortWchar* wsMethodName) override;
    const ShortWchar* ADDIN_API GetMethodName(const long lMethodNum, const long lMethodAlias) override;
    long ADDIN_API GetNParams(const long lMethodNum) override;
    bool ADDIN_API GetParamDefValue(const long lMethodNum, const long lParamNum, tVariant* pvarParamDefValue) override;
    bool ADDIN_API HasRetVal(const long lMethodNum) override;
    // Every method reports a return value, so the platform uses CallAsFunc, and this answers
    // false.
    bool ADDIN_API CallAsProc(const long lMethodNum, tVariant* paParams, const long lSizeArray) override;
    bool ADDIN_API CallAsFunc(const long lMethodNum, tVariant* pvarRetValue, tVariant* paParams,
                              const long lSizeArray) override;

    // LocaleBase
    void ADDIN_API SetLocale(const ShortWchar* loc) override;

    // The 23 driver operations, indices 0 to 22 of the method table.
    bool GetVersion(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool GetDescription(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool GetLastError(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool GetParameters(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool SetParameter(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool Open(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool Close(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool DeviceTest(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool GetAdditionalActions(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool DoAdditionalAction(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool GetDataKKT(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool OperationFN(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool OpenShift(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool CloseShift(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool ProcessCheck(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool ProcessCorrectionCheck(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool PrintTextDocument(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool CashInOutcome(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool GetCurrentStatus(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool ReportCurrentStatusOfSettlements(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool OpenCashDrawer(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool GetLineLength(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);
    bool PrintXReport(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);

    // Scans the first size entries with wcscmp and answers the first matching index, or -1. Both
    // the entries and name must be non-null.
    long findName(const wchar_t* const names[], const wchar_t* name, const uint32_t size) const;
    void init_library();
    // Does nothing until Init has stored a connection. Only the low 16 bits of wcode are posted;
    // for example, 0x10005 posts 5.
    void addError(uint32_t wcode, const wchar_t* source, const wchar_t* descr, long code);

    // True while the register-manager library is loaded and bound.
    bool libraryLoaded() const { return m_library != nullptr; }

private:
    // Set by Init and null until then; addError checks it before posting.
    IPlatformConnection* m_iConnect = nullptr;
    IMemManager* m_iMemory = nullptr;
    // Owned by this object. It is replaced by a repeated init_library, which releases the old
    // handle only after the new load, and is released by Done.
    void* m_library = nullptr;  // dlopen handle or HMODULE
    // Filled by bindNative2; it is meaningful only while m_library is non-null.
    Native2Entries m_native2{};
};

// The platform's abstract interfaces that a Native API component implements,
// and the two service objects that the platform hands to it.
//
// The operation tables must match what the platform's own compiler makes:
// on Linux (g++) a virtual destructor takes two entries; on Windows the
// platform's compiler gives it one entry (a deleting destructor taking flags),
// which MinGW g++ would not reproduce from a C++ destructor. So on Windows each
// interface starts with one explicit operation standing for that entry.
#pragma once

#include "platform_types.h"

#if defined(_WIN32)
#define ADDIN_DESTRUCTOR_ENTRY(Interface) \
    virtual void* ADDIN_DTOR_CALL deletingDestructor(unsigned int flags) = 0;
#else
#define ADDIN_DESTRUCTOR_ENTRY(Interface) \
    virtual ~Interface() {}
#endif

class IInitDoneBase {
public:
    ADDIN_DESTRUCTOR_ENTRY(IInitDoneBase)
    virtual bool ADDIN_API Init(void* disp) = 0;
    virtual bool ADDIN_API setMemManager(void* mem) = 0;
    virtual long ADDIN_API GetInfo() = 0;
    virtual void ADDIN_API Done() = 0;
};

class ILanguageExtenderBase {
public:
    ADDIN_DESTRUCTOR_ENTRY(ILanguageExtenderBase)
    virtual bool ADDIN_API RegisterExtensionAs(ShortWchar** wsExtensionName) = 0;
    virtual long ADDIN_API GetNProps() = 0;
    virtual long ADDIN_API FindProp(const ShortWchar* wsPropName) = 0;
    virtual const ShortWchar* ADDIN_API GetPropName(long lPropNum, long lPropAlias) = 0;
    virtual bool ADDIN_API GetPropVal(const long lPropNum, tVariant* pvarPropVal) = 0;
    virtual bool ADDIN_API SetPropVal(const long lPropNum, tVariant* varPropVal) = 0;
    virtual bool ADDIN_API IsPropReadable(const long lPropNum) = 0;
    virtual bool ADDIN_API IsPropWritable(const long lPropNum) = 0;
    virtual long ADDIN_API GetNMethods() = 0;
    virtual long ADDIN_API FindMethod(const ShortWchar* wsMethodName) = 0;
    virtual const ShortWchar* ADDIN_API GetMethodName(const long lMethodNum, const long lMethodAlias) = 0;
    virtual long ADDIN_API GetNParams(const long lMethodNum) = 0;
    virtual bool ADDIN_API GetParamDefValue(const long lMethodNum, const long lParamNum, tVariant* pvarParamDefValue) = 0;
    virtual bool ADDIN_API HasRetVal(const long lMethodNum) = 0;
    virtual bool ADDIN_API CallAsProc(const long lMethodNum, tVariant* paParams, const long lSizeArray) = 0;
    virtual bool ADDIN_API CallAsFunc(const long lMethodNum, tVariant* pvarRetValue, tVariant* paParams,
                                      const long lSizeArray) = 0;
};

class LocaleBase {
public:
    ADDIN_DESTRUCTOR_ENTRY(LocaleBase)
    virtual void ADDIN_API SetLocale(const ShortWchar* loc) = 0;
};

// Adds no entry of its own: on Linux its destructor overrides the bases' ones.
class IComponentBase : public IInitDoneBase, public ILanguageExtenderBase, public LocaleBase {
public:
#if !defined(_WIN32)
    virtual ~IComponentBase() {}
#endif
};

// The platform's memory manager; only Allocate is used.
class IMemManager {
public:
    ADDIN_DESTRUCTOR_ENTRY(IMemManager)
    virtual bool ADDIN_API Allocate(void** pMemory, unsigned long ulCountByte) = 0;
};

// The platform's connection object; only PostError is used.
class IPlatformConnection {
public:
    ADDIN_DESTRUCTOR_ENTRY(IPlatformConnection)
    virtual bool ADDIN_API PostError(unsigned short wcode, const ShortWchar* source, const ShortWchar* descr,
                                     long scode) = 0;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(long) == 4, "platform long");
#elif defined(__x86_64__) && !defined(_WIN32)
static_assert(sizeof(long) == 8, "platform long");
#endif

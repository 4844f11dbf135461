// A model of the 1C:Enterprise platform for the add-in's tests.
//
// It knows only the binary interface: it loads the add-in's shared library,
// calls its exports, reaches the component's operations through operation
// table entry numbers, lays out value records at the platform's byte offsets
// and hands the add-in a memory manager and a connection object laid out as
// the platform's own. It deliberately includes nothing of the add-in's sdk/,
// so that a wrong declaration there fails a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace model {

// Platform's `long`: 64 bits on Linux x86-64, 32 bits elsewhere.
typedef long PLong;

// Type codes of a value record.
enum : uint16_t {
    kEmpty = 0,
    kNull = 1,
    kI2 = 2,
    kI4 = 3,
    kR4 = 4,
    kR8 = 5,
    kDate = 6,
    kError = 10,
    kBool = 11,
    kI1 = 13,
    kUI1 = 14,
    kUI2 = 15,
    kUI4 = 16,
    kI8 = 17,
    kUI8 = 18,
    kInt = 19,
    kUInt = 20,
    kText = 22,
};

// Byte layout of the value record on this build.
struct VariantLayout {
    size_t size;          // distance between consecutive parameters
    size_t lengthOffset;  // text length (unsigned 32-bit)
    size_t typeOffset;    // type code (unsigned 16-bit)
};
VariantLayout variantLayout();

// A contiguous array of value records, zero-filled, laid out as the platform
// passes them. Texts set here are owned by the array. The records and each
// text are heap blocks of exactly their size, so that the sanitizer catches
// an access past them. Copies share the same records.
class Variants {
public:
    explicit Variants(size_t count);
    void* data();          // the array as the add-in receives it; null if count is 0
    void* at(size_t i);    // record i
    size_t count() const;

    void setEmpty(size_t i);
    void setInt(size_t i, int32_t v);
    void setDouble(size_t i, double v);
    void setBoolByte(size_t i, uint8_t b);  // boolean: first byte of the value area
    // Any value: its bytes at the start of the value area, and the type code.
    void setValue(size_t i, uint16_t code, const void* value, size_t size);
    template <typename T>
    void setNumber(size_t i, uint16_t code, T value) {
        setValue(i, code, &value, sizeof value);
    }
    void setBool(size_t i, bool b) { setBoolByte(i, b ? 1 : 0); }
    // Text with its length in characters (the add-in must not rely on it).
    void setText(size_t i, const std::u16string& text);
    void setText(size_t i, const std::u16string& text, uint32_t declaredLength);
    void setNullText(size_t i);             // type 22 with a null pointer
    void setType(size_t i, uint16_t code);  // type code only
    void fill(size_t i, uint8_t byte);      // every byte of record i

    uint16_t type(size_t i) const;
    int32_t intValue(size_t i) const;
    uint32_t uintValue(size_t i) const;
    double doubleValue(size_t i) const;
    const uint8_t* valueBytes(size_t i) const;   // start of the value area
    const char16_t* textPointer(size_t i) const;
    uint32_t textLength(size_t i) const;
    std::u16string text(size_t i) const;         // up to the first zero unit
    std::vector<uint8_t> bytes(size_t i) const;  // the whole record

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// The platform's memory manager (only Allocate matters to the add-in).
// Records every request; can be told to refuse. Each buffer it hands out has
// exactly the bytes asked for, filled with 0xCD, and lives until the manager
// is destroyed.
class MemoryManager {
public:
    MemoryManager();
    ~MemoryManager();
    void* object();                         // what setMemManager receives
    void refuse(bool yes);                  // Allocate answers false
    const std::vector<unsigned long>& requests() const;  // byte counts asked
    size_t liveBuffers() const;             // buffers handed out
    const void* buffer(size_t i) const;     // the i-th buffer handed out
    size_t unexpectedCalls() const;         // destructor or other operations
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The platform's connection object; records every PostError.
class Connection {
public:
    struct Posted {
        unsigned short code;
        std::u16string source;
        std::u16string description;
        PLong status;
    };
    Connection();
    ~Connection();
    void* object();                         // what Init receives
    const std::vector<Posted>& posted() const;
    size_t unexpectedCalls() const;         // destructor or other operations
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The add-in's shared library, loaded as the platform loads it. Calling an
// export that the library lacks throws std::logic_error.
class AddinLibrary {
public:
    explicit AddinLibrary(const std::string& path);
    ~AddinLibrary();
    bool loaded() const;
    bool hasExport(const char* name) const;
    const char16_t* GetClassNames();
    PLong GetClassObject(const char16_t* name, void** object);
    PLong DestroyObject(void** object);
    int SetPlatformCapabilities(int capability);  // Linux builds only
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A component object, driven through its three operation tables by entry
// number (IInitDoneBase at the object's start, ILanguageExtenderBase one
// table pointer further, LocaleBase two), with the platform's conventions.
class Component {
public:
    explicit Component(void* object);
    void* object() const;

    bool Init(void* connection);
    bool setMemManager(void* memory);
    PLong GetInfo();
    void Done();

    bool RegisterExtensionAs(char16_t** name);
    PLong GetNProps();
    PLong FindProp(const char16_t* name);
    const char16_t* GetPropName(PLong prop, PLong alias);
    bool GetPropVal(PLong prop, void* value);
    bool SetPropVal(PLong prop, void* value);
    bool IsPropReadable(PLong prop);
    bool IsPropWritable(PLong prop);
    PLong GetNMethods();
    PLong FindMethod(const char16_t* name);
    const char16_t* GetMethodName(PLong method, PLong alias);
    PLong GetNParams(PLong method);
    bool GetParamDefValue(PLong method, PLong param, void* value);
    bool HasRetVal(PLong method);
    bool CallAsProc(PLong method, void* params, PLong count);
    bool CallAsFunc(PLong method, void* result, void* params, PLong count);

    void SetLocale(const char16_t* locale);

private:
    void* object_;
};

// Path of the add-in under test: $KKT_ADDIN, else the path the build gave.
// In the Windows builds a Unix path becomes its "Z:\..." form.
std::string addinPath();

}  // namespace model

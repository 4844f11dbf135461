// Records exchanged with the register-manager library's talvimar_ functions.
//
// The layouts are those of the library's 32-bit interface (little-endian,
// 4-byte pointers). They are proven below at compile time in every 32-bit
// build; a 64-bit build, where the pointers are 8 bytes wide, compiles the
// same declarations with its own layout, and only the parts without
// pointers are checked there.
//
// The utility owns the storage of every record; texts that the library puts
// behind the pointers of TECR_COMMONINFO belong to the library.
#pragma once

#include <cstddef>
#include <cstdint>

// The register's date and time, the year in full.
struct TECR_DATETIME {
    uint16_t Second;
    uint16_t Minute;
    uint16_t Hour;
    uint16_t Day;
    uint16_t Month;
    uint16_t Year;
};

// A reference to a dynamic array of 16-bit values held by the library.
typedef uint16_t* ArrayOfWord;

// The register's general information, filled by talvimar_getcommon_info
// and released by talvimar_free_commoninfo. A null text pointer reads as an
// empty text; an inline array holds its text up to its first zero byte, or
// fills the whole array.
struct TECR_COMMONINFO {
    TECR_DATETIME DeviceDateTime;
    TECR_DATETIME FirmwareDateTime;
    const char* Model;
    const char* FirmwareVersion;
    const char* ProtocolVersion;
    const char* FirmwareChecksum;
    ArrayOfWord WordArray;
    uint8_t Reserved44[4];
    uint64_t MaxPositionSum;  // kopecks
    uint64_t MaxCheckSum;     // kopecks
    uint32_t MaxPositions;
    uint8_t Reserved68[4];
    char FNNumber[17];
    uint8_t Reserved89[18];
    char SerialNumber[21];
    uint8_t Reserved128[24];
};

// The register's status, filled by talvimar_getstatus: the whole 192-byte
// area that the utility provides. Sums are kopecks, counts are documents.
struct TECR_STATUS {
    TECR_DATETIME DeviceDateTime;
    TECR_DATETIME ShiftOpenDateTime;
    TECR_DATETIME LastFNDocumentDateTime;
    uint8_t Reserved36[12];
    uint64_t IncomeSum;
    uint64_t IncomeReturnSum;
    uint64_t ExpenseSum;
    uint64_t ExpenseReturnSum;
    uint64_t CorrectionIncomeSum;
    uint64_t CorrectionExpenseSum;
    uint64_t CashInSum;
    uint64_t CashOutSum;
    uint8_t Reserved112[16];
    uint32_t IncomeCount;
    uint32_t IncomeReturnCount;
    uint32_t ExpenseCount;
    uint32_t ExpenseReturnCount;
    uint32_t CorrectionIncomeCount;
    uint32_t CorrectionExpenseCount;
    uint32_t CashInCount;
    uint32_t CashOutCount;
    uint32_t CheckNumber;
    uint32_t CheckPositions;
    uint32_t ShiftNumber;
    uint32_t LastFNDocumentNumber;
    uint32_t UnsentDocuments;
    uint8_t Reserved180[4];
    uint8_t ShiftOpen;  // 0 closed, any other value open
    uint8_t CheckOpen;  // 0 none, any other value open
    uint8_t FNStatus;
    uint8_t Reserved187[5];
};

// Sizes of the buffers that a TECR_CONNECTION points to.
constexpr size_t kReservedBufferSize = 255;
constexpr size_t kCredentialBufferSize = 99;  // at most 98 bytes of text
constexpr size_t kMessageBufferSize = 5121;
// How much of the message buffer the library may write: one byte less than
// the buffer, whose last byte therefore always stays zero.
constexpr int32_t kMessageBufferLimit = 5120;
constexpr size_t kAddressSize = 46;  // at most 45 bytes of text

// The connection parameters, passed first to every library call that
// addresses the register.
struct TECR_CONNECTION {
    char* ReservedBuffer;        // zero-filled, never written by the utility
    char* DevicePasswordBuffer;  // UTF-8, zero-terminated
    char* LoginBuffer;           // UTF-8, zero-terminated
    char* PasswordBuffer;        // UTF-8, zero-terminated
    char* MessageBuffer;         // shared with the library in both directions
    int32_t MessageBufferSize;
    int32_t Timeout;             // milliseconds
    uint16_t Port;
    char Address[kAddressSize];  // UTF-8, zero-terminated
};

// The extension records that travel at the start of the connection's
// MessageBuffer, each beginning with its kind tag. Texts are zero-terminated
// UTF-8; a field's last byte is always 0.
constexpr uint32_t kAgentDataTag = 0x3CC60D49u;
constexpr uint32_t kSubjectDataTag = 0x50565717u;

// The agent data of a sales check, copied into MessageBuffer before the check
// is opened. A field that the agent type does not fill stays all zero.
struct TECR_AGENTDATA {
    uint32_t Tag;                  // kAgentDataTag
    uint8_t AgentType;             // 1 to 7
    char AgentOperation[49];
    char AgentPhones[96];
    char TransferOperatorName[129];
    char TransferOperatorINN[13];
    char TransferOperatorAddress[513];
    char TransferOperatorPhones[96];
    char AcceptanceOperatorPhones[96];
    char SupplierPhones[96];
    char SupplierINN[13];
    uint8_t Reserved1106[2];
};

// The subject of settlement of a position, copied into MessageBuffer before
// the position is added.
struct TECR_SUBJECTDATA {
    uint32_t Tag;      // kSubjectDataTag
    uint8_t Subject;   // 1 to 19
    uint8_t Reserved5[3];
};

// One position of a check.
struct TECR_GOODS {
    int32_t Reserved0;
    int32_t Quantity;  // ten-thousandths
    int32_t Reserved8;
    int32_t Price;     // kopecks
    int32_t Discount;  // whole percent (discount type 0) or kopecks (type 1)
    uint8_t VatRate;        // 1 to 6
    uint8_t DiscountType;   // 0 percent, 1 sum
    uint8_t PaymentMethod;  // 1 to 7
    char ProductCode[98];   // at most 97 bytes of text
    char Name[259];
};

// The library's answer to an added position; only two fields are read.
struct TECR_GOODSRESULT {
    uint8_t Reserved0[16];
    int64_t PositionSum;    // kopecks
    uint8_t Reserved24[16];
    int32_t PositionCount;  // positions of the check so far
    uint8_t Reserved44[4];
};

// Parts without pointers: the same in every build.
static_assert(sizeof(TECR_DATETIME) == 12, "TECR_DATETIME size");
static_assert(offsetof(TECR_DATETIME, Second) == 0, "TECR_DATETIME.Second");
static_assert(offsetof(TECR_DATETIME, Minute) == 2, "TECR_DATETIME.Minute");
static_assert(offsetof(TECR_DATETIME, Hour) == 4, "TECR_DATETIME.Hour");
static_assert(offsetof(TECR_DATETIME, Day) == 6, "TECR_DATETIME.Day");
static_assert(offsetof(TECR_DATETIME, Month) == 8, "TECR_DATETIME.Month");
static_assert(offsetof(TECR_DATETIME, Year) == 10, "TECR_DATETIME.Year");

static_assert(sizeof(TECR_STATUS) == 192, "TECR_STATUS size");
static_assert(offsetof(TECR_STATUS, DeviceDateTime) == 0, "TECR_STATUS.DeviceDateTime");
static_assert(offsetof(TECR_STATUS, ShiftOpenDateTime) == 12, "TECR_STATUS.ShiftOpenDateTime");
static_assert(offsetof(TECR_STATUS, LastFNDocumentDateTime) == 24, "TECR_STATUS.LastFNDocumentDateTime");
static_assert(offsetof(TECR_STATUS, Reserved36) == 36, "TECR_STATUS reserved at 36");
static_assert(offsetof(TECR_STATUS, IncomeSum) == 48, "TECR_STATUS.IncomeSum");
static_assert(offsetof(TECR_STATUS, IncomeReturnSum) == 56, "TECR_STATUS.IncomeReturnSum");
static_assert(offsetof(TECR_STATUS, ExpenseSum) == 64, "TECR_STATUS.ExpenseSum");
static_assert(offsetof(TECR_STATUS, ExpenseReturnSum) == 72, "TECR_STATUS.ExpenseReturnSum");
static_assert(offsetof(TECR_STATUS, CorrectionIncomeSum) == 80, "TECR_STATUS.CorrectionIncomeSum");
static_assert(offsetof(TECR_STATUS, CorrectionExpenseSum) == 88, "TECR_STATUS.CorrectionExpenseSum");
static_assert(offsetof(TECR_STATUS, CashInSum) == 96, "TECR_STATUS.CashInSum");
static_assert(offsetof(TECR_STATUS, CashOutSum) == 104, "TECR_STATUS.CashOutSum");
static_assert(offsetof(TECR_STATUS, Reserved112) == 112, "TECR_STATUS reserved at 112");
static_assert(offsetof(TECR_STATUS, IncomeCount) == 128, "TECR_STATUS.IncomeCount");
static_assert(offsetof(TECR_STATUS, IncomeReturnCount) == 132, "TECR_STATUS.IncomeReturnCount");
static_assert(offsetof(TECR_STATUS, ExpenseCount) == 136, "TECR_STATUS.ExpenseCount");
static_assert(offsetof(TECR_STATUS, ExpenseReturnCount) == 140, "TECR_STATUS.ExpenseReturnCount");
static_assert(offsetof(TECR_STATUS, CorrectionIncomeCount) == 144, "TECR_STATUS.CorrectionIncomeCount");
static_assert(offsetof(TECR_STATUS, CorrectionExpenseCount) == 148, "TECR_STATUS.CorrectionExpenseCount");
static_assert(offsetof(TECR_STATUS, CashInCount) == 152, "TECR_STATUS.CashInCount");
static_assert(offsetof(TECR_STATUS, CashOutCount) == 156, "TECR_STATUS.CashOutCount");
static_assert(offsetof(TECR_STATUS, CheckNumber) == 160, "TECR_STATUS.CheckNumber");
static_assert(offsetof(TECR_STATUS, CheckPositions) == 164, "TECR_STATUS.CheckPositions");
static_assert(offsetof(TECR_STATUS, ShiftNumber) == 168, "TECR_STATUS.ShiftNumber");
static_assert(offsetof(TECR_STATUS, LastFNDocumentNumber) == 172, "TECR_STATUS.LastFNDocumentNumber");
static_assert(offsetof(TECR_STATUS, UnsentDocuments) == 176, "TECR_STATUS.UnsentDocuments");
static_assert(offsetof(TECR_STATUS, Reserved180) == 180, "TECR_STATUS reserved at 180");
static_assert(offsetof(TECR_STATUS, ShiftOpen) == 184, "TECR_STATUS.ShiftOpen");
static_assert(offsetof(TECR_STATUS, CheckOpen) == 185, "TECR_STATUS.CheckOpen");
static_assert(offsetof(TECR_STATUS, FNStatus) == 186, "TECR_STATUS.FNStatus");
static_assert(offsetof(TECR_STATUS, Reserved187) == 187, "TECR_STATUS reserved at 187");

static_assert(offsetof(TECR_COMMONINFO, DeviceDateTime) == 0, "TECR_COMMONINFO.DeviceDateTime");
static_assert(offsetof(TECR_COMMONINFO, FirmwareDateTime) == 12, "TECR_COMMONINFO.FirmwareDateTime");
static_assert(offsetof(TECR_COMMONINFO, MaxCheckSum) - offsetof(TECR_COMMONINFO, MaxPositionSum) == 8,
              "TECR_COMMONINFO sums adjacent");
static_assert(offsetof(TECR_COMMONINFO, SerialNumber) - offsetof(TECR_COMMONINFO, FNNumber) == 35,
              "TECR_COMMONINFO inline texts 35 bytes apart");
static_assert(sizeof(TECR_COMMONINFO::FNNumber) == 17, "TECR_COMMONINFO.FNNumber size");
static_assert(sizeof(TECR_COMMONINFO::SerialNumber) == 21, "TECR_COMMONINFO.SerialNumber size");

static_assert(offsetof(TECR_CONNECTION, Port) == offsetof(TECR_CONNECTION, Timeout) + 4,
              "TECR_CONNECTION.Port follows Timeout");
static_assert(offsetof(TECR_CONNECTION, Address) == offsetof(TECR_CONNECTION, Port) + 2,
              "TECR_CONNECTION.Address follows Port");
static_assert(sizeof(TECR_CONNECTION::Address) == 46, "TECR_CONNECTION.Address size");

static_assert(sizeof(TECR_AGENTDATA) == 1108, "TECR_AGENTDATA size");
static_assert(offsetof(TECR_AGENTDATA, Tag) == 0, "TECR_AGENTDATA.Tag");
static_assert(offsetof(TECR_AGENTDATA, AgentType) == 4, "TECR_AGENTDATA.AgentType");
static_assert(offsetof(TECR_AGENTDATA, AgentOperation) == 5, "TECR_AGENTDATA.AgentOperation");
static_assert(offsetof(TECR_AGENTDATA, AgentPhones) == 54, "TECR_AGENTDATA.AgentPhones");
static_assert(offsetof(TECR_AGENTDATA, TransferOperatorName) == 150, "TECR_AGENTDATA.TransferOperatorName");
static_assert(offsetof(TECR_AGENTDATA, TransferOperatorINN) == 279, "TECR_AGENTDATA.TransferOperatorINN");
static_assert(offsetof(TECR_AGENTDATA, TransferOperatorAddress) == 292, "TECR_AGENTDATA.TransferOperatorAddress");
static_assert(offsetof(TECR_AGENTDATA, TransferOperatorPhones) == 805, "TECR_AGENTDATA.TransferOperatorPhones");
static_assert(offsetof(TECR_AGENTDATA, AcceptanceOperatorPhones) == 901, "TECR_AGENTDATA.AcceptanceOperatorPhones");
static_assert(offsetof(TECR_AGENTDATA, SupplierPhones) == 997, "TECR_AGENTDATA.SupplierPhones");
static_assert(offsetof(TECR_AGENTDATA, SupplierINN) == 1093, "TECR_AGENTDATA.SupplierINN");
static_assert(offsetof(TECR_AGENTDATA, Reserved1106) == 1106, "TECR_AGENTDATA reserved at 1106");

static_assert(sizeof(TECR_SUBJECTDATA) == 8, "TECR_SUBJECTDATA size");
static_assert(offsetof(TECR_SUBJECTDATA, Tag) == 0, "TECR_SUBJECTDATA.Tag");
static_assert(offsetof(TECR_SUBJECTDATA, Subject) == 4, "TECR_SUBJECTDATA.Subject");
static_assert(offsetof(TECR_SUBJECTDATA, Reserved5) == 5, "TECR_SUBJECTDATA reserved at 5");

static_assert(sizeof(TECR_GOODS) == 380, "TECR_GOODS size");
static_assert(offsetof(TECR_GOODS, Reserved0) == 0, "TECR_GOODS zero word at 0");
static_assert(offsetof(TECR_GOODS, Quantity) == 4, "TECR_GOODS.Quantity");
static_assert(offsetof(TECR_GOODS, Reserved8) == 8, "TECR_GOODS zero word at 8");
static_assert(offsetof(TECR_GOODS, Price) == 12, "TECR_GOODS.Price");
static_assert(offsetof(TECR_GOODS, Discount) == 16, "TECR_GOODS.Discount");
static_assert(offsetof(TECR_GOODS, VatRate) == 20, "TECR_GOODS.VatRate");
static_assert(offsetof(TECR_GOODS, DiscountType) == 21, "TECR_GOODS.DiscountType");
static_assert(offsetof(TECR_GOODS, PaymentMethod) == 22, "TECR_GOODS.PaymentMethod");
static_assert(offsetof(TECR_GOODS, ProductCode) == 23, "TECR_GOODS.ProductCode");
static_assert(offsetof(TECR_GOODS, Name) == 121, "TECR_GOODS.Name");

static_assert(sizeof(TECR_GOODSRESULT) == 48, "TECR_GOODSRESULT size");
static_assert(offsetof(TECR_GOODSRESULT, PositionSum) == 16, "TECR_GOODSRESULT.PositionSum");
static_assert(offsetof(TECR_GOODSRESULT, PositionCount) == 40, "TECR_GOODSRESULT.PositionCount");

// The library's 32-bit interface, exactly.
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(void*) == 4, "32-bit pointers");

static_assert(sizeof(TECR_COMMONINFO) == 152, "TECR_COMMONINFO size");
static_assert(offsetof(TECR_COMMONINFO, Model) == 24, "TECR_COMMONINFO.Model");
static_assert(offsetof(TECR_COMMONINFO, FirmwareVersion) == 28, "TECR_COMMONINFO.FirmwareVersion");
static_assert(offsetof(TECR_COMMONINFO, ProtocolVersion) == 32, "TECR_COMMONINFO.ProtocolVersion");
static_assert(offsetof(TECR_COMMONINFO, FirmwareChecksum) == 36, "TECR_COMMONINFO.FirmwareChecksum");
static_assert(offsetof(TECR_COMMONINFO, WordArray) == 40, "TECR_COMMONINFO.WordArray");
static_assert(offsetof(TECR_COMMONINFO, Reserved44) == 44, "TECR_COMMONINFO reserved at 44");
static_assert(offsetof(TECR_COMMONINFO, MaxPositionSum) == 48, "TECR_COMMONINFO.MaxPositionSum");
static_assert(offsetof(TECR_COMMONINFO, MaxCheckSum) == 56, "TECR_COMMONINFO.MaxCheckSum");
static_assert(offsetof(TECR_COMMONINFO, MaxPositions) == 64, "TECR_COMMONINFO.MaxPositions");
static_assert(offsetof(TECR_COMMONINFO, Reserved68) == 68, "TECR_COMMONINFO reserved at 68");
static_assert(offsetof(TECR_COMMONINFO, FNNumber) == 72, "TECR_COMMONINFO.FNNumber");
static_assert(offsetof(TECR_COMMONINFO, Reserved89) == 89, "TECR_COMMONINFO reserved at 89");
static_assert(offsetof(TECR_COMMONINFO, SerialNumber) == 107, "TECR_COMMONINFO.SerialNumber");
static_assert(offsetof(TECR_COMMONINFO, Reserved128) == 128, "TECR_COMMONINFO reserved at 128");

static_assert(sizeof(TECR_CONNECTION) == 76, "TECR_CONNECTION size");
static_assert(offsetof(TECR_CONNECTION, ReservedBuffer) == 0, "TECR_CONNECTION.ReservedBuffer");
static_assert(offsetof(TECR_CONNECTION, DevicePasswordBuffer) == 4, "TECR_CONNECTION.DevicePasswordBuffer");
static_assert(offsetof(TECR_CONNECTION, LoginBuffer) == 8, "TECR_CONNECTION.LoginBuffer");
static_assert(offsetof(TECR_CONNECTION, PasswordBuffer) == 12, "TECR_CONNECTION.PasswordBuffer");
static_assert(offsetof(TECR_CONNECTION, MessageBuffer) == 16, "TECR_CONNECTION.MessageBuffer");
static_assert(offsetof(TECR_CONNECTION, MessageBufferSize) == 20, "TECR_CONNECTION.MessageBufferSize");
static_assert(offsetof(TECR_CONNECTION, Timeout) == 24, "TECR_CONNECTION.Timeout");
static_assert(offsetof(TECR_CONNECTION, Port) == 28, "TECR_CONNECTION.Port");
static_assert(offsetof(TECR_CONNECTION, Address) == 30, "TECR_CONNECTION.Address");
#endif

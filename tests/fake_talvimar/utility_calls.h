// How the fake records the register utility's talvimar_ calls, for the fake
// and for the tests that read its records.
//
// A function that takes the connection record records it first as
// kConnectionArgs entries (see ConnectionArg), then its own arguments in
// order (the function's own argument k is record entry kConnectionArgs + k -
// 1, counting the connection as argument 0). With a null connection every
// one of its entries reads "NULL".
//
// Outputs: for these functions output 0 is the message buffer: the scripted
// bytes (at most kMessageHeadBytes, given with their terminating zero when
// the text needs one) are copied to the start of MessageBuffer. The
// function's own out arguments follow as outputs 1, 2, ... The two functions
// without a connection (talvimar_set_logfile, talvimar_set_value) have no
// outputs.
//
// Records and areas are recorded as their bytes at the time of the call;
// the sizes are those of the library's interface (the general-information
// record holds pointers: its size is that of the build's pointer width).
//
// The fake declares the functions and the records' layouts on its own, from
// the library's interface, not from the utility's headers: a declaration of
// the utility that drifts from the interface then fails a test.
#pragma once

#include <cstddef>

namespace fake_utility {

enum ConnectionArg {
    kConnReservedBuffer = 0,    // all 255 bytes
    kConnDevicePassword = 1,    // text up to its zero, within 99 bytes
    kConnLogin = 2,             // likewise
    kConnPassword = 3,          // likewise
    kConnMessageBufferSize = 4, // decimal
    kConnTimeout = 5,           // decimal
    kConnPort = 6,              // decimal
    kConnAddress = 7,           // text up to its zero, within 46 bytes
    kConnMessageHead = 8,       // the first kMessageHeadBytes bytes
    kConnectionArgs = 9
};

constexpr size_t kMessageHeadBytes = 1200;
constexpr size_t kGoodsBytes = 380;
constexpr size_t kGoodsResultBytes = 48;
// The output areas that the library fills and the utility never reads.
constexpr size_t kSettlementsAreaBytes = 44;
constexpr size_t kCheckAreaBytes = 296;

}  // namespace fake_utility

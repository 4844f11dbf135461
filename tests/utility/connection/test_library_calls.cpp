// Every talvimar_ function as the utility declares and imports it reaches
// the library under its own name with its arguments in order.
#include "connection_fixture.h"
#include "talvimar_api.h"
#include "utility_calls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace fake_utility;

class LibraryCallsTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        OpenForm();
        // Reset after the form opens, so any calls made while opening cannot shift the call
        // indexes that the test checks.
        fake_.Reset();
    }
    // Argument k of call i, counting the connection as argument 0.
    std::string Own(int call, int k) { return fake_.Arg(call, kConnectionArgs + k - 1); }
};

// Each talvimar_ function is called exactly once in a fixed order, so call index i below is the
// i-th call in this body: 0 for set_logfile through 20 for closecheck.
TEST_F(LibraryCallsTest, AllTwentyOneFunctionsWithTheirArguments) {
    TECR_CONNECTION* conn = &Form().FConnection;
    // Passed by address to getdatetime, setdatetime and opencheck; the recorded arguments of
    // setdatetime and opencheck must equal its raw bytes.
    TECR_DATETIME clock{1, 2, 3, 4, 5, 2026};
    uint32_t shift = 11;
    int32_t session = 12;
    uint8_t settlements[kSettlementsAreaSize] = {};
    uint8_t area[kCheckAreaSize] = {};
    // Marker byte that the final check looks for in closecheck's last argument, showing the area's
    // contents reach the library and not only its size.
    area[12] = 0x5A;
    // Aligned so the reinterpret_cast to TECR_GOODS* yields a suitably aligned pointer; goods[0]
    // makes the byte comparison at the addgoods check non-trivial.
    alignas(8) unsigned char goods[kGoodsBytes] = {};
    goods[0] = 0x47;
    alignas(8) unsigned char goods_result[kGoodsResultBytes] = {};

    talvimar_set_logfile("kesta.log");
    talvimar_set_value("CustomerInfo", u8"Иванов");
    talvimar_getcommon_info(conn, &Form().FCommonInfo);
    talvimar_free_commoninfo(&Form().FCommonInfo);
    talvimar_getstatus(conn, &Form().FStatus);
    talvimar_getdatetime(conn, &clock);
    talvimar_setdatetime(conn, &clock);
    talvimar_bringmoney(conn, 150);
    // The most negative int32 written without a literal that overflows int; it must arrive as
    // "-2147483648".
    talvimar_withdrawmoney(conn, -2147483647 - 1);
    talvimar_openshift(conn, &shift);
    talvimar_closeshift(conn, &shift);
    talvimar_opensession(conn, &session);
    talvimar_closesession(conn, &session);
    talvimar_openbox(conn, 21);
    talvimar_repeatprint(conn, 22);
    talvimar_resetcheck(conn, 23);
    talvimar_print_report(conn, 1);
    talvimar_status_of_settlements(conn, settlements);
    talvimar_opencheck(conn, 24, 200, 5, 1, "basis", &clock, "order-7", area);
    talvimar_addgoods(conn, 25, reinterpret_cast<TECR_GOODS*>(goods), reinterpret_cast<TECR_GOODSRESULT*>(goods_result));
    // The two 64-bit amounts exceed 32 bits, so the texts "3000000000000" and "-5000000000000"
    // show no truncation on the way.
    talvimar_closecheck(conn, 26, "a@b.c", 1, -2, 3000000000000LL, 4, -5000000000000LL, "extra", area);

    // An assertion, so a missing or extra call stops the test before the index-based checks read
    // the wrong calls.
    ASSERT_EQ(fake_.CallNames(),
              (std::vector<std::string>{
                  "talvimar_set_logfile", "talvimar_set_value", "talvimar_getcommon_info",
                  "talvimar_free_commoninfo", "talvimar_getstatus", "talvimar_getdatetime", "talvimar_setdatetime",
                  "talvimar_bringmoney", "talvimar_withdrawmoney", "talvimar_openshift", "talvimar_closeshift",
                  "talvimar_opensession", "talvimar_closesession", "talvimar_openbox", "talvimar_repeatprint",
                  "talvimar_resetcheck", "talvimar_print_report", "talvimar_status_of_settlements",
                  "talvimar_opencheck", "talvimar_addgoods", "talvimar_closecheck"}));

    // set_logfile and set_value take no connection, so their arguments are read with Arg from slot
    // 0.
    EXPECT_EQ(fake_.Arg(0, 0), "kesta.log");
    EXPECT_EQ(fake_.Arg(1, 1), u8"Иванов");
    // The records as the library's interface sizes them.
    EXPECT_EQ(Own(2, 1).size(), sizeof(TECR_COMMONINFO));
    // free_commoninfo receives only the record, without the connection.
    EXPECT_EQ(fake_.ArgCount(3), 1);
    EXPECT_EQ(fake_.Arg(3, 0).size(), sizeof(TECR_COMMONINFO));
    EXPECT_EQ(Own(4, 1).size(), sizeof(TECR_STATUS));
    EXPECT_EQ(Own(5, 1).size(), sizeof(TECR_DATETIME));
    EXPECT_EQ(Own(6, 1), std::string(reinterpret_cast<const char*>(&clock), sizeof clock));
    EXPECT_EQ(Own(7, 1), "150");
    EXPECT_EQ(Own(8, 1), "-2147483648");
    EXPECT_EQ(Own(9, 1), "11");
    // Index 11 is opensession; the close calls at 10 and 12 are only checked by name.
    EXPECT_EQ(Own(11, 1), "12");
    EXPECT_EQ(Own(13, 1), "21");
    EXPECT_EQ(Own(14, 1), "22");
    EXPECT_EQ(Own(15, 1), "23");
    EXPECT_EQ(Own(16, 1), "1");
    EXPECT_EQ(Own(17, 1).size(), kSettlementsAreaSize);
    const std::vector<std::string> open = {"24", "200", "5", "1", "basis",
                                           std::string(reinterpret_cast<const char*>(&clock), sizeof clock),
                                           "order-7"};
    // Arguments 1 to 7 of opencheck in order; argument 8 is the check area, checked by size only.
    for (size_t k = 0; k < open.size(); ++k)
        EXPECT_EQ(Own(18, static_cast<int>(k) + 1), open[k]) << "opencheck argument " << k + 1;
    EXPECT_EQ(Own(18, 8).size(), kCheckAreaSize);
    EXPECT_EQ(Own(19, 1), "25");
    EXPECT_EQ(Own(19, 2), std::string(reinterpret_cast<const char*>(goods), kGoodsBytes));
    const std::vector<std::string> close = {"26", "a@b.c", "1", "-2", "3000000000000", "4", "-5000000000000", "extra"};
    for (size_t k = 0; k < close.size(); ++k)
        EXPECT_EQ(Own(20, static_cast<int>(k) + 1), close[k]) << "closecheck argument " << k + 1;
    // Argument 9 of closecheck is the area, whose byte 12 was set to 0x5A.
    EXPECT_EQ(static_cast<unsigned char>(Own(20, 9)[12]), 0x5A);
}

}  // namespace

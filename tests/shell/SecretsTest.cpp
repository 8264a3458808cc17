/*
 * Encodes short byte strings to Base64 and back, with lengths that need no, one or two padding
 * signs, and checks that malformed text is refused.
 */
#include <gtest/gtest.h>

#include "shell/Secrets.h"

namespace zb {
namespace {

TEST(Base64, RoundTripsAndRejectsBadText) {
    for (const std::string& s : {std::string(), std::string("f"), std::string("fo"), std::string("foo"),
                                std::string("foob"), std::string("\0\xff\x10", 3)}) {
        std::string back;
        ASSERT_TRUE(DecodeBase64(EncodeBase64(s), back));
        EXPECT_EQ(back, s);
    }
    EXPECT_EQ(EncodeBase64("foobar"), "Zm9vYmFy");
    EXPECT_EQ(EncodeBase64("fo"), "Zm8=");
    std::string out;
    // Among these are a length that is no multiple of four, padding at the front and data after
    // padding.
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v!A==", "=AAA", "Zg==Zg=="}) {
        EXPECT_FALSE(DecodeBase64(bad, out)) << bad;
    }
}

}  // namespace
}  // namespace zb

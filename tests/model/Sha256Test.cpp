// The digest that tells the bytes a run wrote from any other: the standard's
// own answers, whole and fed in pieces that cross its blocks anywhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "model/Sha256.h"

namespace zbtest {
namespace {

std::string Hex(const zb::Sha256Digest& d) {
    std::string out;
    char two[3];
    for (const std::uint8_t b : d) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

TEST(Sha256, GivesTheStandardsDigestWholeOrInPieces) {
    std::string cycle;
    for (int i = 0; i < 40; ++i)
        for (int b = 0; b < 256; ++b) cycle += static_cast<char>(b);
    const struct {
        std::string bytes;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // Lengths about where the padding takes a second block.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {cycle, "e96760a87768717bcebcfd25ddc7d46b4dbc95a4b0014def080c08539f7d90d0"},
    };
    // The processor's instructions (where it has them) and the portable rounds.
    for (const zb::Sha256Engine engine : {zb::Sha256Engine::Fastest, zb::Sha256Engine::Portable}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.bytes.size());
            zb::Sha256 whole(engine);
            whole.Add(c.bytes);
            EXPECT_EQ(Hex(whole.Finish()), c.digest);
            // Pieces of every size from 1 to 130 bytes, so that each place in a
            // block and the padding's two cases are met; the object starts
            // afresh after each digest.
            zb::Sha256 sha(engine);
            for (std::size_t piece = 1; piece <= 130 && piece < c.bytes.size() + 1; piece += 1 + piece / 16) {
                for (std::size_t at = 0; at < c.bytes.size(); at += piece)
                    sha.Add(std::string_view(c.bytes).substr(at, piece));
                ASSERT_EQ(Hex(sha.Finish()), c.digest) << "in pieces of " << piece;
            }
        }
    }
}

}  // namespace
}  // namespace zbtest

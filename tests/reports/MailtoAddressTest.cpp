// mailto: addresses from the pool's Windows-1252 text: UTF-8, percent-encoded.
#include <gtest/gtest.h>

#include "shell/HtmlText.h"

namespace zb {
namespace {

TEST(MailtoAddress, EncodesReservedCharactersAndNonAsciiAsUtf8) {
    const struct {
        const char* address;
        const char* link;
    } cases[] = {
        {"pat@example.org", "mailto:pat@example.org"},
        {"a&b@x.org", "mailto:a%26b@x.org"},
        {"a+b@x.org", "mailto:a%2Bb@x.org"},
        {"a#b?c=d@x.org", "mailto:a%23b%3Fc%3Dd@x.org"},
        {"Pat Smith <p@x.org>", "mailto:Pat%20Smith%20%3Cp@x.org%3E"},
        {"50%@x.org", "mailto:50%25@x.org"},
        {"jos\xe9@x.org", "mailto:jos%C3%A9@x.org"},             // e acute
        {"\x80uro@x.org", "mailto:%E2%82%ACuro@x.org"},          // euro sign
        {"\"q\"@x.org", "mailto:%22q%22@x.org"},
        {"&#1080;&#1074;@x.org", "mailto:%D0%B8%D0%B2@x.org"},  // stored references: their letters
        {"&#1;&amp;@x.org", "mailto:%26%231%3B%26amp%3B@x.org"},  // text that only looks like one
        {"", "mailto:"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MailtoAddress(c.address), c.link) << c.address;
    }
}

}  // namespace
}  // namespace zb

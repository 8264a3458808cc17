// The event-loop boundary: whatever the work throws is shown in the failure
// shape with a stable number, and the pointer is back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

#include "model/Errors.h"
#include "model/EventEntry.h"
#include "support/FakeMessages.h"

namespace {

TEST(EventEntry, ThrownFailuresAreShownAndThePointerIsRestored) {
    struct Case {
        std::function<void()> thrower;
        std::string text;
    };
    const std::vector<Case> cases = {
        {[] { throw zb::ZbError(zb::ErrorNumber::DiskFull, "Disk full"); }, "Error: 61/Disk full"},
        {[] { throw std::bad_alloc(); }, "Error: 7/Out of memory"},
        {[] { throw std::runtime_error("no such node"); }, "Error: 51/no such node"},
        // A system error takes the table's number, not the system's code.
        {[] { throw std::filesystem::filesystem_error("open", std::make_error_code(std::errc::permission_denied)); },
         "Error: 70/Permission denied"},
        {[] { throw 3; }, "Error: 51/Internal error"},
    };
    for (const Case& c : cases) {
        zbtest::FakeMessagePort port;
        zb::Messages messages(port);
        port.pointer = zb::kPointerArrow;
        const bool ran = zb::RunEntry(messages, [&] {
            zb::BusyPointer busy(messages);
            c.thrower();
        });
        EXPECT_FALSE(ran);
        EXPECT_EQ(port.pointer, zb::kPointerArrow);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Critical);
        EXPECT_EQ(port.boxes[0].text, "An unexpected error has occurred.\n\n" + c.text);
    }

    zbtest::FakeMessagePort port;
    zb::Messages messages(port);
    EXPECT_TRUE(zb::RunEntry(messages, [&] { zb::BusyPointer busy(messages); }));
    EXPECT_EQ(port.pointer, zb::kPointerDefault);
    EXPECT_TRUE(port.boxes.empty());
}

}  // namespace

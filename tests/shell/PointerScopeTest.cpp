// The pointer scopes: each shows its pointer while it lives and puts back the
// one it found, on every way out; and routines whose cancel, refusal or
// failure paths once left the hourglass behind end with the pointer they
// started with.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/EntryStyle.h"
#include "model/Pool.h"
#include "model/EventEntry.h"
#include "shell/ExportFile.h"
#include "support/FakeMessages.h"
#include "web/UploadOffer.h"

namespace {

// Counts the pointer changes too: a scope over the pointer already shown
// changes nothing (the real port would restore and set the cursor again).
class PointerScopeCountingPort : public zbtest::FakeMessagePort {
public:
    // Every call counts, even one that sets the value already shown; passing it on keeps the
    // port's pointer field current.
    void SetPointer(int p) override {
        ++changes;
        FakeMessagePort::SetPointer(p);
    }
    int changes = 0;
};

// One way of using the scopes, run against a fresh port; the scopes must have ended by the time
// body returns, because the starting pointer is checked right after.
struct PointerScopeCase {
    const char* name;
    // Runs the scopes; `seen` records the pointer at the points that matter.
    std::function<void(zb::Messages&, zbtest::FakeMessagePort&, std::vector<int>& seen)> body;
    // The pointers expected at the recording points, in the order body records them.
    std::vector<int> seen;
};

TEST(PointerScopes, ShowTheirPointerThenPutBackTheOneFound) {
    const PointerScopeCase cases[] = {
        {"busy", [](zb::Messages& m, auto& port, std::vector<int>& seen) {
             zb::BusyPointer busy(m);
             seen.push_back(port.pointer);
         }, {zb::kPointerHourglass}},
        {"busy arrow", [](zb::Messages& m, auto& port, std::vector<int>& seen) {
             zb::BusyPointer busy(m, zb::kPointerArrowHourglass);
             seen.push_back(port.pointer);
         }, {zb::kPointerArrowHourglass}},
        {"normal inside busy", [](zb::Messages& m, auto& port, std::vector<int>& seen) {
             // The inner scope must give back the hourglass it found, not the pointer from before
             // the outer scope, so the second value recorded is the hourglass whatever the start
             // was.
             zb::BusyPointer busy(m);
             {
                 zb::NormalPointer normal(m);
                 seen.push_back(port.pointer);
             }
             seen.push_back(port.pointer);
         }, {zb::kPointerDefault, zb::kPointerHourglass}},
        {"thrown out of nested scopes", [](zb::Messages& m, auto& port, std::vector<int>& seen) {
             // The exception is caught inside the body, so unwinding ends normal first and busy
             // second before the test compares the pointer with the start.
             try {
                 zb::BusyPointer busy(m);
                 zb::NormalPointer normal(m);
                 seen.push_back(port.pointer);
                 throw std::runtime_error("stop");
             } catch (const std::runtime_error&) {
             }
         }, {zb::kPointerDefault}},
        {"a box inside busy", [](zb::Messages& m, auto& port, std::vector<int>& seen) {
             // The pointer is read after the box has closed, while busy still lives: showing a
             // message must not cost the scope its hourglass.
             zb::BusyPointer busy(m);
             m.ShowInfoMessage("x");
             seen.push_back(port.pointer);
         }, {zb::kPointerHourglass}},
        {"guard after a hand-set pointer", [](zb::Messages& m, auto& port, std::vector<int>& seen) {
             // The guard is given no pointer to show; the cross is set by hand after it, and the
             // guard's end has to undo that change.
             zb::PointerGuard guard(m);
             m.SetMousePointer(zb::kPointerCross);
             seen.push_back(port.pointer);
         }, {zb::kPointerCross}},
    };
    for (const PointerScopeCase& c : cases) {
        // Six cases from three starting pointers give 18 runs. Starting from a pointer that a
        // scope itself shows catches one that always puts back the default.
        for (int start : {zb::kPointerDefault, zb::kPointerHourglass, zb::kPointerArrowHourglass}) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(start));
            zbtest::FakeMessagePort port;
            port.pointer = start;
            zb::Messages messages(port);
            std::vector<int> seen;
            c.body(messages, port, seen);
            EXPECT_EQ(seen, c.seen);
            EXPECT_EQ(port.pointer, start);
        }
    }
}

TEST(PointerScopes, TheirOwnPointerAlreadyShownIsNotSetAgain) {
    PointerScopeCountingPort port;
    // Written straight to the field, so this start does not add to the count.
    port.pointer = zb::kPointerHourglass;
    zb::Messages messages(port);
    {
        // Two scopes begin and end over an hourglass that is already there, and none of those four
        // steps may reach SetPointer.
        zb::BusyPointer busy(messages);
        zb::BusyPointer inner(messages);
    }
    EXPECT_EQ(port.changes, 0);
    {
        zb::NormalPointer normal(messages);
    }
    EXPECT_EQ(port.changes, 2);  // the normal pointer, then the hourglass back
    EXPECT_EQ(port.pointer, zb::kPointerHourglass);
}

// Stands in for the chooser: it answers at once with the kind it was given and notes which pointer
// was up when it was asked.
class PointerScopeExportDialog : public zb::ExportFileDialog {
public:
    PointerScopeExportDialog(zbtest::FakeMessagePort& port, zb::ExportFileChoice::Kind kind) : port_(port), kind_(kind) {}
    zb::ExportFileChoice ChooseExportFile(std::string_view, std::string_view, std::string_view) override {
        pointerWhileShown = port_.pointer;
        zb::ExportFileChoice c;
        c.kind = kind_;
        // Filled in for a cancelled choice too, yet the cancelled case below expects no box, so
        // the kind has to decide whether the failure is told.
        c.failure = {75, "Path/File access error"};
        return c;
    }
    // Stays at -1 until the chooser is asked.
    int pointerWhileShown = -1;

private:
    // Held by reference, so the port must outlive the dialog; in the cases below the dialog is a
    // local of the run and the port belongs to the loop around it.
    zbtest::FakeMessagePort& port_;
    zb::ExportFileChoice::Kind kind_;
};

// Each way out of a routine that ended under the hourglass before the scopes.
TEST(PointerScopes, CancelRefusalAndFailurePathsEndWithThePointerTheyFound) {
    struct Case {
        const char* name;
        std::function<void(zb::Messages&, zbtest::FakeMessagePort&)> run;
        // How many message boxes the run must leave on its port, which shows that the intended
        // path was really taken.
        std::size_t boxes;
    };
    // Builds a run for one kind of choice. The kind is captured by value because the run is called
    // after this outer call has returned. A cancelled and a failed choice must both set
    // ReportFileCancelled, and the chooser must see the default pointer even when the run starts
    // under the hourglass.
    auto exportWith = [](zb::ExportFileChoice::Kind kind) {
        return [kind](zb::Messages& m, zbtest::FakeMessagePort& port) {
            PointerScopeExportDialog dialog(port, kind);
            zb::ExportFile e;
            zb::SelectExportFile(e, dialog, m, "txt");
            EXPECT_TRUE(e.ReportFileCancelled);
            EXPECT_EQ(dialog.pointerWhileShown, zb::kPointerDefault);
        };
    };
    // Here answer is the reply queued for the question and uploads is what the upload callback
    // returns. Declining is paired with a callback that would succeed, so the false result must
    // come from the answer; accepting is paired with one that fails, which brings a second box
    // after the question.
    auto upload = [](int answer, bool uploads) {
        return [answer, uploads](zb::Messages& m, zbtest::FakeMessagePort& port) {
            zb::SetupRecord s;
            s.FtpPromptMode = 1;
            s.FtpForWebSite = "Y";
            port.answers = {answer};
            EXPECT_FALSE(zb::OfferFtpUpload(s, {zb::kOutputBrowser, true, "Pool", {}}, m,
                                            [uploads](const zb::UploadFiles&, std::string_view, const zb::StoredPath&) {
                                                return uploads;
                                            }));
        };
    };
    const Case cases[] = {
        {"export file chooser cancelled", exportWith(zb::ExportFileChoice::Cancelled), 0},
        {"export file chooser failed", exportWith(zb::ExportFileChoice::Failed), 1},
        {"upload declined", upload(zb::kAnswerNo, true), 1},
        {"upload failed", upload(zb::kAnswerYes, false), 2},
        {"round-by-round switch accepted",
         [](zb::Messages& m, zbtest::FakeMessagePort& port) {
             // The one path here that ends in acceptance: the switch returns true after a single
             // box and must still leave the pointer as found.
             zb::Pool pool;
             port.answers = {zb::kAnswerYes};
             EXPECT_TRUE(zb::ConfirmRoundByRoundSwitch(pool, m));
         },
         1},
    };
    for (const Case& c : cases) {
        // Starting under the hourglass as well shows that a routine puts back what it found rather
        // than simply resetting to the default.
        for (int start : {zb::kPointerDefault, zb::kPointerHourglass}) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(start));
            zbtest::FakeMessagePort port;
            port.pointer = start;
            zb::Messages messages(port);
            c.run(messages, port);
            EXPECT_EQ(port.boxes.size(), c.boxes);
            EXPECT_EQ(port.pointer, start);
        }
    }
}

}  // namespace

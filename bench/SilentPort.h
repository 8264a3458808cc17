// A message port for the benchmarks: shows nothing, answers No.
#pragma once

#include "model/Messages.h"

namespace zbbench {

// Answers each question at once with zb::kAnswerNo, so a timed run never waits for a user. The
// port keeps no state: Pointer() gives 0 whatever SetPointer was handed. A derived port can
// override one question and leave the rest here, as WantsTheReport does.
class SilentPort : public zb::MessagePort {
public:
    void ShowBox(zb::MessageIcon, std::string_view, const zb::MessageText&) override {}
    int Ask(zb::MessageIcon, std::string_view, const zb::MessageText&, bool) override { return zb::kAnswerNo; }
    int AskDefaultNo(zb::MessageIcon, std::string_view, const zb::MessageText&, bool) override { return zb::kAnswerNo; }
    int AskChoice(zb::MessageIcon, std::string_view, const zb::MessageText&, std::string_view, std::string_view) override {
        return zb::kAnswerNo;
    }
    void ShowListBox(zb::MessageIcon, std::string_view, const zb::MessageText&, const std::vector<zb::MessageText>&) override {}
    void Beep() override {}
    void SetPointer(int) override {}
    int Pointer() const override { return 0; }
    void SetStatusPanel(int, std::string_view) override {}
};

}  // namespace zbbench

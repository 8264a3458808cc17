// Puts changed rows in the report table's place while it lives, so that a
// test can show what a changed fact does to the code that reads it. Not for
// threads.
#pragma once

#include <span>

#include "model/ReportCodes.h"

namespace zbtest {

class ReportCodeTableSwap {
public:
    explicit ReportCodeTableSwap(std::span<const zb::ReportCodeInfo> rows);
    ~ReportCodeTableSwap();
    ReportCodeTableSwap(const ReportCodeTableSwap&) = delete;
    ReportCodeTableSwap& operator=(const ReportCodeTableSwap&) = delete;

private:
    std::span<const zb::ReportCodeInfo> previous_;
};

}  // namespace zbtest

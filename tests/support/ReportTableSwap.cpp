#include "support/ReportTableSwap.h"

namespace zbtest {
namespace {

std::span<const zb::ReportCodeInfo>& SwappedReportTable() {
    static std::span<const zb::ReportCodeInfo> table = zb::ReportCodeRows();
    return table;
}

}  // namespace

ReportCodeTableSwap::ReportCodeTableSwap(std::span<const zb::ReportCodeInfo> rows) : previous_(SwappedReportTable()) {
    SwappedReportTable() = rows;
}

ReportCodeTableSwap::~ReportCodeTableSwap() { SwappedReportTable() = previous_; }

}  // namespace zbtest

// Takes the place of the program's table (a weak definition) in every test
// program; it is the program's own rows unless a swap is in force.
std::span<const zb::ReportCodeInfo> zb::ReportCodeTable() { return zbtest::SwappedReportTable(); }

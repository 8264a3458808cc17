// A paper report on the recording surface with a measurer whose numbers are
// easy to follow: every line is 200 twips high and each letter 100 wide (a
// stored reference is one letter, as it is drawn).
#pragma once

#include <gtest/gtest.h>

#include "model/Cp1252.h"
#include "model/Pool.h"
#include "reports/framework/PaperRecorder.h"
#include "reports/framework/PaperReport.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"
#include "support/FakeMessages.h"

namespace zbtest {

class FakeMeasurer : public zb::TextMeasurer {
public:
    double TextWidth(const zb::PaperFont& /*font*/, std::string_view line) override {
        return 100.0 * static_cast<double>(zb::StoredLetterCount(line));
    }
    double LineHeight(const zb::PaperFont& /*font*/) override { return 200; }
};

struct PaperFixture {
    PaperFixture() : msg(port), paper(vp, pool, settings, flags, msg) {
        pool.Report.FooterSize = 8;
        pool.Report.TitleSize = 18;
        pool.Report.TitleFontName = "Arial";
        pool.Report.HeadingSize = 10;
        pool.Report.DataSize = 10;
        pool.Report.OrientationMode = "R";
        pool.Report.LineOn = "Y";
        pool.Report.LineSize = 1;
        pool.Setup.TourneyName = "Office Pool";
        paper.WorkingReportTitle = "Tournament Rules";
        paper.FooterCredit = [] { return std::string("Powered by Zembrook 2002"); };
        paper.Today = [] { return std::string("03/15/2026"); };
        flags.CurrentReportCode = zb::ReportCode::TournamentRules;
        // 10,000 twips usable across, 12,000 down.
        zb::PageSetup setup;
        setup.width = 12000;
        setup.height = 15000;
        setup.marginLeft = 1000;
        setup.marginRight = 1000;
        setup.marginTop = 1500;
        setup.marginBottom = 1500;
        vp.SetSetup(setup);
    }

    // The text ops of a page, in drawing order.
    std::vector<zb::PaperOp> Texts(std::size_t page) const {
        std::vector<zb::PaperOp> out;
        for (const auto& op : Doc().pages.at(page).ops) {
            if (op.kind == zb::PaperOpKind::Text) out.push_back(op);
        }
        return out;
    }
    const zb::ReportDocument& Doc() const {
        return vp.DocumentOpen() ? vp.DocumentInProgress() : vp.Document();
    }
    const zb::PaperOp* FindText(std::size_t page, std::string_view text) const {
        for (const auto& op : Doc().pages.at(page).ops) {
            if (op.kind == zb::PaperOpKind::Text && op.text == text) return &op;
        }
        return nullptr;
    }

    FakeMeasurer measurer;
    zb::PaperRecorder vp{measurer};
    zb::Pool pool;
    zb::Settings settings;
    zb::RunFlags flags;
    FakeMessagePort port;
    zb::Messages msg;
    zb::PaperReport paper;
};

}  // namespace zbtest

/*
 * Works out from a run and its report record which folder the page lies in, whether the output is
 * drawn on paper, and which way that paper is turned.
 */
#include "reports/framework/ReportRun.h"

namespace zb {

StoredPath PageFolderOf(const ReportRun& run) {
    return StoredFromPath(PathFromStored(run.ReportPagePath).parent_path());
}

bool IsPaperOutput(int outputCode, char attachType) {
    switch (outputCode) {
        case kOutputExport:
        case kOutputPrint:
        case kOutputPreview:
        case kOutputPdf: return true;
        case kOutputMail: return attachType == '1';
        default: return false;
    }
}

std::optional<PaperOrientation> ReportOrientation(const ReportRecord& r, const ReportCodeInfo& info, bool paperOutput) {
    const Text<1>* field = nullptr;
    // A bracket report with a negative ReportNumber is not handled here and falls through to its
    // OrientationField, if it has one.
    if (info.Bracket && info.ReportNumber >= 0) {
        const Text<1>& style = paperOutput ? r.PaperBracketStyle : r.WebBracketStyle;
        field = style.Is('S') ? &r.SingleSidedBracketsOrientation : &r.DualSidedBracketsOrientation;
    } else if (info.OrientationField != nullptr) {
        field = &(r.*(info.OrientationField));
    } else {
        return std::nullopt;
    }
    // Anything but L, a blank field included, means portrait.
    return field->Is('L') ? PaperOrientation::Landscape : PaperOrientation::Portrait;
}

}  // namespace zb

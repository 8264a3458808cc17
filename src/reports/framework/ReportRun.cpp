#include "reports/framework/ReportRun.h"

namespace zb {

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

}  // namespace zb

// The report writer of code TE: the pick-entry page, one page written into
// the pool's web folder through the bracket report frame.
#pragma once

#include "reports/framework/ReportWriter.h"
#include "web/EntryPageSettings.h"

namespace zb {

class EntryPageWriter : public ReportWriter {
public:
    void Write(ReportContext& context) override;

    // Set by the web deployment just before it has the page made.
    EntryPageSettings Settings;
};

}  // namespace zb

namespace zb {

class ReportDriver;
struct RunFlags;
class LongTask;

// Has the driver write the entry page "Tournament Entry" with the settings
// the entry page writer holds; ends with CancelFlag Finished or Stopped.
void CreateEntryPage(ReportDriver& driver, RunFlags& flags, LongTask* task);

}  // namespace zb

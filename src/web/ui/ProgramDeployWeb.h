// The Deploy via Web command of the running program: the wizard with the
// program's help, browser, folder chooser, report driver and FTP upload.
#pragma once

class QWidget;

namespace zb {

class Program;
class ProgramReports;

void ShowDeployViaWeb(Program& program, QWidget* window, ProgramReports& reports);

}  // namespace zb

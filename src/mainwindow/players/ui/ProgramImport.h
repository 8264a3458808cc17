// Tools > Import in the running program: the pool file chosen and checked,
// its players listed, then the Import File dialog over the main window.
#pragma once

namespace zb {

class Program;
class frmMain;

void ImportPlayersFromPool(Program& program, frmMain& window);

}  // namespace zb

// Tools > Import in the running program: the pool file chosen and checked,
// its players listed, then the Import File dialog over the main window.
#pragma once

#include "model/ImportPlayers.h"

namespace zb {

class Program;
class frmMain;
class PlayerTree;

// The player tree's part of an import: the Players node collapsed while
// players are added, then sorted, expanded and clicked.
class PlayerTreeImport : public PlayerImportTree {
public:
    explicit PlayerTreeImport(PlayerTree& tree) : tree_(tree) {}
    void AddPlayerNode(std::string_view id, int index) override;
    void SetPlayerNodeText(int index, std::string_view id) override;
    void SelectPlayerNode(int index, bool forceRedisplay) override;
    void ShowPlayerCount() override;
    void BeginImport() override;
    void EndImport() override;

private:
    PlayerTree& tree_;
};

void ImportPlayersFromPool(Program& program, frmMain& window);

}  // namespace zb

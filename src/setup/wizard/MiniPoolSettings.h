// What the setup wizard decides for a 2nd Chance or Repick pool without
// widgets: its captions, the proposed file name, the smaller tournament of
// the same template family, and the settings that turn a copy of the open
// pool into the mini pool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "model/Messages.h"

namespace zb {

// "Repick" or "2nd Chance": the word every caption and message of a mini pool carries.
std::string MiniPoolKindName(bool repick);

// Lines of the field that skips `skipped` rounds: 64 >> skipped.
int FieldSizeOfSkipped(int skipped);

// "16 Team Pool".
std::string MiniPoolTeamsCaption(int skipped);

// The family the mini pool keeps, by the open pool's template code;
// `customNotice` for a code outside every named family.
struct MiniPoolType {
    std::string Caption;
    bool CustomNotice = false;
};
MiniPoolType MiniPoolTypeOf(std::int16_t templateCode);
std::string CustomMiniPoolNotice(std::string_view kind);

// The file proposed for the mini pool: beside the open pool with the field
// size added to its name ("Office_16.zb"), or, for an unsaved pool or a
// name without an extension, kind + "pool.zb" in the program folder.
std::filesystem::path ProposeMiniPoolFile(const std::filesystem::path& poolPath, const std::filesystem::path& programFolder, int skipped,
                                std::string_view kind);

// The template of the smaller tournament of the same family for a field of
// `size` lines; the code itself where the family keeps one template.
std::int16_t MiniPoolTemplateCode(std::int16_t templateCode, int size);

// What the wizard's pages leave for the mini pool.
struct MiniPoolChoice {
    int Skipped = 1;           // rounds already complete in the open pool
    bool Repick = false;
    bool CarryOverPlayers = false;
    int GamesDecided = 0;      // games decided in the open pool
    int OpeningPoolSize = 64;  // the open pool's size
};

// What the wizard's Finish hands to the mini pool creation.
struct MiniPoolRequest {
    std::filesystem::path File;  // the file box's path, as the system names it
    MiniPoolChoice Choice;
    // Stores the wizard's pages into the pool given (a copy of the open pool).
    std::function<void(Pool&)> SaveAllInfo;
};

// Writes a mini pool file; the wizard never changes the open pool for it.
class MiniPoolCreator {
public:
    virtual ~MiniPoolCreator() = default;
    // The path written, or nothing when the file was refused or writing
    // failed (the reason has been shown).
    virtual std::optional<std::filesystem::path> CreateMiniPool(const MiniPoolRequest& request) = 0;
    // The "..." button beside the file box: a new name, or nothing.
    virtual std::optional<std::filesystem::path> ChooseMiniPoolFile(std::string_view kind) = 0;
};

// Turns `pool` (a copy of the open pool, the wizard's pages already stored)
// into the mini pool: size, template, password, prior games or report size,
// duplicate handling, team count, output folder, the surviving teams and
// their seeding.
void ApplyMiniPool(Pool& pool, const MiniPoolChoice& choice, const std::filesystem::path& programFolder,
                   Messages& messages);

}  // namespace zb

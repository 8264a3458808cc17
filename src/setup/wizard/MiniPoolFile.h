// Writing a 2nd Chance or Repick pool file: the checks on the file chosen,
// then the mini pool built from a copy of the open pool and saved like every
// pool file. The open pool is never changed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/PoolFile.h"
#include "setup/wizard/MiniPoolSettings.h"

namespace zb {

// The path written, or nothing when the name was refused, the organiser kept
// an existing file, or writing failed (the reason has been shown). An
// existing file is replaced only once the new one is complete.
std::optional<std::filesystem::path> CreateMiniPool(const Pool& open, const MiniPoolRequest& request,
                                                    const PoolFileServices& services);

// The program's mini pool creation: files written as above, and the save
// dialog behind the "..." button.
class PoolFileMiniPools : public MiniPoolCreator {
public:
    PoolFileMiniPools(const Pool& open, PoolFileServices services, PoolSaveDialog* dialog)
        : open_(open), services_(services), dialog_(dialog) {}

    std::optional<std::filesystem::path> CreateMiniPool(const MiniPoolRequest& request) override {
        return zb::CreateMiniPool(open_, request, services_);
    }
    std::optional<std::filesystem::path> ChooseMiniPoolFile(std::string_view kind) override;

private:
    const Pool& open_;
    PoolFileServices services_;
    PoolSaveDialog* dialog_;
};

}  // namespace zb

// The current user's key for stored passwords: 32 random bytes in a file
// that only the user can read (mode 0600, in the user's configuration
// folder), made on first use. Nothing of the key is built into the program.
#pragma once

#include <filesystem>
#include <string>

#include "shell/Secrets.h"

namespace zb {

std::filesystem::path DefaultKeyPath();

class SecretStore : public SecretKeyPort {
public:
    explicit SecretStore(std::filesystem::path keyFile = DefaultKeyPath());

    SecretDigest KeyedHash(std::string_view data) override;
    std::string RandomBytes(std::size_t count) override;

    const std::filesystem::path& Path() const { return path_; }

private:
    const std::string& Key();
    std::string ReadKey(int fd);
    void CreateKey();

    std::filesystem::path path_;
    std::string key_;
};

}  // namespace zb

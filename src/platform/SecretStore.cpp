/*
 * Computes keyed hashes (HMAC-SHA-256) with a 32-byte random key kept in a file of the user's. The
 * first hash loads the key through Key, which has CreateKey make the file if there is none and
 * then reads it back; later hashes use the copy in memory. System failures leave as ZbError, built
 * from errno by ThrowErrno, so errno must be taken before another call can change it.
 */
#include "platform/SecretStore.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/Errors.h"
#include "platform/SettingsRegistry.h"

namespace zb {
namespace {

constexpr std::size_t kKeySize = 32;

[[noreturn]] void ThrowErrno(int err) {
    const Failure f = FailureFromErrno(err);
    throw ZbError(f.number, f.description);
}

// Closes its descriptor on every way out, exceptions included. It may hold the negative result of
// a failed open, and is not copyable, so that no descriptor is closed twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// One write may take only part of the bytes, so the loop goes on from what is done. On false,
// errno still tells the caller why.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::filesystem::path DefaultKeyPath() { return UserConfigFolder() / "secret.key"; }

SecretStore::SecretStore(std::filesystem::path keyFile) : path_(std::move(keyFile)) {}

std::string SecretStore::RandomBytes(std::size_t count) {
    // Rounded up to whole 4-byte words: 5 bytes take 2 words, of which the first 5 bytes are
    // copied.
    std::vector<quint32> words((count + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
    std::string out(count, '\0');
    if (count > 0) std::memcpy(out.data(), words.data(), count);
    return out;
}

SecretDigest SecretStore::KeyedHash(std::string_view data) {
    const std::string& key = Key();
    const QByteArray mac = QMessageAuthenticationCode::hash(
        QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())),
        QByteArray::fromRawData(key.data(), static_cast<qsizetype>(key.size())), QCryptographicHash::Sha256);
    SecretDigest d{};
    std::memcpy(d.data(), mac.constData(), d.size());
    return d;
}

const std::string& SecretStore::Key() {
    if (!key_.empty()) return key_;
    // The first pass may find no file and create it; the second opens whichever key was linked
    // into place, this process's or another's.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Fd fd(::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() >= 0) {
            key_ = ReadKey(fd.get());
            return key_;
        }
        if (errno != ENOENT) ThrowErrno(errno);
        CreateKey();
    }
    ThrowErrno(ENOENT);
}

std::string SecretStore::ReadKey(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) ThrowErrno(errno);
    if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid()) ThrowErrno(EACCES);
    // A key that others could read is the user's alone from now on.
    if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0) ThrowErrno(errno);
    // One byte of room beyond the key shows up a file that is too long: 40 bytes stop at 33, which
    // is not 32.
    std::string key(kKeySize + 1, '\0');
    std::size_t got = 0;
    while (got < key.size()) {
        const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // A damaged key is left where it is: replacing it would lose every
    // password that it protects.
    if (got != kKeySize) throw ZbError(ErrorNumber::BadFormat, "The password key file is damaged");
    key.resize(kKeySize);
    return key;
}

void SecretStore::CreateKey() {
    std::error_code ec;
    const auto folder = path_.parent_path();
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        // False without an error means that the folder exists by now, which is no failure.
        if (!std::filesystem::create_directories(folder, ec) && ec) ThrowErrno(ec.value());
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }
    // Written whole under a temporary name, then linked into place: the key
    // file never exists half-written, and a key made meanwhile by another
    // process wins.
    std::string temp = (path_.string() + ".XXXXXX");
    // mkstemp writes the name it chose into temp, which the link and unlink calls below rely on.
    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0) ThrowErrno(errno);
    const std::string key = RandomBytes(kKeySize);
    const bool ok = ::fchmod(fd.get(), 0600) == 0 && WriteAll(fd.get(), key) && ::fsync(fd.get()) == 0;
    const int writeErr = errno;
    // EEXIST counts as success: Key then reads the file already there.
    if (ok && ::link(temp.c_str(), path_.c_str()) != 0 && errno != EEXIST) {
        const int linkErr = errno;
        ::unlink(temp.c_str());
        ThrowErrno(linkErr);
    }
    ::unlink(temp.c_str());
    if (!ok) ThrowErrno(writeErr);
}

}  // namespace zb

#include "shell/PoolFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/FieldSize.h"
#include "model/NewPool.h"
#include "model/OutputFolder.h"
#include "model/ProgramFolder.h"
#include "model/Pool.h"
#include "model/RecordCodec.h"
#include "model/ReportDefaults.h"
#include "model/SaveTarget.h"
#include "model/Template.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "shell/PathFence.h"
#include "shell/PoolOrganizer.h"
#include "shell/PoolTrust.h"
#include "shell/ProgramLists.h"
#include "shell/Secrets.h"
#include "shell/Settings.h"
#include "model/Text.h"

namespace zb {
namespace {

constexpr std::size_t kTagOffset = 71;      // SetupRecord.FormatTag
constexpr std::size_t kVersionOffset = 75;  // SetupRecord.DataVersion, 3 bytes
// Players are written in batches of this many records.
constexpr std::size_t kPlayerBatch = 1000;

std::int16_t Int16At(std::string_view bytes, std::size_t offset) {
    const auto lo = static_cast<unsigned char>(bytes[offset]);
    const auto hi = static_cast<unsigned char>(bytes[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

template <class R>
void DecodeFrom(std::string_view bytes, std::size_t offset, R& record) {
    DecodeRecord(std::span<const std::uint8_t, R::kSize>(reinterpret_cast<const std::uint8_t*>(bytes.data() + offset),
                                                          R::kSize),
                 record);
}

template <class R>
void AppendEncoded(std::vector<std::uint8_t>& out, const R& record) {
    const std::size_t at = out.size();
    out.resize(at + R::kSize);
    EncodeRecord(record, std::span<std::uint8_t, R::kSize>(out.data() + at, R::kSize));
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Failure NumberedFailure(ErrorNumber n) { return {static_cast<int>(n), DescribeError(n)}; }

// Where the stamps of the two protected passwords stand: the first bytes of
// the reserved field SetupRecord.Reserved52, which no other reader uses.
constexpr std::size_t kFtpStampAt = 0;
constexpr std::size_t kWebAccountStampAt = kSecretStampSize;
static_assert(kWebAccountStampAt + kSecretStampSize <= 20);

// The stored form of a password field and its stamp. A password that could
// not be read on load, and was not typed again, is written back as it was
// read; one that cannot be stored protected fails the save rather than being
// written in clear.
template <std::size_t N>
void StoreSecret(SecretKeyPort& key, Text<N>& field, Text<20>& stamps, std::size_t stampAt,
                 const std::optional<KeptSecret>& kept, std::string_view what) {
    ProtectedSecret stored;
    if (kept && field.IsBlank()) {
        stored = {kept->field, kept->stamp};
    } else {
        try {
            stored = ProtectSecret(key, field.View(), N);
        } catch (const ZbError& e) {
            throw ZbError(e.Number(), std::string(what) + ": " + e.AsFailure().description);
        }
    }
    field.Set(stored.field);
    std::copy(stored.stamp.begin(), stored.stamp.end(), stamps.bytes.begin() + static_cast<std::ptrdiff_t>(stampAt));
}

// The password in clear in memory; one that cannot be read here stays blank
// and its bytes are kept for the save. True when it could be read.
template <std::size_t N>
bool ReadSecret(SecretKeyPort& key, Text<N>& field, const Text<20>& stamps, std::size_t stampAt,
                std::optional<KeptSecret>& kept) {
    const std::string stamp(stamps.View().substr(stampAt, kSecretStampSize));
    const UnprotectedSecret read = UnprotectSecret(key, field.View(), stamp, N);
    kept.reset();
    if (!read.readable) kept = KeptSecret{field.Str(), stamp};
    field.Set(read.clear);
    return read.readable;
}

// The setup numbers that the bracket and the scoring size their loops by; a
// file that breaks one is not a pool this program wrote.
bool BracketNumbersFit(const SetupRecord& s) {
    return TeamCountFitsBracket(s.PoolSize, s.RealTeamCount) && s.PriorGamesPlayed >= 0 &&
           s.PriorGamesPlayed <= 64 - s.PoolSize;
}

// A report size the reports cannot use becomes the pool's size, its default.
// True when it was repaired.
bool RepairReportPoolSize(SetupRecord& s) {
    if (SkippedRounds(s.ReportPoolSize) >= 0 && s.ReportPoolSize >= s.PoolSize) return false;
    s.ReportPoolSize = s.PoolSize;
    return true;
}

// Players per page of every report that breaks its pages: a count below 1
// takes its default. The number of counts repaired.
int RepairPageBreaks(ReportRecord& r, const SetupRecord& setup) {
    ReportRecord defaults;
    ResetReportDefaults(defaults, setup);
    const std::pair<Text<1> ReportRecord::*, std::int16_t ReportRecord::*> breaks[] = {
        {&ReportRecord::CurrentStandingsBreak, &ReportRecord::CurrentStandingsBreakCount},
        {&ReportRecord::ProjectedStandingsBreak, &ReportRecord::ProjectedStandingsBreakCount},
        {&ReportRecord::ConfigurableStandingsBreak, &ReportRecord::ConfigurableStandingsBreakCount},
        {&ReportRecord::PlayerSummaryBreak, &ReportRecord::PlayerSummaryBreakCount},
        {&ReportRecord::PlayerListingBreak, &ReportRecord::PlayerListingBreakCount},
        {&ReportRecord::PlayerScenariosBreak, &ReportRecord::PlayerScenariosBreakCount},
    };
    int repaired = 0;
    for (const auto& [on, count] : breaks) {
        if (!(r.*on).Is('Y') || r.*count >= 1) continue;
        r.*count = defaults.*count;
        ++repaired;
    }
    return repaired;
}

// A player record without an ID cannot be told apart from damage.
bool HasPlayerId(const PlayerRecord& r) {
    const std::string_view id = r.PlayerId.View();
    return id.find_first_not_of(std::string_view(" \0", 2)) != std::string_view::npos;
}

std::span<std::int16_t, kGames> FirstGames(std::array<std::int16_t, 64>& row) {
    return std::span<std::int16_t, kGames>(row.data(), kGames);
}

bool IsLookupMiss(int err) { return err == ENOENT || err == ENOTDIR; }

// A regular file at path (links followed); err keeps why the lookup failed.
bool IsOrdinaryFile(const std::filesystem::path& path, int& err) {
    err = 0;
    if (path.native().find('\0') != std::string::npos) {
        err = EINVAL;
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        err = errno;
        return false;
    }
    return S_ISREG(st.st_mode);
}

}  // namespace

bool IsUntitledPoolPath(const std::filesystem::path& path) {
    return EqualsNoCase(path.native(), kUntitledPoolPath);
}

MessageText GetFileTitle(const std::filesystem::path& poolPath) {
    if (IsUntitledPoolPath(poolPath)) return poolPath.native();
    return UpperCasePathText(poolPath.filename());
}

PoolFiles::~PoolFiles() {
    if (readFd_ >= 0) ::close(readFd_);
}

MessageText PoolFiles::Shown() const { return PathText(pool_.PoolPath); }

void PoolFiles::StepFailed(const MessageText& sentence, const Failure& f) {
    MessageText text = FailureText(sentence, f);
    if (saving_ && targetExisted_) text += "\n\nThe existing file was not changed.";
    s_.Msgs.ShowErrorMessage(text);
    flags_.ErrorFlag = true;
}

bool PoolFiles::StartingUp() const { return s_.Run && s_.Run->StartupPhase == StartupStage::OpeningPool; }

void PoolFiles::ReplaceByNewPool() {
    NewPool(pool_, {s_.ProgramFolder, &s_.Msgs, s_.Window, StartingUp(), 0});
}

// ---- load ----

LoadResult PoolFiles::LoadPoolFile() {
    s_.Msgs.SetStatusPanel(1, "Loading file, Please wait...");
    flags_.ErrorFlag = false;
    pool_.PoolChanged = false;
    unreadPlayers_ = 0;
    repairedSettings_ = 0;
    unreadableSecrets_.clear();

    OpenPoolFile(false);
    if (flags_.ErrorFlag) {
        s_.Msgs.SetStatusReady();
        ReplaceByNewPool();
        return LoadResult::OpenFailed;
    }
    for (auto step : {&PoolFiles::ReadPoolOptions, &PoolFiles::ReadPairingsRecord, &PoolFiles::ReadReportRecord,
                      &PoolFiles::ReadPoolPlayers}) {
        (this->*step)();
        if (flags_.ErrorFlag) break;
    }
    if (!flags_.ErrorFlag) ClosePoolFile();
    s_.Msgs.SetStatusReady();
    if (flags_.ErrorFlag) {
        if (readFd_ >= 0) ClosePoolFile();
        ReplaceByNewPool();
        return LoadResult::ReadFailed;
    }

    TellWhatWasRepaired(CleanLoadedPickSets());
    TellUnreadableSecrets();
    // A pool may come from someone else: whatever of its paths, addresses
    // and copies this user did not choose is answered here, whichever
    // command opened it, before anything can show or use it.
    PoolTrust trust(s_.ProgramFolder, s_.Secrets);
    if (const auto refused = RefuseControlCharacters(pool_, trust); !refused.empty())
        s_.Msgs.ShowInfoMessage(ControlCharactersText(refused));
    AnswerPoolSettings(pool_, trust, s_.Msgs);
    LoadTemplateDefinition(pool_, pool_.Setup.TemplateCode, s_.ProgramFolder, s_.Msgs);
    if (!StartingUp() && s_.Window) {
        s_.Window->RefreshPoolDisplay();
        s_.Window->ShowPlayerCount();
        s_.Window->LoadPlayerTree();
        s_.Window->ClearBracketDisplay();
    }
    CheckNetworkFolder();
    return LoadResult::Loaded;
}

namespace {

// How many of `count` bytes from `offset` the file holds now.
std::optional<Failure> BytesFrom(int fd, std::size_t offset, std::size_t count, std::size_t& held) {
    held = 0;
    if (fd < 0) return FailureFromErrno(EBADF);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FailureFromErrno(errno);
    const auto size = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    held = size > offset ? std::min(count, size - offset) : 0;
    return std::nullopt;
}

}  // namespace

std::optional<Failure> PoolFiles::ReadAt(std::size_t offset, std::size_t count, std::string& out) const {
    out.clear();
    std::size_t held = 0;
    if (auto f = BytesFrom(readFd_, offset, count, held)) return f;
    out.resize(held);
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(readFd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return FailureFromErrno(errno);
        }
        if (n == 0) break;  // the file got shorter meanwhile
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return std::nullopt;
}

void PoolFiles::ReadPoolOptions() {
    const MessageText sentence = "Error trying to read options data from " + Shown() + ".";
    std::string bytes;
    if (auto f = ReadAt(0, SetupRecord::kSize, bytes)) return StepFailed(sentence, *f);

    // Too short to hold the tag, or another tag: not a pool file at all.
    if (bytes.size() < kTagOffset + 2 || Int16At(bytes, kTagOffset) != kPoolFormatTag) {
        s_.Msgs.ShowInfoMessage("Data file is not in Zembrook format.");
        flags_.ErrorFlag = true;
        return;
    }
    if (bytes.size() < kVersionOffset + 3) return StepFailed(sentence, NumberedFailure(ErrorNumber::ReadPastEnd));

    // A file of another version is refused before its length is judged: its
    // layout may differ from this one.
    const std::string version(Trim(std::string_view(bytes).substr(kVersionOffset, 3)));
    if (version != kPoolDataVersion) {
        const bool older = version < kPoolDataVersion;
        const MessageText text = UpperCasePathText(pool_.PoolPath) +
                           (older ? " was created with an older version of Zembrook."
                                  : " was created with a newer version of Zembrook.") +
                           "\n\nData File Version: " + NormaliseVersion(version) + "\nProgram Version:  2002\n\n" +
                           (older ? "You must first convert this file using the File Upgrade Wizard before you can "
                                    "load it."
                                  : "This file cannot be loaded.");
        s_.Msgs.ShowInfoMessage(text);
        flags_.ErrorFlag = true;
        return;
    }
    if (bytes.size() < SetupRecord::kSize) return StepFailed(sentence, NumberedFailure(ErrorNumber::ReadPastEnd));

    DecodeFrom(bytes, 0, pool_.Setup);
    if (!BracketNumbersFit(pool_.Setup)) {
        s_.Msgs.ShowInfoMessage("Data file is not in Zembrook format.");
        flags_.ErrorFlag = true;
        return;
    }
    if (RepairReportPoolSize(pool_.Setup)) ++repairedSettings_;
    // The passwords live in memory in clear; a clear value from an older
    // file reads as it is. One that cannot be decrypted here reads as blank,
    // is kept for the save, and the user hears of it once the load is done.
    SetupRecord& s = pool_.Setup;
    unreadableSecrets_.clear();
    if (!ReadSecret(s_.Secrets, s.FtpPassword, s.Reserved52, kFtpStampAt, pool_.KeptFtpPassword)) {
        unreadableSecrets_.push_back("FTP password");
    }
    if (!ReadSecret(s_.Secrets, s.WebAccountPassword, s.Reserved52, kWebAccountStampAt,
                    pool_.KeptWebAccountPassword)) {
        unreadableSecrets_.push_back("web-entry account password");
    }
    for (std::size_t r = 1; r <= 6; ++r) pool_.StandardPointsR[r] = pool_.Setup.StandardPoints[r - 1];
}

template <class R>
void PoolFiles::ReadRecord(std::size_t offset, std::string_view what, R& record) {
    std::string bytes;
    std::optional<Failure> f = ReadAt(offset, R::kSize, bytes);
    if (!f && bytes.size() < R::kSize) f = NumberedFailure(ErrorNumber::ReadPastEnd);
    if (f) return StepFailed("Error trying to read " + std::string(what) + " data from " + Shown() + ".", *f);
    DecodeFrom(bytes, 0, record);
}

void PoolFiles::ReadPairingsRecord() { ReadRecord(kPairingsOffset, "pairings", pool_.Pairings); }

void PoolFiles::ReadReportRecord() {
    ReadRecord(kReportOffset, "report", pool_.Report);
    if (!flags_.ErrorFlag) repairedSettings_ += RepairPageBreaks(pool_.Report, pool_.Setup);
}

int PoolFiles::CleanLoadedPickSets() {
    int changed = CleanPickSet(FirstGames(pool_.Pairings.Result)) + CleanPickSet(FirstGames(pool_.Setup.DefaultPicks));
    std::int16_t& playIn = pool_.Pairings.PlayInResult;
    if (playIn != 0 && playIn != 64 && playIn != 65) {
        playIn = 0;
        ++changed;
    }
    PlayerTable& t = pool_.Players;
    for (int p = 1; p <= t.PlayerCount; ++p) {
        PickRow& row = t.PlayerPicks[static_cast<std::size_t>(p)];
        changed += CleanPickSet(std::span<std::int16_t, kGames>(row.data() + 1, kGames));
    }
    return changed;
}

void PoolFiles::TellUnreadableSecrets() {
    if (unreadableSecrets_.empty()) return;
    const bool both = unreadableSecrets_.size() > 1;
    const std::string what = both ? "The " + unreadableSecrets_[0] + " and the " + unreadableSecrets_[1]
                                  : "The " + unreadableSecrets_[0];
    s_.Msgs.ShowInfoMessage(what + " of " + Shown() + (both ? " were" : " was") +
                            " protected for another user or on another computer and cannot be used here.\n\n" +
                            (both ? "They are" : "It is") +
                            " kept in the file as " + (both ? "they are" : "it is") +
                            "; enter " + (both ? "them" : "it") + " again in the pool's settings to use " +
                            (both ? "them" : "it") + " here.");
}

void PoolFiles::TellWhatWasRepaired(int cleanedValues) {
    MessageText text;
    if (unreadPlayers_ > 0) {
        text = Shown() + " holds " + std::to_string(unreadPlayers_) +
               (unreadPlayers_ == 1 ? " player record that" : " player records that") +
               " could not be read; they were left out.";
    }
    if (cleanedValues > 0) {
        if (!text.Empty()) text += "\n\n";
        text += std::to_string(cleanedValues) +
                (cleanedValues == 1 ? " pick or result" : " picks or results") + " in " + Shown() +
                " did not fit the bracket and now read as not played or no pick.";
    }
    if (repairedSettings_ > 0) {
        if (!text.Empty()) text += "\n\n";
        text += std::to_string(repairedSettings_) +
                (repairedSettings_ == 1 ? " report setting" : " report settings") + " in " + Shown() +
                (repairedSettings_ == 1 ? " was" : " were") + " out of range and now " +
                (repairedSettings_ == 1 ? "has its default value." : "have their default values.");
    }
    if (text.Empty()) return;
    s_.Msgs.ShowInfoMessage(text + "\n\nThe file itself stays as it is until the pool is saved.");
}

void PoolFiles::ReadPoolPlayers() {
    PlayerTable& t = pool_.Players;
    const MessageText sentence = "Error trying to read player data from " + Shown() + ".";
    constexpr std::size_t kRecord = PlayerRecord::kSize;
    // One record more than the table can hold tells a file that is too big.
    const std::size_t most = (static_cast<std::size_t>(kMaxPlayers) + 1) * kRecord;
    std::size_t held = 0;
    if (auto f = BytesFrom(readFd_, kPlayersOffset, most, held)) return StepFailed(sentence, *f);
    const std::size_t count = held / kRecord;
    if (count > static_cast<std::size_t>(kMaxPlayers)) {
        s_.Msgs.ShowInfoMessage(Shown() + " holds more than " + std::to_string(kMaxPlayers) +
                                " players, the most that a pool can hold.  It cannot be loaded.");
        flags_.ErrorFlag = true;
        return;
    }
    // A last record cut short by the end of the file is not taken in; the
    // user is told, like for a record without a player ID.
    bool cutShort = held % kRecord != 0;
    unreadPlayers_ = 0;

    // The capacity grows in its steps until every record has room, as a read
    // that starts again after each growth leaves it; the columns are sized once.
    int capacity = t.PlayerCapacity;
    while (static_cast<int>(count) > capacity) capacity = std::min<int>(capacity + kPlayerGrowthStep, kMaxPlayers);
    t.PlayerCapacity = static_cast<std::int16_t>(capacity);
    t.PlayerCount = t.PlayerCapacity;
    ClearPlayerArrays(t);
    t.PlayerCount = 0;
    t.TargetPlayerIndex = 1;

    // A block of records at a time: a buffer the size of the whole section
    // costs more in fresh memory than the reading itself.
    constexpr std::size_t kBlockRecords = 128;
    std::string block;
    for (std::size_t first = 0; first < count; first += kBlockRecords) {
        const std::size_t wanted = std::min(kBlockRecords, count - first);
        if (auto f = ReadAt(kPlayersOffset + first * kRecord, wanted * kRecord, block)) {
            return StepFailed(sentence, *f);
        }
        const std::size_t whole = block.size() / kRecord;
        for (std::size_t k = 0; k < whole; ++k) {
            DecodeFrom(block, k * kRecord, t.RecordBuffer);
            if (!HasPlayerId(t.RecordBuffer)) {
                ++unreadPlayers_;
                continue;
            }
            MovePlayerRecordToArrays(t);
            t.PlayerCount = t.TargetPlayerIndex;
            t.TargetPlayerIndex = static_cast<std::int16_t>(t.TargetPlayerIndex + 1);
        }
        // The file got shorter meanwhile: it ends with what was read.
        if (whole < wanted) {
            cutShort = block.size() % kRecord != 0;
            break;
        }
    }
    if (cutShort) ++unreadPlayers_;
    // No players: the columns keep the capacity.
    if (t.PlayerCount > 0) ResizePlayerArrays(t);
}

// ---- open and close ----

void PoolFiles::OpenPoolFile(bool forSave) {
    const MessageText sentence = "Error trying to open " + Shown() + ".";
    if (forSave) {
        std::filesystem::path target = pool_.PoolPath;
        // A link keeps pointing at the pool: the file it names is replaced.
        std::error_code ec;
        if (std::filesystem::is_symlink(target, ec)) {
            target = std::filesystem::weakly_canonical(target, ec);
            if (ec) return StepFailed(sentence, FailureFromErrno(ec.value()));
        }
        // A new pool file is the organiser's alone: it holds e-mail addresses.
        if (auto f = writer_.Open(target, 0600)) StepFailed(sentence, *f);
        return;
    }
    // Read-only: a load never creates or changes a file. Not blocking, so a
    // pipe of that name cannot hold the program up.
    const int fd = ::open(pool_.PoolPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        return StepFailed(sentence, FailureFromErrno(err));
    }
    struct stat st {};
    std::optional<Failure> refused;
    if (::fstat(fd, &st) != 0) {
        refused = FailureFromErrno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        // A folder, pipe or device is no pool file.
        refused = NumberedFailure(ErrorNumber::BadFileName);
    }
    if (refused) {
        ::close(fd);
        return StepFailed(sentence, *refused);
    }
    readFd_ = fd;
}

void PoolFiles::ClosePoolFile() {
    const MessageText sentence = "Error trying to close " + Shown() + ".";
    if (readFd_ >= 0) {
        const int fd = readFd_;
        readFd_ = -1;
        if (::close(fd) != 0) StepFailed(sentence, FailureFromErrno(errno));
        return;
    }
    if (!writer_.IsOpen()) return;
    // After a failed step the unfinished file goes; the old one stays.
    if (flags_.ErrorFlag) {
        writer_.Discard();
        return;
    }
    if (auto f = writer_.Commit()) StepFailed(sentence, *f);
}

// ---- save ----

SaveTarget CheckSaveTarget(const std::filesystem::path& path, const MessageText& shown, Messages& messages) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        if (IsLookupMiss(err)) return SaveTarget::Absent;
        messages.ShowErrorMessage(FailureText("Error trying to save " + shown + ".", FailureFromErrno(err)));
        return SaveTarget::Refused;
    }
    // Read-only: no write permission for its owner, or none for this user.
    // System: anything but a regular file. A dot name (hidden) is the user's
    // own choice of name and is saved like any other.
    if (!S_ISREG(st.st_mode) || MarkedReadOnly(st.st_mode, ReplacingFile::kCurrentFolder, path)) {
        messages.ShowInfoMessage(ReadOnlyFileText(shown));
        return SaveTarget::Refused;
    }
    return SaveTarget::Existing;
}

bool PoolFiles::RefusedTarget() {
    const SaveTarget target = CheckSaveTarget(pool_.PoolPath, Shown(), s_.Msgs);
    targetExisted_ = target == SaveTarget::Existing;
    if (target != SaveTarget::Refused) return false;
    flags_.ErrorFlag = true;
    return true;
}

bool PoolFiles::SavePoolFile(SaveMode mode) {
    flags_.ErrorFlag = false;
    PoolTrust trust(s_.ProgramFolder, s_.Secrets);
    if (RefusedTarget()) return false;

    saving_ = true;
    OpenPoolFile(true);
    if (!flags_.ErrorFlag) SaveOptions();
    if (!flags_.ErrorFlag) SavePairings();
    if (!flags_.ErrorFlag) SaveReportData();
    if (!flags_.ErrorFlag && mode != SaveMode::MiniWithoutPlayers) SavePlayers(mode);
    ClosePoolFile();
    saving_ = false;
    if (flags_.ErrorFlag) return false;

    if (mode != SaveMode::Normal) return true;
    pool_.PoolChanged = false;
    RecordConfirmedPaths(pool_, trust);
    if (pool_.Setup.NetworkDeploy.Is('Y')) CopyPoolToNetwork();
    flags_.PlayersSinceSave = 0;
    return true;
}

void PoolFiles::WriteStep(const MessageText& sentence, std::string_view bytes) {
    if (auto f = writer_.Write(bytes)) StepFailed(sentence, *f);
}

void PoolFiles::SaveOptions() {
    const MessageText sentence = "Error trying to save options to " + Shown() + ".";
    pool_.Setup.FormatTag = kPoolFormatTag;
    pool_.Setup.Reserved1 = " ";
    SetupRecord stored = pool_.Setup;
    try {
        StoreSecret(s_.Secrets, stored.FtpPassword, stored.Reserved52, kFtpStampAt, pool_.KeptFtpPassword,
                    "The FTP password");
        StoreSecret(s_.Secrets, stored.WebAccountPassword, stored.Reserved52, kWebAccountStampAt,
                    pool_.KeptWebAccountPassword, "The web-entry account password");
    } catch (const ZbError& e) {
        return StepFailed(sentence, e.AsFailure());
    }
    std::vector<std::uint8_t> bytes;
    AppendEncoded(bytes, stored);
    WriteStep(sentence, AsText(bytes));
}

void PoolFiles::SavePairings() {
    std::vector<std::uint8_t> bytes;
    AppendEncoded(bytes, pool_.Pairings);
    WriteStep("Error trying to save pairings to " + Shown() + ".", AsText(bytes));
}

void PoolFiles::SaveReportData() {
    std::vector<std::uint8_t> bytes;
    AppendEncoded(bytes, pool_.Report);
    WriteStep("Error trying to save report data to " + Shown() + ".", AsText(bytes));
}

void PoolFiles::SavePlayers(SaveMode mode) {
    const MessageText sentence = "Error trying to save players to " + Shown() + ".";
    PlayerTable& t = pool_.Players;
    std::vector<std::uint8_t> batch;
    batch.reserve(std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(t.PlayerCount, 0)), kPlayerBatch) *
                  PlayerRecord::kSize);
    for (int n = 1; n <= t.PlayerCount; ++n) {
        t.TargetPlayerIndex = static_cast<std::int16_t>(n);
        LoadPlayerRecord(t, mode, pool_.Pairings.Result, flags_.MiniPoolRepick);
        AppendEncoded(batch, t.RecordBuffer);
        if (batch.size() >= kPlayerBatch * PlayerRecord::kSize || n == t.PlayerCount) {
            WriteStep(sentence, AsText(batch));
            if (flags_.ErrorFlag) return;
            batch.clear();
        }
    }
}

// ---- Save As, start-up, network ----

SaveAsResult PoolFiles::SaveFileAs() {
    flags_.SavePromptCancelled = false;
    SaveDialogRequest request;
    request.Title = "Save File As";
    request.Filter = "Pool Files (*.zb)|*.zb|All Files (*.*)|*.*";
    request.FilterIndex = 1;
    request.DefaultExtension = std::string(kPoolExtension);
    // A new pool proposes its title as the file's name.
    const std::string stem = SafeFileStem(pool_.Setup.TourneyName.View());
    // The pool's own path is native; a title is stored text.
    request.FileName = !IsUntitledPoolPath(pool_.PoolPath) ? StoredFromPath(pool_.PoolPath)
                       : stem.empty()                     ? StoredPathFromUtf8("*.zb")
                                                          : StoredPathFromUtf8(StoredToUtf8(stem) + "." + std::string(kPoolExtension));

    SaveDialogResult chosen;
    if (s_.SaveDialog) {
        NormalPointer normal(s_.Msgs);
        chosen = s_.SaveDialog->ShowSaveDialog(request);
    } else {
        chosen.kind = SaveDialogResult::Kind::Failed;
        chosen.failure = {static_cast<int>(ErrorNumber::PathFileAccess), "No file dialog is available"};
    }
    BusyPointer busy(s_.Msgs);

    SaveAsResult result = SaveAsResult::Saved;
    if (chosen.kind == SaveDialogResult::Kind::Cancelled) {
        flags_.SavePromptCancelled = true;
        result = SaveAsResult::Cancelled;
    } else if (chosen.kind == SaveDialogResult::Kind::Failed) {
        s_.Msgs.ShowErrorMessage(FailureText("An error occurred trying to select file.", chosen.failure));
        flags_.SavePromptCancelled = true;
        result = SaveAsResult::Failed;
    } else {
        pool_.PoolPath = chosen.path;
        if (SavePoolFile(SaveMode::Normal)) {
            flags_.PlayersSinceSave = 0;
            UpdateRecentFiles(s_.Prefs, StoredFromPath(pool_.PoolPath), s_.RecentMenu);
        } else {
            result = SaveAsResult::Failed;
        }
    }
    return result;
}

void PoolFiles::OpenStartupFile(const std::filesystem::path& commandLine) {
    const std::string given = commandLine.string();
    std::filesystem::path name{std::string(Trim(given))};
    // The start-up pool is the organiser's entry: a path in its stored form,
    // from the program folder when it is not a full one.
    const StoredPath& startup = s_.Prefs.PrefStartupFile;
    if (name.empty() && !startup.IsBlank()) name = OrganizerFullPath(startup, s_.ProgramFolder);
    flags_.StartupFileStatus = StartupFileState::Fine;
    if (name.empty()) return ReplaceByNewPool();

    // The name as given, then with the pool extension. Why the first
    // lookup failed tells a missing file from a name that is not valid.
    auto load = [this](const std::filesystem::path& path) {
        pool_.PoolPath = path;
        LoadPoolFile();
    };
    int err = 0;
    if (IsOrdinaryFile(name, err)) return load(name);
    int ignored = 0;
    std::filesystem::path withExtension = name;
    withExtension += "." + std::string(kPoolExtension);
    if (IsOrdinaryFile(withExtension, ignored)) return load(withExtension);
    flags_.StartupFilePath = name;
    flags_.StartupFileStatus = (err == 0 || IsLookupMiss(err)) ? StartupFileState::NotFound : StartupFileState::NotValid;
    ReplaceByNewPool();
}

std::string OutgoingPoolCopy(std::string saved) {
    if (saved.size() < SetupRecord::kSize) return saved;
    // The players need none of the organiser's upload account: the FTP host,
    // user and password and the web-account password go out blank with blank
    // stamps, in the same record layout. The setup is the one in the saved
    // bytes, so unsaved changes stay out of the copy.
    SetupRecord copy;
    DecodeFrom(saved, 0, copy);
    copy.FtpHost = "";
    copy.FtpUser = "";
    copy.FtpPassword = "";
    copy.WebAccountPassword = "";
    std::string reserved = copy.Reserved52.Str();
    reserved.replace(kFtpStampAt, kSecretStampSize, kSecretStampSize, ' ');
    reserved.replace(kWebAccountStampAt, kSecretStampSize, kSecretStampSize, ' ');
    copy.Reserved52 = reserved;
    std::vector<std::uint8_t> bytes;
    AppendEncoded(bytes, copy);
    saved.replace(0, bytes.size(), AsText(bytes));
    return saved;
}

void PoolFiles::CopyPoolToNetwork() {
    const StoredPath folder = pool_.Setup.NetworkFolder.Path();
    std::optional<Failure> failure;
    const ConfirmedPath target = ConfirmedPoolPath(pool_, PathSetting::NetworkFolder, PathFence{s_.ProgramFolder, {}});
    if (folder.empty()) {
        // No folder: the copy must not land in whatever the current folder is.
        failure = NumberedFailure(ErrorNumber::PathNotFound);
    } else {
        // Through the folder that was confirmed, like the report folder: a
        // link put in its place since leads the copy nowhere.
        const OpenedFolder opened = OpenConfirmedFolder(target, false);
        failure = opened.failure;
        if (!failure) {
            const FileRead saved = ReadWholeFile(pool_.PoolPath, kPoolFileMost);
            failure = saved.failure;
            if (!failure) failure = opened.folder->Write("network.dat", OutgoingPoolCopy(saved.bytes));
        }
    }
    if (failure) s_.Msgs.ShowInfoMessage(FailureText("Error trying to syncronize network files to:\n\n" + PathText(folder), *failure));
}

void PoolFiles::CheckNetworkFolder() {
    if (!pool_.Setup.NetworkDeploy.Is('Y')) return;
    const StoredPath path = pool_.Setup.NetworkFolder.Path();
    const MessageText folder = PathText(path);
    constexpr const char* kNotReflected = "Any changes you make will not be reflected in network files.";
    struct stat st {};
    const std::string lookup = PathFromStored(path).string();
    const int err = lookup.empty() ? ENOENT : (::stat(lookup.c_str(), &st) == 0 ? 0 : errno);
    if (err == 0 && S_ISDIR(st.st_mode)) return;
    if (err != 0 && !IsLookupMiss(err)) {
        s_.Msgs.ShowInfoMessage(FailureText("The connection to the network path could not be made.\n\n" + folder,
                                            FailureFromErrno(err)) +
                                "\n\n" + kNotReflected);
        return;
    }
    s_.Msgs.ShowInfoMessage("The connection to network path could not be made.\n\n" + folder + "\n\n" + kNotReflected);
}

}  // namespace zb

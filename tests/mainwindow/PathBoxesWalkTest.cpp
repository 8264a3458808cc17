// Every box that holds a path, in every dialog the running program's
// commands open: given a path ending in each of the hard names, Ok stores
// exactly that path in the path form, the dialog shows exactly the name when
// it opens again, and its Browse proposes exactly that folder or file. Every
// pool setting that names a place on this computer is filled by such a box,
// so a path box switched to the text form fails here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "CommandHarness.h"
#include "DialogProbe.h"
#include "DialogWalk.h"
#include "model/NewPool.h"
#include "model/StoredPath.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "shell/PoolTrust.h"
#include "shell/Settings.h"
#include "support/CaseNames.h"
#include "support/Files.h"
#include "support/HardNames.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The bytes of every setting, by its name; a setting held as a path gives
// its stored form.
std::map<std::string, std::string> SettingBytes(const zb::Settings& settings) {
    std::map<std::string, std::string> out;
    zb::Settings::Fields(settings, [&](const auto& row, const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (requires { zbtest::BytesOf(value); }) {
            out[std::string(row.name)] = zbtest::BytesOf(value);
        } else if constexpr (std::is_convertible_v<V, std::string>) {
            out[std::string(row.name)] = value;
        }
    });
    return out;
}

// Every stored value of the pool and the settings, by a name of its own.
std::map<std::string, std::string> StoredValues(zb::Program& program) {
    std::map<std::string, std::string> all = PoolFieldBytes(program.session.pool);
    for (auto& [name, bytes] : SettingBytes(program.session.settings)) all["setting " + name] = bytes;
    return all;
}

// A box holds a path when it keeps what it is given code point for code
// point: an accent typed apart stays apart, where stored text composes it.
bool HoldsAPath(QWidget* box) {
    auto* line = qobject_cast<QLineEdit*>(box);
    if (!line) return false;
    const QString was = line->text();
    line->setText(QString::fromUtf8("cafe\u0301"));
    const bool path = zb::StoredBoxText(box) == "cafe&#769;";
    line->setText(was);
    return path;
}

// The places a box's field has; a setting has no room of its own.
std::size_t RoomOf(const QWidget* box) {
    const std::optional<zb::StoredBoxRoom> room = zb::StoredRoomOf(box);
    return room ? room->room : std::numeric_limits<std::size_t>::max();
}

// The Browse button beside a box: a button of the same parent on the box's
// row, after it.
QAbstractButton* BrowseButtonOf(QWidget* box) {
    QAbstractButton* best = nullptr;
    int bestDistance = 0;
    const QRect at = box->geometry();
    for (QAbstractButton* b : box->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = b->geometry();
        if (r.left() < at.left() || std::abs(r.center().y() - at.center().y()) > at.height()) continue;
        if (!qobject_cast<QPushButton*>(b)) continue;
        const int distance = r.left() - at.right();
        if (!best || distance < bestDistance) best = b, bestDistance = distance;
    }
    return best;
}

// A mark of what the dialog shows: the page of each of its stacks.
QString PageOf(const QWidget* dialog) {
    QString mark;
    for (const QStackedWidget* s : dialog->findChildren<QStackedWidget*>()) mark += QString::number(s->currentIndex()) + ",";
    return mark;
}

// Ok, or Next until Finish: false when a page refuses to be left.
void TakeDialog(QWidget* dialog) {
    const QPointer<QWidget> d(dialog);
    for (int clicks = 0; clicks < 12 && d && d->isVisible(); ++clicks) {
        QAbstractButton* ok = OkButtonOf(dialog);
        if (!ok) return;
        const QString page = PageOf(dialog);
        ok->click();
        if (d && d->isVisible() && PageOf(dialog) == page) return;
    }
}

// A new pool as the program makes one (its report folder, columns, page
// extension), with two players; the entry script's and data file's names and
// a data path outside the published folders, as the Deploy via Web wizard
// asks for them before its last page.
zb::Pool PathWalkPool() {
    FakeMessagePort port;
    zb::Messages messages(port);
    const fs::path program = MakeTempDir("pathwalk");
    fs::copy_file(ShippedData("TEMPLATE.DAT"), program / "TEMPLATE.DAT");
    zb::Pool pool;
    zb::NewPool(pool, {program, &messages});
    AddFullPlayer(pool, "Smith,Ann");
    AddFullPlayer(pool, "Jones,Bob");
    pool.Setup.FtpChunkSize = 4096;
    pool.Setup.WebScriptFile = zb::StoredPathFromUtf8("pickentry.pl");
    pool.Setup.PerlPath = "#!/usr/bin/perl";
    pool.Setup.WebDataFile = zb::StoredPathFromUtf8("entries.zbw");
    pool.Setup.WebDataPath = zb::StoredFromPath(MakeTempDir("private") / "");
    pool.Setup.WebFolder = zb::StoredFromPath(MakeTempDir("pages"));
    return pool;
}

// A path box met by the walk: the command that opens its dialog.
struct PathBox {
    std::string command;
    std::string dialog;  // its class
    std::string box;     // its object name
    std::size_t room = 0;
};

class PathBoxWalk {
public:
    PathBoxWalk() : walk_(PathWalkPool()) {
        walk_.UseInertBrowser();
        walk_.Closer().answer = [this](QWidget* w) { return Answer(w); };
    }

    // Every path box of every dialog a command opens, with the first command that opens it.
    std::vector<PathBox> Find() {
        std::vector<PathBox> found;
        std::set<std::string> seen;
        finding_ = [&](const std::string& command, QWidget* dialog) {
            const std::string cls = dialog->metaObject()->className();
            for (QWidget* box : TypedBoxes(dialog))
                // One dialog class may fill other fields by its title (the rules, prizes, news).
                if (HoldsAPath(box) &&
                    seen.insert(cls + " " + dialog->windowTitle().toStdString() + " " + box->objectName().toStdString()).second)
                    found.push_back({command, cls, box->objectName().toStdString(), RoomOf(box)});
        };
        for (const std::string& name : Commands()) Run(name);
        finding_ = nullptr;
        return found;
    }

    // What became of a path given to the box and taken with Ok: the stored
    // values that now hold exactly `stored`, and what the box, and its
    // Browse, show when the dialog opens again.
    struct Outcome {
        std::vector<std::string> holders;
        std::optional<QString> shownAgain;
        std::optional<QString> proposed;
        std::set<zb::PathSetting> settings;  // the local path settings now at the path
        bool taken = false;                  // the dialog came and Ok was clicked
        std::vector<std::string> said;       // what the program said on Ok
    };
    Outcome Give(const PathBox& b, const QString& path, const std::string& stored, bool browse) {
        Outcome out;
        walk_.Reset(b.command);
        const auto before = StoredValues(walk_.Program());
        act_ = [&](QWidget* dialog) {
            if (dialog->metaObject()->className() != b.dialog) return false;
            auto* box = dialog->findChild<QLineEdit*>(QString::fromStdString(b.box));
            if (!box) return false;
            ShowBoxPage(dialog, box);
            box->setText(path);
            TakeDialog(dialog);
            out.taken = true;
            return true;
        };
        Run(b.command);
        out.said = walk_.Port().boxes;
        const auto after = StoredValues(walk_.Program());
        for (const auto& [name, bytes] : after) {
            const auto was = before.find(name);
            const std::string_view trimmed = zb::TrimRight(bytes);
            if (trimmed == stored && (was == before.end() || was->second != bytes)) out.holders.push_back(name);
        }
        for (const zb::PathSetting s : zb::kAllSettings)
            if (zb::IsLocalPathSetting(s) && zb::PathSettingValue(walk_.Program().session.pool, s) == stored)
                out.settings.insert(s);
        // Opened again on what Ok kept.
        act_ = [&](QWidget* dialog) {
            if (qobject_cast<QFileDialog*>(dialog)) {
                auto* f = qobject_cast<QFileDialog*>(dialog);
                const QStringList files = f->selectedFiles();
                out.proposed = files.isEmpty() ? f->directory().absolutePath() : files.first();
                return false;
            }
            if (dialog->metaObject()->className() != b.dialog) return false;
            auto* box = dialog->findChild<QLineEdit*>(QString::fromStdString(b.box));
            if (!box) return false;
            ShowBoxPage(dialog, box);
            out.shownAgain = box->text();
            if (QAbstractButton* browseButton = browse ? BrowseButtonOf(box) : nullptr) browseButton->click();
            return false;
        };
        Run(b.command);
        act_ = nullptr;
        return out;
    }

private:
    static std::vector<std::string> Commands() {
        std::vector<std::string> names;
        for (const std::string& name : MenuAndTreeItemNames())
            if (name != "MNU_Exit" && name != "MNU_Game_New" && name != "MNU_Game_Close") names.push_back(name);
        return names;
    }

    void Run(const std::string& name) {
        QAction* a = walk_.Window().Action(QString::fromStdString(name));
        if (!a || !a->isEnabled() || (name.find('(') != std::string::npos && !a->isVisible())) return;
        if (finding_) walk_.Reset(name);
        command_ = name;
        a->trigger();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!qobject_cast<QDialog*>(w) || !w->isVisible()) continue;
            Answer(w);
            if (w->isVisible()) w->close();
        }
    }

    // Each dialog once: looked at, or acted on; then the closer closes it.
    bool Answer(QWidget* w) {
        if (w->property("zbPathRunning").toBool()) return true;
        if (w->property("zbPathSeen").toBool()) return false;
        if (qobject_cast<QMessageBox*>(w)) return false;
        w->setProperty("zbPathSeen", true);
        if (finding_ && !qobject_cast<QFileDialog*>(w)) finding_(command_, w);
        if (!act_) return false;
        w->setProperty("zbPathRunning", true);
        const QPointer<QWidget> dialog(w);
        const bool taken = act_(w);
        if (!dialog) return true;
        w->setProperty("zbPathRunning", false);
        // A dialog whose Ok closed it keeps its result; one that refused is cancelled.
        if (taken && w->isVisible()) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
        }
        return taken;
    }

    ProgramWalk walk_;
    std::string command_;
    std::function<void(const std::string&, QWidget*)> finding_;
    std::function<bool(QWidget*)> act_;
};

// Path settings whose box only a dialog opened from inside another dialog
// holds, where the walk does not go, and the test that gives them the names.
const std::set<zb::PathSetting> kFilledOutsideTheWalk = {
    // The folder dialog that switching the network copy on opens:
    // PathDoors' "the network folder dialog proposes a folder ..." door.
    zb::PathSetting::NetworkFolder,
};

// Where a box has room for a path in a temporary folder: a folder, a file,
// the folder closed by its separator (for a box that joins a name to it) and
// a page file (for a box that takes only those). Else the bare name, a name
// on a server; a name the box has no room for is refused, as the room walk
// checks, and has no tries here.
struct PathTries {
    fs::path root;
    std::vector<fs::path> paths;
};
PathTries TriesFor(const PathBox& b, const std::string& name) {
    const fs::path root = MakeTempDir("pathbox");
    const fs::path folder = root / "d" / name;
    const fs::path file = root / "f" / name;
    const fs::path page = root / "f" / (name + ".htm");
    fs::create_directories(folder);
    WriteFile(file, "x");
    WriteFile(page, "<p>x</p>");
    // A box for a server's interpreter line takes the file after "#!".
    if (zbtest::BytesOf(zb::StoredFromPath(page)).size() <= b.room) return {root, {folder, file, folder / "", page, fs::path("#!" + file.string())}};
    if (zbtest::BytesOf(zb::StoredPathFromUtf8(name)).size() > b.room) return {root, {}};
    // A bare name also closed by its separator (a folder a file name is
    // joined to) and after "#!" (a box for an interpreter line).
    return {root, {fs::path(name), fs::path(name + "/"), fs::path("#!" + name)}};
}

// The first try the box keeps and its Browse, if any, proposes; else the
// first it keeps; else the last tried.
std::pair<PathBoxWalk::Outcome, QString> FirstKept(PathBoxWalk& walk, const PathBox& b, const std::vector<fs::path>& tries) {
    PathBoxWalk::Outcome o;
    QString given;
    for (const fs::path& path : tries) {
        const QString g = QString::fromStdString(path.string());
        PathBoxWalk::Outcome t = walk.Give(b, g, zbtest::BytesOf(zb::StoredPathFromUtf8(path.string())), path.is_absolute());
        const bool kept = !t.holders.empty();
        if (kept || o.holders.empty()) o = std::move(t), given = g;
        if (kept && (!o.proposed || *o.proposed == given)) break;
    }
    return {std::move(o), given};
}

// One name a row, each in a process of its own: every box of the walk given
// a path ending in the name.
class PathBoxesWalkName : public ::testing::TestWithParam<HardName> {};

TEST_P(PathBoxesWalkName, EveryPathBoxStoresShowsAndProposesExactlyTheNameGiven) {
    const HardName& n = GetParam();
    PathBoxWalk walk;
    const std::vector<PathBox> boxes = walk.Find();
    EXPECT_FALSE(boxes.empty());
    for (const PathBox& b : boxes) {
        SCOPED_TRACE(b.dialog + " " + b.box + " (" + b.command + "), " + n.label);
        const PathTries tries = TriesFor(b, n.name);
        if (tries.paths.empty()) continue;
        const auto [o, given] = FirstKept(walk, b, tries.paths);
        if (o.holders.empty()) {
            std::string said;
            for (const std::string& text : o.said) said += "\n  \"" + text + "\"";
            ADD_FAILURE() << (o.taken ? "Ok kept the path in no field or setting" : "the dialog did not come") << said;
            continue;
        }
        EXPECT_EQ(o.shownAgain.value_or(QStringLiteral("(not shown)")).toStdString(), given.toStdString());
        // A Browse that proposes a place of its own (the home folder)
        // names nothing of the box; one that proposes the box's place
        // names it exactly.
        // A file dialog may show the file's folder without choosing it.
        if (o.proposed && o.proposed->startsWith(QString::fromStdString(tries.root.string())) &&
            !(fs::is_regular_file(given.toStdString()) &&
              o.proposed->toStdString() == fs::path(given.toStdString()).parent_path().string())) {
            EXPECT_EQ(o.proposed->toStdString(), given.toStdString()) << "proposed by Browse";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PathBoxesWalk, PathBoxesWalkName, ::testing::ValuesIn(kHardNames),
                         [](const ::testing::TestParamInfo<HardName>& info) { return CaseName(info.param.label); });

// The other way: every setting that names a place here has a path box of
// the walk that keeps a path given to it.
TEST(PathBoxesWalk, EveryLocalPathSettingIsFilledByAPathBox) {
    PathBoxWalk walk;
    std::set<zb::PathSetting> filled;
    for (const PathBox& b : walk.Find()) {
        const PathTries tries = TriesFor(b, "plain");
        if (tries.paths.empty()) continue;
        const PathBoxWalk::Outcome o = FirstKept(walk, b, tries.paths).first;
        filled.insert(o.settings.begin(), o.settings.end());
    }
    for (const zb::PathSetting s : zb::kAllSettings)
        if (zb::IsLocalPathSetting(s) && !filled.count(s) && !kFilledOutsideTheWalk.count(s))
            ADD_FAILURE() << "path setting " << static_cast<int>(s) << " is filled by no path box of the walk";
}

}  // namespace
}  // namespace zbtest

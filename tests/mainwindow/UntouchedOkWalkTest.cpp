// Ok, or Next to Finish, on every dialog and wizard page the running program
// shows, and on every dialog only another dialog opens, with nothing
// touched, on a pool whose every text field is full: no byte of the pool
// changes but those an Ok is meant to set. A dialog class of the program
// that the walk never reached fails it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QStackedWidget>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "CommandHarness.h"
#include "DialogProbe.h"
#include "DialogWalk.h"
#include "InnerDialogs.h"
#include "model/Bracket.h"
#include "model/NewPool.h"
#include "model/Records.h"
#include "reports/framework/ui/PrintIt.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// The fields of fixed room that hold coded values, not text that is typed:
// numbers kept as text, alignments, sort keys, font names, version marks.
bool HoldsTypedText(std::string_view name) {
    for (const char* coded : {"Reserved", "Padding", "Wins", "Losses", "Score", "Ties", "Align", "Sort", "FontName",
                              ".Year", "DataVersion", "WebExtension", "PackageMembers"})
        if (name.find(coded) != std::string_view::npos) return false;
    return true;
}

// Fields that name a folder, and those that name a file. The Perl path is
// the script's first line, "#!" and the interpreter.
bool NamesFolder(std::string_view name) {
    for (const char* end : {"Folder", "Dir", "ScriptPath", "DataPath"})
        if (name.ends_with(end)) return true;
    return false;
}
bool NamesFile(std::string_view name) { return name.ends_with("File") || name.ends_with("Image"); }

enum class FullPool { Ascii, BeyondCodePage, StoredPaths };

// Fills every text field with as much as its room takes, each value begun
// with a tag of its own so that no two are alike.
class PoolFiller {
public:
    PoolFiller(FullPool kind, std::string folder) : kind_(kind), folder_(std::move(folder)) {}

    template <std::size_t N>
    void operator()(const std::string& name, zb::Text<N>& text) {
        if (N < 2 || !HoldsTypedText(name)) return;
        text = Value(name, N);
    }
    template <std::size_t N>
    void operator()(const std::string& name, zb::PathField<N>& path) {
        path = zbtest::StoredPathOfBytes(Value(name, N));
    }
    void operator()(const std::string&, std::int16_t&) {}
    void operator()(const std::string&, std::int32_t&) {}
    template <class T, std::size_t K>
    void operator()(const std::string& name, std::array<T, K>& values) {
        for (std::size_t i = 0; i < K; ++i) (*this)(name + "[" + std::to_string(i) + "]", values[i]);
    }
    template <class R>
    void Record(const std::string& record, R& r) {
        R::Fields(r, [&](const char* name, auto& value) { (*this)(record + "." + name, value); });
    }

private:
    std::string Tag() {
        std::string tag;
        for (int n = count_++; ; n = n / 26 - 1) {
            tag.insert(tag.begin(), static_cast<char>('A' + n % 26));
            if (n < 26) break;
        }
        return tag;
    }
    std::string Value(const std::string& name, std::size_t room) {
        std::string v = Tag();
        if (NamesFolder(name) || NamesFile(name)) {
            // In a folder of the walk where the room takes one. Beyond the
            // code page a path holds an accent apart, never composed in a
            // path; in the pool of stored paths a stored reference to "&"
            // that is not "&", and a folder is closed by "/".
            std::string path = (folder_.size() + 12 <= room ? folder_ + "/" : "") + v;
            if (kind_ == FullPool::StoredPaths) path += "&#38;";
            if (kind_ == FullPool::BeyondCodePage) path += "e&#769;&#1046;";
            // A file is a text file, which every file field takes.
            const std::string end = NamesFolder(name) ? (kind_ == FullPool::StoredPaths ? "/" : "") : ".txt";
            if (path.size() + end.size() <= room) path += std::string(room - path.size() - end.size(), 'x');
            return path + end;
        }
        if (kind_ == FullPool::BeyondCodePage && v.size() + 1 <= room) {
            v += "\xE9";  // "é", the code page's own
            while (v.size() + 7 <= room) v += "&#1046;";  // "Ж", beyond it
        }
        if (name.ends_with("PerlPath")) v = "#!" + v;
        return v + std::string(room > v.size() ? room - v.size() : 0, 'x');
    }

    FullPool kind_;
    std::string folder_;
    int count_ = 0;
};

// A new pool as the program makes one, with two players, its every text
// field then filled.
zb::Pool FullWalkPool(FullPool kind, const fs::path& folder) {
    FakeMessagePort port;
    zb::Messages messages(port);
    const fs::path program = folder / "program";
    fs::create_directories(program);
    fs::copy_file(ShippedData("TEMPLATE.DAT"), program / "TEMPLATE.DAT");
    zb::Pool pool;
    zb::NewPool(pool, {program, &messages});
    AddFullPlayer(pool, "Smith,Ann");
    AddFullPlayer(pool, "Jones,Bob");
    PoolFiller fill(kind, folder.string());
    fill.Record("Setup", pool.Setup);
    fill.Record("Pairings", pool.Pairings);
    fill.Record("Report", pool.Report);
    zb::PlayerTable& players = pool.Players;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(players.PlayerCount); ++i) {
        fill("Player.PlayerId", players.PlayerIds[i]);
        fill("Player.PlayerInfo1", players.PlayerInfo1Values[i]);
        fill("Player.PlayerInfo2", players.PlayerInfo2Values[i]);
        fill("Player.PlayerInfo3", players.PlayerInfo3Values[i]);
    }
    return pool;
}

// A field an Ok is meant to set, and why.
struct OkSets {
    const char* field;  // a field's name, or the start of its entries' names ("Report.X[")
    const char* reason;
    // Only this change of the field, when given.
    bool (*only)(std::string_view before, std::string_view after) = nullptr;
};

// The same folder with its closing separators taken off, and nothing else.
bool ClosingSeparatorsTakenOff(std::string_view before, std::string_view after) {
    const auto trimmed = [](std::string_view v) {
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        return v;
    };
    std::string_view b = trimmed(before);
    const std::string_view a = trimmed(after);
    if (b == a) return true;
    while (b.size() > 1 && b.back() == '/') {
        b.remove_suffix(1);
        if (b == a) return true;
    }
    return false;
}

// The folder "zbremote" in the folder above, which the network folder's
// chooser proposes as it opens.
bool ZbremoteProposed(std::string_view before, std::string_view after) {
    while (!after.empty() && after.back() == ' ') after.remove_suffix(1);
    while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
    if (before.size() > 1 && before.back() == '/') before.remove_suffix(1);
    const std::size_t cut = before.rfind('/');
    return cut != std::string_view::npos && after == std::string(before.substr(0, cut + 1)) + "zbremote/";
}

constexpr OkSets kOkSets[] = {
    {"Setup.SelectFromTeamList",
     "the pairings' Ok stores its Select from Team List box, which is hidden, and so off, where this computer "
     "has no team list for the template"},
    {"Setup.OutputFolder",
     "the report options' Ok checks the destination folder and takes its closing separators off the box, one by one",
     ClosingSeparatorsTakenOff},
    {"Setup.NetworkFolder",
     "the network folder chooser's Ok stores the folder it proposes, \"zbremote\" in the folder it opens on",
     ZbremoteProposed},
};

bool OkMaySet(const std::string& field, std::string_view before, std::string_view after) {
    for (const OkSets& s : kOkSets)
        if (*s.field && (field == s.field || (std::string_view(s.field).ends_with("[") && field.starts_with(s.field))))
            return s.only == nullptr || s.only(before, after);
    return false;
}

// The button that takes a dialog without an Ok: the report selection's
// Preview, the destination that writes no file; else the one Enter clicks.
QAbstractButton* UntouchedTakeButton(QWidget* dialog) {
    if (QAbstractButton* ok = OkButtonOf(dialog)) return ok;
    if (qobject_cast<zb::PrintIt*>(dialog)) return dialog->findChild<QAbstractButton*>(QStringLiteral("BUT_Preview"));
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisibleTo(dialog) && b->isEnabled()) return b;
    return nullptr;
}

// A mark of what the dialog shows: the page of each of its stacks.
QString PageMark(const QWidget* dialog) {
    QString mark;
    for (const QStackedWidget* s : dialog->findChildren<QStackedWidget*>()) mark += QString::number(s->currentIndex()) + ",";
    return mark;
}

// Field: command or dialog: from what to what.
using FieldChanges = std::map<std::string, std::map<std::string, std::string>>;

// The fields an Ok changed beyond what it is meant to set, under `by`.
void NoteChanges(const FieldBytes& before, const FieldBytes& after, const std::string& pool, const std::string& by,
                 FieldChanges& changed) {
    for (const auto& [field, bytes] : after) {
        const auto was = before.find(field);
        const std::string_view from = was == before.end() ? std::string_view{} : std::string_view(was->second);
        if ((was == before.end() || from != bytes) && !OkMaySet(field, from, bytes))
            changed[pool + field][by] = "\"" + std::string(from) + "\" to \"" + bytes + "\"";
    }
    for (const auto& [field, bytes] : before)
        if (!after.count(field)) changed[pool + field][by] = "gone";
}

class UntouchedOkWalk : public ::testing::TestWithParam<FullPool> {};

TEST_P(UntouchedOkWalk, OkOnEveryDialogChangesNoByteOfThePoolButWhatItSets) {
    const fs::path folder = MakeTempDir("okwalk");
    const zb::Pool pool = FullWalkPool(GetParam(), folder);
    ProgramWalk walk(pool);
    walk.UseInertBrowser();
    // The history file the template names, for Tournament History.
    fs::create_directory(walk.Folder() / "history");
    fs::copy_file(ShippedData("history/MEN.HIS"), walk.Folder() / "history" / "MEN.HIS");

    // Each dialog is taken with its Ok, and a wizard with Next until its
    // Finish; one whose Ok refuses, and whatever Qt asks, is closed.
    int oks = 0;
    std::set<std::string> reached;  // dialog classes shown, their Ok (if any) taken
    auto takeOk = [&oks, &reached](QWidget* w) {
        if (qobject_cast<QMessageBox*>(w) || qobject_cast<QFileDialog*>(w)) return false;
        reached.insert(w->metaObject()->className());
        if (w->property("zbOkRunning").toBool()) return true;  // its Ok is at work
        const QString mark = PageMark(w);
        const int clicks = w->property("zbOkClicks").toInt();
        if (clicks > 0 && w->property("zbOkMark").toString() == mark) return false;  // refused
        QAbstractButton* ok = UntouchedTakeButton(w);
        if (!ok || clicks >= 12) return false;
        w->setProperty("zbOkClicks", clicks + 1);
        w->setProperty("zbOkMark", mark);
        ++oks;
        w->setProperty("zbOkRunning", true);
        QTimer::singleShot(0, w, [w, ok = QPointer<QAbstractButton>(ok)] {
            const QPointer<QWidget> dialog(w);
            if (ok) ok->click();
            if (dialog) w->setProperty("zbOkRunning", false);
        });
        return true;
    };
    walk.Closer().answer = takeOk;

    FieldChanges changed;
    zb::frmMain& window = walk.Window();
    for (const std::string& name : MenuAndTreeItemNames()) {
        // Commands that put another pool in place of this one.
        if (name == "MNU_Exit" || name == "MNU_Game_New" || name == "MNU_Game_Close") continue;
        QAction* a = window.Action(QString::fromStdString(name));
        if (!a || !a->isEnabled() || (name.find('(') != std::string::npos && !a->isVisible())) continue;
        walk.Reset(name);
        const FieldBytes before = PoolFieldBytes(walk.Program().session.pool);
        oks = 0;
        a->trigger();
        QApplication::processEvents();
        // Windows that stay open beside the main window.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!qobject_cast<QDialog*>(w) || !w->isVisible()) continue;
            reached.insert(w->metaObject()->className());
            if (QAbstractButton* ok = UntouchedTakeButton(w); ok && !w->property("zbOkClicks").toInt()) {
                ++oks;
                ok->click();
            }
            QApplication::processEvents();
            w->close();
        }
        // What a command changes without a dialog (a lock, a deletion) is
        // not an Ok's.
        if (oks == 0) continue;
        NoteChanges(before, PoolFieldBytes(walk.Program().session.pool), "", name, changed);
    }
    // The dialogs only other dialogs open, each made as its opener makes it
    // on the same full pool, and taken as the program's own are.
    for (const auto& [cls, make] : inner::DialogsOpenedInside()) {
        SCOPED_TRACE(cls);
        inner::DialogParts parts(pool);
        const std::unique_ptr<QDialog> dialog = make(parts);
        const auto pools = parts.Pools();
        std::vector<FieldBytes> before;
        for (const auto& [name, open] : pools) before.push_back(PoolFieldBytes(*open));
        // Not modal, so that its Ok is taken here and not by the closer;
        // what that Ok opens is the closer's.
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        QApplication::processEvents();
        reached.insert(dialog->metaObject()->className());
        if (QAbstractButton* ok = UntouchedTakeButton(dialog.get())) ok->click();
        QApplication::processEvents();
        for (std::size_t i = 0; i < before.size(); ++i)
            NoteChanges(before[i], PoolFieldBytes(*pools[i].second), pools[i].first, cls, changed);
        for (const RecordedBox& box : parts.port.boxes)
            if (box.text.find("\n\nError: ") != std::string::npos) ADD_FAILURE() << cls << " failed: " << box.text;
    }
    for (const std::string& cls : DialogClassesOfTheBinary())
        if (!reached.count(cls)) ADD_FAILURE() << cls << ": no command opens it and it is not made as an inner dialog";
    for (const auto& [field, commands] : changed) {
        std::string by;
        for (const auto& [command, change] : commands) by += "\n  " + command + ": " + change;
        ADD_FAILURE() << field << " changed by Ok untouched:" << by;
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, UntouchedOkWalk,
                         ::testing::Values(FullPool::Ascii, FullPool::BeyondCodePage, FullPool::StoredPaths),
                         [](const ::testing::TestParamInfo<FullPool>& info) {
                             switch (info.param) {
                                 case FullPool::Ascii: return "Ascii";
                                 case FullPool::BeyondCodePage: return "BeyondCodePage";
                                 case FullPool::StoredPaths: return "StoredPaths";
                             }
                             return "";
                         });

}  // namespace
}  // namespace zbtest

// Every box of every dialog the program shows that the organiser types into
// either fills a stored field of fixed room, and then takes a value one place
// over that room without cutting it, and Ok (or a wizard's Next) refuses it
// naming the field and its places, or is marked as filling no such field.
// The dialogs are those every command of the running program opens, and
// those opened from inside them, made here; a dialog class of the program
// that neither shows, or a box the walk could not finish, is a failure too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QProcess>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTextEdit>
#include <QWidget>
#include <cxxabi.h>
#include <link.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <typeinfo>
#include <iterator>
#include <map>
#include <regex>

#include "CommandHarness.h"
#include "DialogProbe.h"
#include "DialogWalk.h"
#include "InnerDialogs.h"
#include "ImportFixture.h"
#include "mainwindow/players/ui/frmImport.h"
#include "model/Bracket.h"
#include "mainwindow/players/ui/frmDuplicate.h"
#include "pairings/ui/GameInfo.h"
#include "pairings/ui/LoadPair.h"
#include "pairings/ui/frmMatchups.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "model/StoredRoom.h"
#include "remote/ui/HostedEntriesWindow.h"
#include "remote/ui/Install.h"
#include "remote/ui/Network.h"
#include "remote/ui/ProgramMail.h"
#include "reports/export/ui/Export.h"
#include "scoring/Standings.h"
#include "scoring/ui/PlyrSumm.h"
#include "setup/SetupFixtures.h"
#include "setup/options/ui/ScoringPanel.h"
#include "setup/wizard/ui/Scenario.h"
#include "remote/ui/frmFTP.h"
#include "remote/ui/frmInet.h"
#include "remote/ui/frmSite.h"
#include "setup/tournament/ui/History.h"
#include "setup/tournament/ui/frmText.h"
#include "shell/ui/Folder.h"
#include "shell/ui/TaskDialog.h"
#include "shell/ui/Warning.h"
#include "shell/ui/Welcome.h"
#include "shell/ui/WorkingDialog.h"
#include "support/InertCommands.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using inner::DialogParts;
using inner::DialogsOpenedInside;

// The button that takes a dialog's boxes where it has no Ok: the one that
// uses what the box holds.
const std::map<std::string, const char*> kTakeButtons = {
    {"zb::HostedEntriesWindow", "cmdCheckStatus"},  // the password goes with every request
};

// The button that takes what a dialog's boxes hold: its Ok (a wizard's
// Next), else its default button.
QAbstractButton* TakeButtonOf(QWidget* dialog) {
    if (QAbstractButton* ok = OkButtonOf(dialog)) return ok;
    if (const auto named = kTakeButtons.find(dialog->metaObject()->className()); named != kTakeButtons.end())
        return dialog->findChild<QAbstractButton*>(QLatin1String(named->second));
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisibleTo(dialog)) return b;
    return nullptr;
}

// The texts of every message shown so far, where a dialog shows its messages.
using ShownMessages = std::function<std::vector<std::string>()>;

// What the walk found wrong with the boxes of the dialogs it saw.
struct BoxFindings {
    std::set<std::string> dialogs;
    std::vector<std::string> faults;

    void Inspect(QWidget* dialog, const ShownMessages& shown) {
        if (qobject_cast<QMessageBox*>(dialog) || qobject_cast<QFileDialog*>(dialog)) return;  // Qt's own
        const std::string cls = dialog->metaObject()->className();
        const std::string made = DynamicClassName(dialog);
        dialogs.insert(cls);
        if (made != cls) faults.push_back(made + ": shown as " + cls + ", without a meta object of its own");
        bool okOpen = true;  // until an Ok took a value over its room and closed the dialog
        for (QWidget* box : TypedBoxes(dialog)) {
            const std::string where = cls + " " + box->objectName().toStdString() + " (in " +
                                      (box->parentWidget() ? box->parentWidget()->objectName().toStdString() : "") + ")";
            try {
                const std::optional<zb::StoredBoxRoom> room = zb::StoredRoomOf(box);
                if (!room) {
                    if (!zb::HasNoStoredRoom(box)) faults.push_back(where + ": not marked");
                    continue;
                }
                // "Ч" is stored as "&#1063;", seven places: one place over a
                // room of six or more, and over a smaller room alone.
                const std::string over = "&#1063;" + std::string(room->room > 6 ? room->room - 6 : 0, 'a');
                const QString before = WalkBoxText(box);
                SetBoxText(box, zb::FromStored(over));
                if (zb::StoredBoxText(box) != over) faults.push_back(where + ": cuts a value over its room");
                ShowBoxPage(dialog, box);
                if (okOpen && box->isVisibleTo(dialog)) okOpen = RefusedOnOk(dialog, box, *room, where, shown);
                SetBoxText(box, before);
            } catch (const std::exception& e) {
                faults.push_back(where + ": the walk failed on it: " + e.what());
            }
        }
    }

private:
    // Clicks Ok on the box's value over its room: it must be refused with
    // the field and its places, and the dialog stay. Where Ok first asks for
    // a box left empty, the empty boxes are given a letter and Ok clicked
    // again. False once the dialog is gone.
    bool RefusedOnOk(QWidget* dialog, QWidget* box, const zb::StoredBoxRoom& room, const std::string& where,
                     const ShownMessages& shown) {
        // The refusal names the field (or "This field") and its places.
        std::string refusal = zb::StoredRoomRefusal(room.field, zb::StoredBoxText(box), room.room).value_or("");
        refusal.resize(refusal.find(" is too long: ") + 1);
        auto refusedNow = [&] {
            const std::size_t before = shown().size();
            if (QAbstractButton* ok = TakeButtonOf(dialog); ok && ok->isEnabled()) ok->click();
            const std::vector<std::string> after = shown();
            return std::any_of(after.begin() + static_cast<std::ptrdiff_t>(before), after.end(),
                               [&](const std::string& text) { return text.rfind(refusal, 0) == 0; });
        };
        if (!TakeButtonOf(dialog)) {
            faults.push_back(where + ": its dialog has no Ok");
            return false;
        }
        bool refused = refusedNow();
        if (!refused && dialog->isVisible()) {
            std::vector<std::pair<QWidget*, QString>> filled;
            for (QWidget* other : TypedBoxes(dialog)) {
                if (other == box || !zb::StoredRoomOf(other) || !WalkBoxText(other).isEmpty()) continue;
                filled.emplace_back(other, WalkBoxText(other));
                SetBoxText(other, QStringLiteral("a"));
            }
            if (!filled.empty()) refused = refusedNow();
            for (const auto& [other, text] : filled) SetBoxText(other, text);
        }
        if (!refused) faults.push_back(where + ": Ok did not refuse a value over its room");
        if (dialog->isVisible()) return true;
        faults.push_back(where + ": Ok closed its dialog on a value over its room");
        return false;
    }
};

// The class of every dialog shown while it watches.
class ShownDialogs : public QObject {
public:
    ShownDialogs() { qApp->installEventFilter(this); }
    ~ShownDialogs() override { qApp->removeEventFilter(this); }
    std::set<std::string> classes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) &&
            !qobject_cast<QMessageBox*>(watched) && !qobject_cast<QFileDialog*>(watched))
            classes.insert(watched->metaObject()->className());
        return false;
    }
};

TEST(StoredBoxesWalk, EveryTypedBoxOfEveryDialogIsMarkedAndTakesOnePlaceOver) {
    // Without results, the pairings and the setup open without a question.
    zb::Pool pool = WalkPool();
    for (int g = 1; g <= 63; ++g)
        pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(zb::NoPickValue(g));
    ProgramWalk walk(pool);
    walk.UseInertBrowser();
    // The history file the pool names, for Tournament History.
    fs::create_directory(walk.Folder() / "history");
    fs::copy_file(ShippedData("history/MEN.HIS"), walk.Folder() / "history" / "history.dat");

    BoxFindings found;
    ShownDialogs shown;
    const ShownMessages programMessages = [&] { return walk.Port().boxes; };
    auto inspectOnce = [&](QWidget* w) {
        if (w->property("zbBoxesSeen").toBool()) return;
        w->setProperty("zbBoxesSeen", true);
        try {
            found.Inspect(w, programMessages);
        } catch (const std::exception& e) {
            found.faults.push_back(std::string(w->metaObject()->className()) + ": the walk failed on it: " + e.what());
        }
    };
    walk.Closer().answer = [&](QWidget* w) {
        inspectOnce(w);
        return false;  // then closed
    };
    zb::frmMain& window = walk.Window();
    for (const std::string& name : MenuAndTreeItemNames()) {
        if (name == "MNU_Exit") continue;
        QAction* a = window.Action(QString::fromStdString(name));
        if (!a || !a->isEnabled() || (name.find('(') != std::string::npos && !a->isVisible())) continue;
        walk.Reset(name);
        a->trigger();
        QApplication::processEvents();
        // Windows that stay open beside the main window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && w->isVisible()) inspectOnce(w);
        // A failure the program caught where the click came in: the walk or
        // a dialog threw, and what it was doing stopped there.
        for (const std::string& box : walk.Port().boxes)
            if (box.find("\n\nError: ") != std::string::npos) found.faults.push_back(name + " failed: " + box);
    }
    // A question made where it is asked, of one of Qt's own dialog classes:
    // Deploy via E-mail asks it only for an entry page that posts to a
    // relative address.
    zb::AskSiteAddress(&window, "cgi-bin/entry.pl");
    EXPECT_TRUE(found.dialogs.count("QInputDialog"));
    for (const auto& [cls, make] : DialogsOpenedInside()) {
        DialogParts parts;
        const std::unique_ptr<QDialog> dialog = make(parts);
        EXPECT_EQ(dialog->metaObject()->className(), cls);
        dialog->show();
        found.Inspect(dialog.get(), [&] {
            std::vector<std::string> texts;
            for (const RecordedBox& box : parts.port.boxes) texts.push_back(box.text);
            return texts;
        });
        for (const RecordedBox& box : parts.port.boxes)
            if (box.text.find("\n\nError: ") != std::string::npos) found.faults.push_back(cls + " failed: " + box.text);
    }
    for (const std::string& fault : found.faults) ADD_FAILURE() << fault;

    // Every dialog class of the program was shown, and every dialog shown
    // had its boxes looked at.
    for (const std::string& cls : DialogClassesOfTheBinary())
        if (!found.dialogs.count(cls)) ADD_FAILURE() << cls << " was not shown";
    for (const std::string& cls : shown.classes)
        if (!found.dialogs.count(cls)) ADD_FAILURE() << cls << " was shown, its boxes not looked at";
}

}  // namespace
}  // namespace zbtest

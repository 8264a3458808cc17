// Every command of the running program clicked through the program walk,
// with how long each kept the window still and whether a progress display
// (the working dialog, the progress form, a progress bar or the status
// line's text) was drawn meanwhile. ZB_TRYOUT_COMMANDS (names separated by
// commas) limits the walk to those commands.
#pragma once

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QProgressBar>
#include <QStatusBar>
#include <QString>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "CommandHarness.h"
#include "mainwindow/frame/MenuTable.h"
#include "shell/ui/TaskDialog.h"
#include "support/StallMeter.h"

namespace zbtest {

// Beats the meter each time a progress display is drawn.
class ProgressWatch : public QObject {
public:
    explicit ProgressWatch(StallMeter& meter) : meter_(meter) { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    // The status line's text as the command starts: only a new text is progress.
    void Begin(const QString& statusText) { statusText_ = statusText; }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && IsProgress(static_cast<QWidget*>(o))) meter_.Beat();
        return false;
    }

private:
    bool IsProgress(QWidget* w) {
        if (qobject_cast<QProgressBar*>(w)) return true;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->objectName() == QLatin1String("StatusPanel1")) {
            if (label->text() == statusText_) return false;
            statusText_ = label->text();
            return true;
        }
        for (QWidget* p = w; p; p = p->parentWidget()) {
            if (qobject_cast<zb::TaskDialog*>(p)) return true;
        }
        return false;
    }
    StallMeter& meter_;
    QString statusText_;
};

struct CommandFigure {
    std::string name;
    qint64 stallMs = 0;  // the longest time the event loop was still
    qint64 darkMs = 0;   // the longest time nothing moved, progress displays included
    qint64 totalMs = 0;
    bool progress = false;
    std::string seen;
};

// The longest still time a command may have without a progress display.
inline constexpr qint64 kLongestStillMs = 500;

// The menu items (the hidden members of item arrays and items that say they
// are no longer used left out), the tree menu's items, then the tool-bar keys
// as "key <name>"; Exit is not among them.
inline std::vector<std::string> TryCommandNames(zb::frmMain& w) {
    std::vector<std::string> names;
    for (const std::string& name : MenuAndTreeItemNames()) {
        if (name == "MNU_Exit") continue;
        QAction* a = w.Action(QString::fromStdString(name));
        if (!a || a->text().contains(QStringLiteral("(No longer used)"))) continue;
        if (name.find('(') != std::string::npos && !a->isVisible()) continue;
        names.push_back(name);
    }
    for (const zb::ToolKeyRow& key : zb::ToolBarKeys()) names.push_back("key " + std::string(key.key));
    return names;
}

// Clicks each command through the walk's check, Exit last, and keeps its figures.
class CommandTry {
public:
    explicit CommandTry(ProgramWalk& walk) : walk_(walk), watch_(meter_) {}

    void WalkEveryCommand() {
        zb::frmMain& w = walk_.Window();
        std::set<std::string> only;
        if (const char* list = std::getenv("ZB_TRYOUT_COMMANDS")) {
            std::istringstream in(list);
            for (std::string name; std::getline(in, name, ',');) only.insert(name);
        }
        std::vector<std::string> names = TryCommandNames(w);
        if (only.empty() || only.count("MNU_Exit")) names.emplace_back("MNU_Exit");
        for (const std::string& name : names) {
            if (!only.empty() && !only.count(name)) continue;
            const bool key = name.rfind("key ", 0) == 0;
            QAction* a = w.Action(QString::fromStdString(key ? name.substr(4) : name));
            ASSERT_TRUE(a) << name;
            walk_.Check(name, [&] {
                if (!key) {
                    ASSERT_TRUE(a->isEnabled()) << name;
                }
                watch_.Begin(w.StatusPanelText(1));
                meter_.Start();
                if (key) {
                    w.ToolBar()->actionTriggered(a);
                } else {
                    a->trigger();
                }
                QApplication::processEvents();
                meter_.Stop();
            });
            const CommandTime& t = walk_.times.back();
            figures.push_back({name, meter_.Longest(), meter_.LongestDark(), t.wallMs, meter_.Beats() > 0, t.seen});
            // The next command starts on a quiet disk: a report package leaves
            // gigabytes for the system to write back, which would stall
            // whichever command reads a file next.
            ::sync();
        }
        if (only.empty()) {
            for (const std::string& name : names) {
                EXPECT_TRUE(walk_.walked.count(name)) << name;
            }
        }
        if (walk_.walked.count("MNU_Exit")) {
            EXPECT_FALSE(w.isVisible());
        }
    }

    // Each command whose window stood still too long with nothing drawn.
    std::vector<std::string> Faults() const {
        std::vector<std::string> out;
        for (const CommandFigure& f : figures) {
            if (f.darkMs > kLongestStillMs) out.push_back(f.name + " " + std::to_string(f.darkMs) + " ms");
        }
        return out;
    }

    void PrintTable() const {
        std::printf("| %-34s | %9s | %8s | %9s | %8s | %s\n", "command", "stall ms", "progress", "still ms", "total ms",
                    "seen");
        std::printf("|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(11, '-').c_str(),
                    std::string(10, '-').c_str(), std::string(11, '-').c_str(), std::string(10, '-').c_str());
        for (const CommandFigure& f : figures) {
            std::printf("| %-34s | %9lld | %8s | %9lld | %8lld | %s\n", f.name.c_str(), f.stallMs,
                        f.progress ? "yes" : "no", f.darkMs, f.totalMs, f.seen.substr(0, 90).c_str());
        }
    }

    std::vector<CommandFigure> figures;

private:
    ProgramWalk& walk_;
    StallMeter meter_;
    ProgressWatch watch_;
};

}  // namespace zbtest

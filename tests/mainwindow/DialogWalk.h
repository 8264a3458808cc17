// What the walks over every dialog of the running program share: the
// dialog classes the program has, the boxes a dialog has for typing and how
// they are set and shown, and the pool's stored bytes field by field.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QByteArray>
#include <QDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <cxxabi.h>
#include <link.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "model/Pool.h"
#include "model/PlayerTable.h"

namespace zbtest {

// The stored bytes of the pool, field by field ("Setup.TourneyName",
// "Pairings.TeamName[3]", "Player2.PlayerId").
using FieldBytes = std::map<std::string, std::string>;

template <class T>
struct IsFieldArray : std::false_type {};
template <class T, std::size_t K>
struct IsFieldArray<std::array<T, K>> : std::true_type {};

template <class T>
void AddFieldBytes(const std::string& name, const T& value, FieldBytes& out) {
    if constexpr (std::is_integral_v<T>) {
        out[name] = std::to_string(value);
    } else if constexpr (IsFieldArray<T>::value) {
        for (std::size_t i = 0; i < value.size(); ++i) AddFieldBytes(name + "[" + std::to_string(i) + "]", value[i], out);
    } else {
        out[name] = std::string(value.View());
    }
}

template <class R>
void AddRecordBytes(const std::string& record, const R& r, FieldBytes& out) {
    R::Fields(r, [&](const char* name, const auto& value) { AddFieldBytes(record + "." + name, value, out); });
}

inline FieldBytes PoolFieldBytes(const zb::Pool& pool) {
    FieldBytes out;
    AddRecordBytes("Setup", pool.Setup, out);
    AddRecordBytes("Pairings", pool.Pairings, out);
    AddRecordBytes("Report", pool.Report, out);
    zb::PlayerTable players = pool.Players;
    out["PlayerCount"] = std::to_string(players.PlayerCount);
    for (int i = 1; i <= players.PlayerCount; ++i) {
        players.TargetPlayerIndex = static_cast<std::int16_t>(i);
        zb::LoadPlayerRecord(players, zb::SaveMode::Normal, {}, false);
        AddRecordBytes("Player" + std::to_string(i), players.RecordBuffer, out);
    }
    return out;
}

// Whether a class derives from QDialog, read from its type information.
inline bool DerivesFromQDialog(const std::type_info& type) {
    if (type == typeid(QDialog)) return true;
    if (const auto* one = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return DerivesFromQDialog(*one->__base_type);
    if (const auto* many = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        for (unsigned i = 0; i < many->__base_count; ++i)
            if (DerivesFromQDialog(*many->__base_info[i].__base_type)) return true;
    }
    return false;
}

// A class name as a meta object gives it, without the anonymous namespaces
// that C++ spells out.
inline std::string MetaSpelling(std::string name) {
    const std::string anonymous = "(anonymous namespace)::";
    for (std::size_t at; (at = name.find(anonymous)) != std::string::npos;) name.erase(at, anonymous.size());
    return name;
}

// The program's dialog classes: every class of this binary with a meta
// object that derives from QDialog, read from its symbol table (each class
// of the kind has a staticMetaObject), however it is declared. A class that
// derives from QDialog without a meta object of its own (no Q_OBJECT) shows
// as its base and would be walked as that: it is found by its type
// information, which every such class has, and fails here.
inline std::set<std::string> DialogClassesOfTheBinary() {
    std::uintptr_t base = 0;  // where the executable was loaded: the first entry
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
            return 1;
        },
        &base);
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("--defined-only"), QStringLiteral("-C"),
                                    QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string())});
    EXPECT_TRUE(nm.waitForFinished(-1) && nm.exitCode() == 0) << "nm (binutils) could not read the test program";
    std::set<std::string> classes;
    std::set<std::string> typed;  // QDialog's heirs by their type information
    std::size_t typeInfos = 0;
    const std::regex meta(R"(^([0-9a-f]+) [dDrR] (.+)::staticMetaObject$)");
    const std::regex info(R"(^([0-9a-f]+) [dDrRvV] typeinfo for (.+)$)");
    for (const QByteArray& l : nm.readAllStandardOutput().split('\n')) {
        std::smatch m;
        const std::string text = l.toStdString();
        const auto at = [&] { return base + static_cast<std::uintptr_t>(std::stoull(m[1].str(), nullptr, 16)); };
        if (std::regex_match(text, m, info)) {
            const auto* type = reinterpret_cast<const std::type_info*>(at());
            ++typeInfos;
            if (*type != typeid(QDialog) && DerivesFromQDialog(*type)) typed.insert(MetaSpelling(m[2].str()));
            continue;
        }
        if (!std::regex_match(text, m, meta)) continue;
        const auto* object = reinterpret_cast<const QMetaObject*>(at());
        if (m[2].str().find("(anonymous namespace)") == std::string::npos) {
            EXPECT_EQ(object->className(), m[2].str()) << "the symbol table was read at the wrong place";
        }
        if (object != &QDialog::staticMetaObject && object->inherits(&QDialog::staticMetaObject))
            classes.insert(MetaSpelling(object->className()));
    }
    EXPECT_FALSE(classes.empty());
    EXPECT_GT(typeInfos, 0u) << "no type information in the symbol table";
    for (const std::string& cls : typed)
        if (!classes.count(cls)) ADD_FAILURE() << cls << " derives from QDialog without Q_OBJECT: it has no meta object of its own";
    return classes;
}

// The name of the class `w` was made as, as C++ spells it.
inline std::string DynamicClassName(const QObject* w) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(name.get()) : std::string(typeid(*w).name());
}

// The boxes of `dialog` a user types into: line edits (an editable combo
// box's among them), plain and rich text boxes, but not a spin box's own.
inline std::vector<QWidget*> TypedBoxes(const QWidget* dialog) {
    std::vector<QWidget*> boxes;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            if (!line->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(line->parentWidget())) boxes.push_back(w);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!plain->isReadOnly()) boxes.push_back(w);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!rich->isReadOnly()) boxes.push_back(w);
        }
    }
    return boxes;
}

inline void SetBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(box)) rich->setPlainText(text);
}

inline QString WalkBoxText(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    return qobject_cast<const QTextEdit*>(box)->toPlainText();
}

// Shows the page of a dialog that `box` stands on: a tab as its click
// would, a wizard's page by Next and Back, as the organiser gets there.
inline void ShowBoxPage(QWidget* dialog, QWidget* box) {
    for (QWidget* w = box; w && w->parentWidget(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack) continue;
        auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
        if (tabs) {
            tabs->setCurrentWidget(w);
            continue;
        }
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("BUT_Next"));
        auto* back = dialog->findChild<QPushButton*>(QStringLiteral("BUT_Back"));
        if (!next || !back) {
            stack->setCurrentWidget(w);
            continue;
        }
        for (int steps = 0; steps < stack->count() && stack->currentWidget() != w; ++steps) {
            const int at = stack->currentIndex();
            QPushButton* go = stack->indexOf(w) > at ? next : back;
            if (go->text() == QLatin1String("Finish") || !go->isEnabled()) break;
            go->click();
            if (stack->currentIndex() == at) break;  // the page refused to be left
        }
    }
}

}  // namespace zbtest

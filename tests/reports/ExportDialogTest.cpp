/*
 * Drives the export dialog through its widgets, found by object name, and checks what it stores.
 * Confirming with OK writes the format, delimiter and qualifier to the settings and the chosen
 * fields to the selection; input it refuses brings a message and leaves the dialog unconfirmed.
 * The remaining tests cover how fields move between the two lists and how stored settings appear
 * in the boxes.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include "reports/export/ui/Export.h"
#include "support/FakeMessages.h"

using namespace zb;

namespace {

// The order of the members matters: messages needs the port, and the dialog needs all the others,
// so it is declared last. It is thus built after them and destroyed before them.
struct DialogHarness {
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Settings settings;
    ExportSelection selection;
    ExportFieldOffer offer{"Player Listing Report", {"Player ID", "Info1: Phone", "Route Mail?"}};
    Export dialog{offer, settings, selection, messages, nullptr};

    template <class W>
    W* Find(const char* name) {
        // Both the object name and the widget type have to match for a widget to be found.
        auto* w = dialog.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A real mouse click, so a disabled button does not react, just as for a user.
    void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
    QStringList Entries(const char* list) {
        QStringList out;
        auto* l = Find<QListWidget>(list);
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
};

}  // namespace

TEST(ExportDialog, OkCasesAsATable) {
    struct Case {
        const char* name;
        const char* format;  // option button
        const char* delimiter;
        const char* qualifier;
        bool addFields;
        const char* message;  // "" when the dialog closes confirmed
        char type;
        std::string storedDelimiter, storedQualifier;
    };
    // The two-character delimiter ",;" is refused only for delimited output; with XML it is
    // accepted and its first character, the comma, is stored. In the rows with a message the last
    // three values are not compared, because the loop moves on once the dialog is unconfirmed.
    const Case cases[] = {
        {"spreadsheet forces tab and no qualifier", "CB_Excel", ";", "'", true, "", 'E', "\t", ""},
        {"two-character delimiter when delimited", "CB_Delimited", ",;", "\"", true,
         "Length of field delimiter must be 1 character.", 'D', "", ""},
        {"two-character delimiter with XML", "CB_XML", ",;", "\"", true, "", 'X', ",", "\""},
        {"empty qualifier accepted", "CB_Delimited", ";", "", true, "", 'D', ";", ""},
        {"no fields", "CB_Fixed", ",", "\"", false, "You have not selected any fields to be exported.", 'F', "", ""},
    };
    for (const Case& c : cases) {
        DialogHarness h;
        // The texts go in before the format is chosen, because choosing Excel replaces them: ";"
        // and "'" have to end up as a tab and no qualifier.
        h.Find<QComboBox>("TXT_DelimChar")->setEditText(QString::fromLatin1(c.delimiter));
        h.Find<QComboBox>("TXT_TextSep")->setEditText(QString::fromLatin1(c.qualifier));
        h.Find<QRadioButton>(c.format)->setChecked(true);
        if (c.addFields) h.Click("BUT_All");
        h.Click("BUT_Ok");
        EXPECT_EQ(h.port.LastText(), c.message) << c.name;
        EXPECT_EQ(h.dialog.Confirmed(), std::string(c.message).empty()) << c.name;
        if (!h.dialog.Confirmed()) continue;
        EXPECT_EQ(h.settings.PrefExportType.First(), c.type) << c.name;
        EXPECT_EQ(h.settings.ExportFieldDelimiterText(), c.storedDelimiter) << c.name;
        EXPECT_EQ(h.settings.ExportTextSeparatorText(), c.storedQualifier) << c.name;
        // "BUT_All" takes the fields over in the order in which they were offered.
        EXPECT_EQ(h.selection.ExportFields, (std::vector<std::string>{"Player ID", "Info1: Phone", "Route Mail?"}));
        EXPECT_EQ(h.selection.ExportReportName, "Player Listing Report");
    }
}

TEST(ExportDialog, FieldsMoveInOrderAndFormatsSwitchTheBoxes) {
    DialogHarness h;
    auto* from = h.Find<QListWidget>("SelectFrom");
    EXPECT_FALSE(h.Find<QPushButton>("BUT_Add")->isEnabled());
    // The third entry is selected before the first, yet they arrive as "Player ID", "Route Mail?":
    // the order of the list counts, not that of the selecting.
    from->item(2)->setSelected(true);
    from->item(0)->setSelected(true);
    h.Click("BUT_Add");
    EXPECT_EQ(h.Entries("Include"), (QStringList{"Player ID", "Route Mail?"}));
    EXPECT_EQ(h.Entries("SelectFrom"), QStringList{"Info1: Phone"});
    EXPECT_TRUE(h.Find<QPushButton>("BUT_None")->isEnabled());
    // The rest is added behind the fields already chosen, so "Info1: Phone" comes last although it
    // was offered second.
    h.Click("BUT_All");
    EXPECT_EQ(h.Entries("Include"), (QStringList{"Player ID", "Route Mail?", "Info1: Phone"}));
    EXPECT_FALSE(h.Find<QPushButton>("BUT_All")->isEnabled());
    h.Click("BUT_None");
    // The fields return in the order of the include list; the order first offered is not restored.
    EXPECT_EQ(h.Entries("SelectFrom"), (QStringList{"Player ID", "Route Mail?", "Info1: Phone"}));

    // Excel, then delimited again: the boxes keep {tab} and {none}.
    h.Find<QRadioButton>("CB_Excel")->setChecked(true);
    EXPECT_FALSE(h.Find<QComboBox>("TXT_DelimChar")->isEnabled());
    h.Find<QRadioButton>("CB_Delimited")->setChecked(true);
    EXPECT_TRUE(h.Find<QComboBox>("TXT_DelimChar")->isEnabled());
    EXPECT_EQ(h.Find<QComboBox>("TXT_DelimChar")->currentText(), "{tab}");
    EXPECT_EQ(h.Find<QComboBox>("TXT_TextSep")->currentText(), "{none}");
    h.Click("BUT_Cancel");
    EXPECT_FALSE(h.dialog.Confirmed());
}

TEST(ExportDialog, LoadsTheStoredSettings) {
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Settings settings;
    // The format is stored as one letter, the same letters as in the table of OK cases: X selects
    // the XML button.
    settings.PrefExportType = "X";
    // A tab and an empty qualifier would be invisible in the boxes, so they are shown as "{tab}"
    // and "{none}".
    settings.PrefExportFieldDelimiter = "\t";
    settings.PrefExportTextSeparator = "";
    ExportSelection selection;
    Export dialog({"Tournament History Report", {"Year"}}, settings, selection, messages, nullptr);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("CB_XML"))->isChecked());
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("TXT_DelimChar"))->currentText(), "{tab}");
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("TXT_TextSep"))->currentText(), "{none}");
    EXPECT_EQ(dialog.windowTitle(), "Export Properties");
}

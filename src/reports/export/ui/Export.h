// Export: the "Export Properties" dialog, choosing the fields of an export
// file and their order, and its form: delimited or fixed-width text, XML or
// spreadsheet, with the delimiter and text qualifier.
#pragma once

#include <QDialog>
#include <functional>

#include "reports/export/ExportReportDestination.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zb {

class Export : public QDialog {
    Q_OBJECT

public:
    // `help` opens the dialog's help topic.
    Export(const ExportFieldOffer& offer, Settings& settings, ExportSelection& selection, Messages& messages,
           std::function<void()> help, QWidget* parent = nullptr);

    // True after a completed Ok.
    bool Confirmed() const { return confirmed_; }

private:
    void LoadFields(const ExportFieldOffer& offer);
    void ApplyFormat();
    void Add();
    void Remove();
    void All();
    void None();
    void UpdateButtons();
    void Ok();
    ExportType SelectedType() const;

    Settings& settings_;
    ExportSelection& selection_;
    Messages& msg_;
    bool confirmed_ = false;

    QLabel* LAB_ExportObject = nullptr;
    QRadioButton* CB_Delimited = nullptr;
    QRadioButton* CB_Fixed = nullptr;
    QRadioButton* CB_XML = nullptr;
    QRadioButton* CB_Excel = nullptr;
    QComboBox* TXT_DelimChar = nullptr;
    QComboBox* TXT_TextSep = nullptr;
    QListWidget* SelectFrom = nullptr;
    QListWidget* Include = nullptr;
    QPushButton* BUT_Add = nullptr;
    QPushButton* BUT_Remove = nullptr;
    QPushButton* BUT_All = nullptr;
    QPushButton* BUT_None = nullptr;
};

// The export destination's dialog in the running program.
class ExportDialogPort : public ExportOptionsDialog {
public:
    ExportDialogPort(Messages& messages, std::function<QWidget*()> owner, std::function<void()> help)
        : messages_(messages), owner_(std::move(owner)), help_(std::move(help)) {}
    bool ShowExportOptions(const ExportFieldOffer& offer, Settings& settings, ExportSelection& selection) override;

private:
    Messages& messages_;
    std::function<QWidget*()> owner_;
    std::function<void()> help_;
};

}  // namespace zb

// GeneralTab and LocationsTab: the options dialog's General tab (title,
// year, contact, tournament type, size and entry format) and Locations tab
// (where and when each region and the finals are played). The rules are in
// GeneralOptions; the widgets only mirror them.
#pragma once

#include <QWidget>
#include <array>

#include "setup/options/GeneralOptions.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zb {

class GeneralTab : public QWidget {
    Q_OBJECT

public:
    explicit GeneralTab(Messages& messages, QWidget* parent = nullptr);

    void Load(const Pool& pool, int currentYear);
    // False after "The current year is invalid." with the year selected.
    bool Check();
    // True when the tournament type was switched (the pool is then reset to the new template).
    bool Store(Pool& pool, int currentYear, const GeneralStoreContext& context) const;
    void Defaults(int currentYear);
    // A mini pool: the tournament type as a caption, no entry format.
    void ShowAsMiniPool(const std::string& templateName);

signals:
    // A text box changed by the organiser or by Defaults.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GeneralForm Form() const;
    void Show(const GeneralForm& form);

    Messages& msg_;
    PairingsStatus openingStatus_ = PairingsStatus::None;
    bool loading_ = false;

    QLineEdit* TourneyName = nullptr;
    QLineEdit* Game_Year = nullptr;
    QLabel* LAB_NFLNote = nullptr;
    QLineEdit* Contact_Name = nullptr;
    QLineEdit* Contact_Email = nullptr;
    QComboBox* CB_TourneyType = nullptr;
    QLabel* LAB_TourneyType = nullptr;
    QLabel* LAB_TourneySize = nullptr;
    QLabel* LAB_EntryStyle = nullptr;
    QLabel* LAB_Entry = nullptr;
};

class LocationsTab : public QWidget {
    Q_OBJECT

public:
    explicit LocationsTab(Messages& messages, QWidget* parent = nullptr);

    void Load(const SetupRecord& setup);
    // False after refusing a location or date its field cannot hold.
    bool Check();
    void Store(SetupRecord& setup) const;
    // The region captions from region names typed on the Matchups tab.
    void SetRegionNames(const std::array<std::string, 4>& names);

signals:
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Messages& msg_;
    bool loading_ = false;
    std::array<QLabel*, 4> LAB_Region{};         // by region number
    std::array<QLineEdit*, 4> RegionLocation{};  // by region number
    std::array<QLineEdit*, 4> RegionDate{};      // by region number
    QLineEdit* F4_Location = nullptr;
    QLineEdit* F4_Date = nullptr;
};

}  // namespace zb

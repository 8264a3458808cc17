// One page of the report options window, as the window's frame drives it:
// record to controls, controls to record, the page's check and its Defaults.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "model/Errors.h"
#include "setup/options/ui/SelectOnFocus.h"

namespace zb {

// The window's change mark: edits count only once the controls show the record.
struct ReportOptionsMarks {
    bool LoadingScreen = true;
    bool OptionsChanged = false;
    void Edited() {
        if (!LoadingScreen) OptionsChanged = true;
    }
};

// An unexpected error of a page's check or Defaults, in the shape these pages report it.
inline MessageText ReportOptionsErrorText(const std::string& sentence, const Failure& f) {
    return sentence + "\n\nError number: " + std::to_string(f.number) + " - " + f.description;
}

// Installed on a text box: the box selects its whole text when it gets the focus.
class SelectOnFocusFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        SelectTextOnFocus(watched, event);
        return false;
    }
};

class ReportOptionsTab : public QWidget {
public:
    // `reveal` brings this page to the front (before a message of its check).
    ReportOptionsTab(ReportOptionsMarks& marks, std::function<void()> reveal, QWidget* parent = nullptr)
        : QWidget(parent), marks_(marks), reveal_(std::move(reveal)) {}

    // Copies the record into the controls; no checks, no messages.
    virtual void Load() = 0;
    // Copies the controls into the record; true when a value it compares differed.
    virtual bool Save() = 0;
    // The page's check: false after its message was shown and the box concerned focused.
    virtual bool Validate() = 0;
    // Every control of the page to its default (the record changes only on Ok).
    virtual void SetDefaults() = 0;

protected:
    void Edited() { marks_.Edited(); }
    bool Loading() const { return marks_.LoadingScreen; }
    void Reveal() {
        if (reveal_) reveal_();
    }
    ReportOptionsMarks& marks_;

private:
    std::function<void()> reveal_;
};

}  // namespace zb

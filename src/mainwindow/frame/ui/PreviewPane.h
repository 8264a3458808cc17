// The report preview pane of the main window: the printing control's pages
// over the whole client area, five small picture buttons (zoom in, zoom out,
// open, save, help) and Close floating over its top edge.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "model/MessageText.h"
#include "reports/framework/ui/PreviewView.h"

namespace zb {

// picBtn(i): a picture box that acts as a button, drawn raised or pressed.
class PreviewButton : public QWidget {
    Q_OBJECT

public:
    PreviewButton(int index, QWidget* parent);
    // "*" while the left button is held down over it.
    QString Tag;
    std::function<void()> Action;
    bool DrawnPressed() const { return pressed_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void DrawPreviewButtonBorder(bool pressed);
    void Run();
    int index_;
    bool pressed_ = false;
};

class PreviewPane : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPane(QWidget* parent);

    PreviewView* View() const { return view_; }
    PreviewButton* Button(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    QPushButton* CloseButton() const { return close_; }

    // Shows and places the buttons (-1) or hides them (0).
    void ConfigureButtons(int flag);

    // What the buttons do beyond zooming: open, save, help, close.
    std::function<void()> OnOpen, OnSave, OnHelp, OnClose;
    // A failing action's message.
    std::function<void(const MessageText&)> OnFailure;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PreviewView* view_;
    std::array<PreviewButton*, 5> buttons_{};
    QPushButton* close_;
};

}  // namespace zb

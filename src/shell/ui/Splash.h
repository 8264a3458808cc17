// Splash: the title-less start-up window with the product picture; its
// one-shot timer runs the start-up steps 4000 ms after it has loaded.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace zb {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(std::function<void()> runStartupSteps, QWidget* parent = nullptr);

    // The product picture at the given size in device-independent pixels.
    static QPixmap ProductPicture(QSize size, qreal devicePixelRatio);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void STart_Timer_Timer();

    std::function<void()> runStartupSteps_;
    QLabel* SplashPic;
    QTimer* STart_Timer;
};

}  // namespace zb

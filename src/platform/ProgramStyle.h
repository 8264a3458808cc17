// How the program's windows are drawn, set once for the application: the
// platform's own style, with its standard icons made once, and Qt's raster
// fills kept off the thread pool's many threads.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <QString>
#include <map>
#include <tuple>

namespace zb {

// The default style, except that a standard icon asked for without an
// option is made once and then handed out again: the style itself reads
// and decodes its picture files on every call, and a message box asks for
// three of them each time it opens.
class IconCachingStyle : public QProxyStyle {
public:
    IconCachingStyle() = default;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // Icon, right to left, icon theme.
    using Key = std::tuple<int, bool, QString>;
    mutable std::map<Key, QIcon> icons_;
};

// Idempotent; needs the QApplication.
void SetUpProgramPainting();

}  // namespace zb

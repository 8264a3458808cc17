/*
 * Two dialogs: one shows progress while the remote kit is copied, the other picks the folder to
 * copy it to. The progress window starts its own work: its constructor arms a one-shot timer,
 * whose handler calls InstallRemoteKit and passes the window itself, so the copy can report back
 * through ShowCopying. The handler then closes the window with a result taken from abandoned_. In
 * the chooser, the tree only writes proposals into the text box; Ok reads the box alone, so a
 * typed path wins over the selected folder.
 */
#include "remote/ui/Install.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "model/StoredRoom.h"
#include "model/Text.h"
#include "platform/StoredText.h"
#include "remote/NetworkDeploy.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "shell/ui/GuardedConnect.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"

namespace zb {

Install::Install(InstallMode mode, StoredPath destination, std::filesystem::path programFolder,
                 std::filesystem::path poolPath, PathFence fence, Messages& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      mode_(mode),
      destination_(std::move(destination)),
      programFolder_(std::move(programFolder)),
      poolPath_(std::move(poolPath)),
      fence_(std::move(fence)),
      msg_(messages) {
    setObjectName(QStringLiteral("Install"));
    setWindowTitle(QStringLiteral("Installing Zembrook Remote"));
    // A moving bar in place of the copy animation.
    auto* anim = new QProgressBar(this);
    anim->setObjectName(QStringLiteral("Anim"));
    anim->setRange(0, 0);
    anim->setTextVisible(false);
    FileName = new QLabel(this);
    FileName->setObjectName(QStringLiteral("FileName"));
    ToName = new QLabel(this);
    ToName->setObjectName(QStringLiteral("ToName"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(anim, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Copying:"), this), 1, 0);
    grid->addWidget(FileName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To:"), this), 2, 0);
    grid->addWidget(ToName, 2, 1);
    setMinimumWidth(420);

    InstallTimer_ = new QTimer(this);
    InstallTimer_->setObjectName(QStringLiteral("InstallTimer"));
    InstallTimer_->setInterval(1);
    // One shot matters because ShowCopying runs the event loop during the copy: a repeating timer
    // would fire there and start a second copy inside the first.
    InstallTimer_->setSingleShot(true);
    ConnectEntry(InstallTimer_, &QTimer::timeout, this, msg_, [this] { InstallTimer(); });
    InstallTimer_->start();
}

void Install::ShowCopying(const MessageText& fileName, const MessageText& toName) {
    FileName->setText(FromMessage(fileName));
    ToName->setText(FromMessage(toName));
    // The copy runs on the window's own thread, inside the timer handler, so the labels are
    // repainted only if events are handled here. Keys and clicks are held back, so none of them
    // acts in the middle of the copy.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Install::keyPressEvent(QKeyEvent* event) {
    // No close box and no Escape: the copy ends the window.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void Install::InstallTimer() {
    abandoned_ = true;  // until the copy says otherwise, also when it throws
    RunEntry(msg_, [this] {
        // The busy pointer lives only inside this lambda, so it has ended before done closes the
        // window.
        BusyPointer busy(msg_);
        abandoned_ = InstallRemoteKit(mode_, destination_, programFolder_, poolPath_, fence_, *this, msg_);
    });
    done(abandoned_ ? QDialog::Rejected : QDialog::Accepted);
}

Browser::Browser(Pool& pool, Messages& messages, const std::filesystem::path& start, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages) {
    setObjectName(QStringLiteral("Browser"));
    setWindowTitle(QStringLiteral("Select Folder"));
    auto* prompt = new QLabel(QStringLiteral("Please select the folder where you would like to install the files."), this);
    PathName = new QLineEdit(this);
    PathName->setObjectName(QStringLiteral("PathName"));
    // This limit counts characters, while Ok counts bytes, so a path with accented letters can fit
    // here and still be refused there.
    PathName->setMaxLength(100);
    // Ok refuses what does not fit with its closing separator.
    SetStoredRoom(PathName, "Network Folder", 100);
    MarkPathBox(PathName);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    Paths = new QTreeView(this);
    Paths->setObjectName(QStringLiteral("Paths"));
    Paths->setModel(model_);
    // Column 0 holds the folder's name; the model's further columns are hidden.
    for (int column = 1; column < model_->columnCount(); ++column) Paths->hideColumn(column);
    Paths->setHeaderHidden(true);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BUT_Ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    cancel->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(PathName);
    layout->addWidget(Paths, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(460, 420);

    const QString first = start.empty() ? QDir::homePath() : QString::fromStdString(start.string());
    Paths->setCurrentIndex(model_->index(first));
    Paths->scrollTo(Paths->currentIndex());
    ProposeFolder(first);
    // Connected after the first folder is selected and proposed, so that selection does not come
    // through here. The first proposal uses the path as given, even if the model has no such
    // folder.
    ConnectEntry(Paths->selectionModel(), &QItemSelectionModel::currentChanged, this, msg_,
                 [this](const QModelIndex& now) { ProposeFolder(model_->filePath(now)); });
    ConnectEntry(ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    msg_.SetMousePointer(kPointerDefault);
}

// Replaces whatever the box holds. "/srv/share" becomes "/srv/share/zbremote"; the root "/"
// already ends in a slash and becomes "/zbremote", not "//zbremote".
void Browser::ProposeFolder(const QString& folder) {
    QString proposed = folder;
    if (!proposed.endsWith(QLatin1Char('/'))) proposed += QLatin1Char('/');
    PathName->setText(proposed + QStringLiteral("zbremote"));
}

// The length is checked twice because the separator is added in between: a path of 100 bytes
// without one fits the box but needs 101 places in the record. A refusal leaves the dialog open
// and the pool untouched.
void Browser::Ok() {
    if (!StoredBoxFits(PathName, msg_)) return;
    const StoredPath folder = WithFolderSeparator(ToStoredPath(PathName->text()));
    // The record keeps 100 places, the closing separator included.
    if (const auto refusal = StoredRoomRefusal("Network Folder", PathBytesMatched::Of(folder).Bytes(), 100)) {
        msg_.ShowInfoMessage(*refusal);
        SelectAllText(PathName);
        return;
    }
    // PoolChanged is not set here; Network::done sets it when the folder differs from the one it
    // opened with.
    pool_.Setup.NetworkFolder = folder;
    accept();
}

}  // namespace zb

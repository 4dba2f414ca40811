// SPDX-License-Identifier: GPL-3.0-or-later
#include "telform.h"

#include "core/History.h"
#include "core/Settings.h"
#include "views/DialogTexts.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QToolTip>
#include <utility>

namespace {
// The folder tree's model: the folders' names alone, the file system model's
// first column. Its size, type and date columns are not there to hide, so a
// reader meets no column that nobody sees.
class FolderNames : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsColumn(int column, const QModelIndex&) const override { return column == 0; }
};

// path is folder or lies inside it.
bool IsFolderOrParent(const QString& folder, const QString& path)
{
    return path == folder ||
           path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}
} // namespace

telform::telform(AppState& state, QWidget* parent, const VolumeSource* volumes)
    : tk::Form(parent), state_(state), volumes_(volumes ? *volumes : systemVolumes_)
{
    setWindowTitle(TelformCaption());
    SetFixedSizeTwips(6000, 6600);

    Label1 = new QLabel(DriveLabelText(), this);
    Drive1 = new QComboBox(this);
    Label2 = new QLabel(FolderLabelText(), this);
    Dir1 = new QTreeView(this);
    Label3 = new QLabel(FileLabelText(), this);
    File1 = new QListWidget(this);
    Label4 = new QLabel(PathLabelText(), this);
    Text1 = new QLineEdit(this);
    Command1 = new QPushButton(OkText(), this);
    Command2 = new QPushButton(CancelText(), this);
    Place(Label1, 120, 120, 1200, 255);
    Place(Drive1, 1320, 90, 4560, 330);
    Place(Label2, 120, 540, 2700, 255);
    Place(Dir1, 120, 810, 2820, 3750);
    Place(Label3, 3060, 540, 2700, 255);
    Place(File1, 3060, 810, 2820, 3750);
    Place(Label4, 120, 4710, 3000, 255);
    Place(Text1, 120, 4980, 5760, 330);
    Place(Command1, 1560, 5700, 1200, 375);
    Place(Command2, 3240, 5700, 1200, 375);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    // Enter on a folder opens it (eventFilter); elsewhere it is OK.
    SetCancelButton(Command2);
    SetDefaultButton(Command1);

    SetUpFolderTree();
    SetAccessibleNames();

    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { Dir1_Change(FolderAt(index)); });
    connect(Dir1, &QTreeView::activated, this,
            [this](const QModelIndex& index) { Dir1_Change(FolderAt(index)); });
    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    // Choosing a file with the arrow keys takes its path as a click does.
    connect(File1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!File1->selectedItems().isEmpty())
            File1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, &telform::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &telform::Command2_Click);
}

void telform::SetUpFolderTree()
{
    // Folders only, read lazily as they are opened: the tree never scans a disk.
    dirModel_ = new QFileSystemModel(this);
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    dirModel_->setReadOnly(true);
    dirNames_ = new FolderNames(this);
    dirNames_->setSourceModel(dirModel_);
    Dir1->setModel(dirNames_);
    Dir1->header()->hide();
    // A deep folder stays readable: the column is as wide as its names and
    // indents, and the tree scrolls sideways (ShowCurrentFolder, tooltips).
    Dir1->header()->setStretchLastSection(false);
    Dir1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Dir1->setTextElideMode(Qt::ElideNone);
    Dir1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The folders load and sort in the background and push the current one out
    // of view as they come: bring it back each time, until the user moves the tree.
    followTimer_ = new QTimer(this);
    followTimer_->setSingleShot(true);
    followTimer_->setInterval(0);
    connect(followTimer_, &QTimer::timeout, this, [this] {
        if (followCurrent_)
            ShowCurrentFolder();
    });
    const auto follow = [this](const QString& changed) {
        if (followCurrent_ && (changed.isEmpty() || IsFolderOrParent(changed, dirPath_)))
            followTimer_->start();
    };
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, follow);
    connect(dirModel_, &QFileSystemModel::rowsInserted, this,
            [this, follow](const QModelIndex& at) { follow(dirModel_->filePath(at)); });
    connect(dirModel_, &QFileSystemModel::layoutChanged, this, [follow] { follow(QString()); });
    Dir1->viewport()->installEventFilter(this);
    Dir1->installEventFilter(this);
    connect(Dir1->verticalScrollBar(), &QScrollBar::sliderPressed, this,
            [this] { followCurrent_ = false; });
}

void telform::SetAccessibleNames()
{
    // Each control is named by the label above it, which a reader reports as its label.
    const std::pair<QLabel*, QWidget*> pairs[] = {
        {Label1, Drive1}, {Label2, Dir1}, {Label3, File1}, {Label4, Text1}};
    for (const auto& [label, control] : pairs) {
        label->setBuddy(control);
        control->setAccessibleName(label->text());
    }
}

QString telform::FolderAt(const QModelIndex& shown) const
{
    return dirModel_->filePath(dirNames_->mapToSource(shown));
}

QModelIndex telform::ShownFolder(const QString& path) const
{
    return dirNames_->mapFromSource(dirModel_->index(path));
}

QString telform::Drive() const
{
    return Drive1->currentData().toString();
}

int telform::DriveIndexOf(const QString& root) const
{
    for (int i = 0; i < Drive1->count(); ++i)
        if (Drive1->itemData(i).toString() == root)
            return i;
    return -1;
}

void telform::OnLoad()
{
    CentreOnScreen();
    state_.PickerHomeDir = QDir::currentPath();
    Text1->setText(state_.HistoryPath);
    pattern_ = HistoryFilePattern();

    const QStringList roots = OrderVolumes(volumes_.Roots());
    {
        const QSignalBlocker quiet(Drive1);
        Drive1->clear();
        for (const QString& root : roots) {
            const QString label = volumes_.Label(root);
            Drive1->addItem(
                label.isEmpty() ? root : root + QStringLiteral(" [") + label + QLatin1Char(']'),
                root);
        }
        Drive1->setCurrentIndex(DriveIndexOf(VolumeOf(roots, state_.PickerHomeDir)));
    }
    ShowVolume(Drive(), state_.PickerHomeDir);
}

void telform::ShowVolume(const QString& root, const QString& folder)
{
    shownDrive_ = root;
    if (root.isEmpty()) {
        File1->clear();
        dirPath_.clear();
        return;
    }
    dirModel_->setRootPath(root);
    // The tree shows the volume's own folders (the root's children).
    Dir1->setRootIndex(ShownFolder(root));
    Dir1_Change(folder.isEmpty() ? root : folder);
}

void telform::Drive1_Change()
{
    const QString root = Drive();
    if (root.isEmpty() || root == shownDrive_)
        return;
    while (!volumes_.IsReady(root)) {
        if (state_.Msg.Show(DeviceNotReadyText(), tk::MsgStyle::RetryCancelExclamation) !=
            tk::MsgAnswer::Retry) {
            const QString home = VolumeOf(OrderVolumes(volumes_.Roots()), state_.PickerHomeDir);
            const QSignalBlocker quiet(Drive1);
            Drive1->setCurrentIndex(DriveIndexOf(home));
            ShowVolume(Drive(), Drive());
            return;
        }
    }
    ShowVolume(root, root);
}

void telform::Dir1_Change(const QString& folder)
{
    dirPath_ = folder;
    const QModelIndex index = ShownFolder(folder);
    if (index.isValid())
        Dir1->setCurrentIndex(index);
    followCurrent_ = true;
    ShowCurrentFolder();
    File1->clear();
    File1->addItems(QDir(folder).entryList({pattern_}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

bool telform::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A folder's whole path, however deep it lies.
    if (watched == Dir1->viewport() && type == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = Dir1->indexAt(help->pos());
        if (index.isValid())
            QToolTip::showText(help->globalPos(), QDir::toNativeSeparators(FolderAt(index)),
                               Dir1->viewport(), Dir1->visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    // Enter opens the current folder, as a double-click does, and is not OK.
    if (watched == Dir1 && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Dir1->currentIndex().isValid()) {
            Dir1_Change(FolderAt(Dir1->currentIndex()));
            return true;
        }
    }
    // The user takes the tree over: it no longer follows the loading.
    if ((watched == Dir1->viewport() &&
         (type == QEvent::MouseButtonPress || type == QEvent::Wheel)) ||
        (watched == Dir1 && type == QEvent::KeyPress))
        followCurrent_ = false;
    return tk::Form::eventFilter(watched, event);
}

void telform::ShowCurrentFolder()
{
    const QModelIndex index = ShownFolder(dirPath_);
    if (!index.isValid())
        return;
    Dir1->expand(index);
    // Near the top, one row above it for where it lies, its subfolders below.
    const QModelIndex above = Dir1->indexAbove(index);
    Dir1->scrollTo(above.isValid() ? above : index, QAbstractItemView::PositionAtTop);
    Dir1->scrollTo(index);
    // Sideways so that a deep folder's name starts near the left edge.
    const QRect shown = Dir1->visualRect(index);
    const int room = Dir1->viewport()->width();
    if (shown.left() < 0 || shown.right() > room) {
        QScrollBar* sideways = Dir1->horizontalScrollBar();
        sideways->setValue(sideways->value() + shown.left() - Dir1->indentation());
    }
}

void telform::File1_Click()
{
    const QListWidgetItem* item = File1->currentItem();
    if (!item || dirPath_.isEmpty())
        return;
    Text1->setText(PickerFilePath(dirPath_, item->text()));
}

void telform::Command1_Click()
{
    const QString path = Text1->text();
    // The choice still holds for this run; the user learns that it will not last.
    if (!SaveHistoryFileSetting(state_, path))
        state_.Msg.Show(HistorySettingNotSavedText(), tk::MsgStyle::OkExclamation);
    state_.HistoryPath = path;
    state_.RefreshFlag = Refresh::Rebuild;
    LoadHistory(state_);
    accept();
}

void telform::Command2_Click()
{
    reject();
}

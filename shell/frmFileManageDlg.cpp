/*
 * Shows a project folder as a sortable list and turns clicks, keys, buttons and the context menu
 * into calls on manager_, which holds the entries, the selection and the sort order. Typically a
 * gesture updates manager_'s selection, a command method calls manager_, and ShowList rebuilds the
 * rows from its entries and the folder in App().BukkenDir. Rows are matched to entries by
 * position, so the list must be rebuilt whenever the entries change. Column widths, window
 * placement and sort order are read in the constructor and written in the destructor.
 * InstallFileManageDialogs makes the dialog available to other code.
 */
#include "shell/frmFileManageDlg.h"

#include "base/NumberText.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "base/ByteLength.h"
#include "core/modUtilitiesSettings.h"
#include "platform/profile.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/GridFit.h"
#include "shell/ShellDialogs.h"
#include "platform/qt/ProgramPictures.h"
#include "shell/frmEnvDlg.h"
#include "shell/frmFileInfoDlg.h"
#include "shell/frmMain.h"
#include "shell/modBukkenFile.h"
#include "platform/qt/modWindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

using dialogunits::Px;
using dialogunits::Q;

namespace {

constexpr const char* kSection = "FileManage";
constexpr int kKindRole = Qt::UserRole;
// Design widths of the columns in twips.
constexpr int kColumnTwips[kFileListColumns] = {1335, 3780, 1080, 1080, 720};
const char* const kColumnHeaders[kFileListColumns] = {"ﾌｧｲﾙ名", "物件名", "作成日", "更新日", "状態"};

const char* KindKey(FileEntryKind kind)
{
    switch (kind) {
    case FileEntryKind::Folder: return "Folder";
    case FileEntryKind::Xol: return "Xol";
    default: return "Other";
    }
}

QIcon KindIcon(FileEntryKind kind)
{
    QStyle* style = QApplication::style();
    switch (kind) {
    case FileEntryKind::Folder: return style->standardIcon(QStyle::SP_DirIcon);
    case FileEntryKind::Xol: return ProgramIcon();
    default: return style->standardIcon(QStyle::SP_FileIcon);
    }
}

// An owner that is null or not the main window falls back to MainForm(). The callers here test the
// result before using it.
frmMain* MainWindowOf(QWidget* owner)
{
    if (auto* main = qobject_cast<frmMain*>(owner)) return main;
    return MainForm();
}

}  // namespace

frmFileManageDlg::frmFileManageDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmFileManageDlg"));
    setWindowTitle(Q(kFileManageCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(Px(9900), Px(5355));

    location_ = new QLineEdit(this);
    location_->setObjectName(QStringLiteral("txtLocation"));
    location_->setGeometry(Px(60), Px(120), Px(2535), Px(300));
    location_->installEventFilter(this);

    up_ = new QToolButton(this);
    up_->setObjectName(QStringLiteral("toolbar"));
    up_->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent));
    up_->setToolTip(Q("1つ上のﾌｫﾙﾀﾞへ"));
    up_->setGeometry(Px(2760), Px(90), Px(420), Px(360));
    connect(up_, &QToolButton::clicked, this, &frmFileManageDlg::GoUp);

    fullPath_ = new QLabel(this);
    fullPath_->setObjectName(QStringLiteral("lblFullPath"));
    fullPath_->move(Px(3300), Px(180));

    lvwBukken = new QTreeWidget(this);
    lvwBukken->setObjectName(QStringLiteral("lvwBukken"));
    lvwBukken->setGeometry(Px(60), Px(480), Px(8235), Px(4800));
    lvwBukken->setColumnCount(kFileListColumns);
    QStringList headers;
    for (const char* header : kColumnHeaders) headers << Q(header);
    lvwBukken->setHeaderLabels(headers);
    lvwBukken->setRootIsDecorated(false);
    lvwBukken->setItemsExpandable(false);
    lvwBukken->setUniformRowHeights(true);
    lvwBukken->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwBukken->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwBukken->setContextMenuPolicy(Qt::NoContextMenu);
    lvwBukken->header()->setStretchLastSection(false);
    lvwBukken->header()->setSectionsClickable(true);
    lvwBukken->header()->setSectionsMovable(false);
    // The design widths, widened where the faces here set a date wider.
    const int dateWidth = lvwBukken->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 12;
    for (int i = 0; i < kFileListColumns; ++i) {
        // Twips divided by twips per pixel give pixels: at 15 twips per pixel, 1335 becomes 89.
        // Columns 2 and 3 hold the dates and get at least the width of a ten-character date plus
        // 12 pixels.
        const int width = CLng(static_cast<double>(kColumnTwips[i]) / App().TwipsPerPixelX);
        lvwBukken->setColumnWidth(i, i == 2 || i == 3 ? std::max(width, dateWidth) : width);
    }
    lvwBukken->installEventFilter(this);
    lvwBukken->viewport()->installEventFilter(this);
    connect(lvwBukken, &QTreeWidget::itemSelectionChanged, this, &frmFileManageDlg::SyncSelection);
    connect(lvwBukken->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        lvwBukken->setUpdatesEnabled(false);
        // The order is changed in manager_, not in the widget, because row numbers have to stay
        // equal to entry numbers; sorting the widget alone would break that match.
        manager_.SortByColumn(column);
        ShowList();
        lvwBukken->setUpdatesEnabled(true);
    });

    auto button = [this](const char* name, const char* text, int top, void (frmFileManageDlg::*slot)()) {
        auto* b = new QPushButton(Q(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Px(8460), Px(top), Px(1335), Px(375));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    cmdOpen = button("cmdOpen", "ﾌｧｲﾙを開く", 480, &frmFileManageDlg::DoOpen);
    cmdClose = button("cmdClose", "ﾌｧｲﾙを閉じる", 960, &frmFileManageDlg::DoClose);
    cmdCancel = button("cmdCancel", "ｷｬﾝｾﾙ", 1440, &frmFileManageDlg::reject);
    cmdCreate = button("cmdCreate", "新規作成...", 2220, &frmFileManageDlg::DoNew);
    cmdDelete = button("cmdDelete", "削除", 2700, &frmFileManageDlg::DoDelete);
    cmdCopy = button("cmdCopy", "複写", 3180, &frmFileManageDlg::DoCopy);
    cmdEditInfo = button("cmdEditInfo", "ﾌｧｲﾙ情報...", 3660, &frmFileManageDlg::DoEditInfo);
    cmdOpen->setDefault(true);
    for (QPushButton* b : {cmdOpen, cmdClose, cmdDelete, cmdCopy, cmdEditInfo}) b->setEnabled(false);

    mnuFile = new QMenu(Q("ﾌｧｲﾙ(&F)"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // The object name is the entry's key: ListMouseUp compares it with the names in state.Visible
    // and finds entries again through MenuItem, so an entry renamed only here would vanish from
    // the menu. Separators are named for the same reason.
    auto item = [this](const char* name, const char* text, void (frmFileManageDlg::*slot)()) {
        QAction* action = mnuFile->addAction(Q(text));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    auto line = [this](const char* name) { mnuFile->addSeparator()->setObjectName(QString::fromLatin1(name)); };
    item("mnuFileFolder", "選択(&S)", &frmFileManageDlg::DoEnterFolder);
    item("mnuFileOpen", "ﾌｧｲﾙを開く(&O)", &frmFileManageDlg::DoOpen);
    item("mnuFileClose", "ﾌｧｲﾙを閉じる(&C)", &frmFileManageDlg::DoClose);
    line("mnuFileLine1");
    item("mnuFileNew", "新規作成(&N)...", &frmFileManageDlg::DoNew);
    line("mnuFileLine2");
    item("mnuFileDelete", "削除(&D)", &frmFileManageDlg::DoDelete);
    item("mnuFileCopy", "複写(&C)", &frmFileManageDlg::DoCopy);
    line("mnuFileLine3");
    item("mnuFileInfo", "ﾌｧｲﾙ情報(&I)...", &frmFileManageDlg::DoEditInfo);
    PopupMenu = [](QMenu* menu, const QPoint& globalPos) { menu->exec(globalPos); };

    // Comes after the columns have their design widths, since LoadListSetting uses the present
    // widths as defaults for settings not yet stored.
    LoadListSetting();
    if (owner) CenterForm(this, owner);
    FitFormToWorkArea(this);
}

frmFileManageDlg::~frmFileManageDlg()
{
    SaveListSetting();
}

QAction* frmFileManageDlg::MenuItem(const char* name) const
{
    for (QAction* action : mnuFile->actions())
        if (action->objectName() == QLatin1String(name)) return action;
    return nullptr;
}

// ---- settings -----------------------------------------------------------------

void frmFileManageDlg::LoadListSetting()
{
    LoadFormPlacement(this, App().IniFile, kSection, false);
    const double twipsPerPixel = App().TwipsPerPixelX;
    for (int i = 0; i < kFileListColumns; ++i) {
        // Widths are stored in twips, so they keep their size when the pixel density changes: 80
        // pixels at 15 twips per pixel are kept as 1200, which gives 100 pixels at 12. The keys
        // count from 1, and a negative stored width becomes 0.
        const int current = CLng(lvwBukken->columnWidth(i) * twipsPerPixel);
        const int twips = GetPrivateProfileInt(kSection, "ColWidth" + std::to_string(i + 1), current, App().IniFile);
        lvwBukken->setColumnWidth(i, std::max(0, CLng(twips / twipsPerPixel)));
    }
    manager_.SortKey = GetPrivateProfileInt(kSection, "SortKey", manager_.SortKey, App().IniFile);
    manager_.SortOrder = GetPrivateProfileInt(kSection, "SortOrder", manager_.SortOrder, App().IniFile);
}

void frmFileManageDlg::SaveListSetting()
{
    SaveFormPlacement(this, App().IniFile, kSection);
    const double twipsPerPixel = App().TwipsPerPixelX;
    for (int i = 0; i < kFileListColumns; ++i)
        WritePrivateProfileString(kSection, "ColWidth" + std::to_string(i + 1),
                                  std::to_string(CLng(lvwBukken->columnWidth(i) * twipsPerPixel)), App().IniFile);
    WritePrivateProfileString(kSection, "SortKey", std::to_string(manager_.SortKey), App().IniFile);
    WritePrivateProfileString(kSection, "SortOrder", std::to_string(manager_.SortOrder), App().IniFile);
}

// ---- showing ------------------------------------------------------------------

void frmFileManageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (firstActivate_) {
        firstActivate_ = false;
        // Queued, so that the folder is read once the event loop runs and the window can appear
        // first. firstActivate_ limits this to the first show.
        QMetaObject::invokeMethod(this, &frmFileManageDlg::FirstActivation, Qt::QueuedConnection);
    }
}

void frmFileManageDlg::FirstActivation()
{
    QApplication::processEvents();
    if (!manager_.ShowFolder(App().BukkenDir)) {
        reject();
        return;
    }
    ShowList();
}

void frmFileManageDlg::ShowList()
{
    // While showing_ is set, SyncSelection does nothing. Rebuilding the rows can change the
    // widget's selection, and without the flag that would overwrite manager_'s selection before it
    // is read further down to choose the row.
    showing_ = true;
    const std::string folder = App().BukkenDir;
    location_->setText(Q(RemoveLastBackslash(folder)));
    fullPath_->setText(Q(RemoveLastBackslash(folder)));
    fullPath_->adjustSize();
    up_->setToolTip(Q("1つ上のﾌｫﾙﾀﾞへ") + QStringLiteral(" (") +
                     Q(RemoveLastBackslash(clsFileManager::ParentFolder(folder))) + QStringLiteral(")"));

    lvwBukken->clear();
    for (const FileEntry& entry : manager_.Entries()) {
        auto* item = new QTreeWidgetItem(lvwBukken);
        for (int c = 0; c < kFileListColumns; ++c) item->setText(c, Q(entry.Column(c)));
        item->setIcon(0, KindIcon(entry.Kind));
        item->setData(0, kKindRole, QString::fromLatin1(KindKey(entry.Kind)));
    }
    // A name cut short would make a file and its copy look alike.
    gridfit::WidenToText(*lvwBukken, {0, 1, 2, 3, 4});
    lvwBukken->clearSelection();
    if (QTreeWidgetItem* selected = lvwBukken->topLevelItem(manager_.Selected())) {
        lvwBukken->setCurrentItem(selected);
        selected->setSelected(true);
        lvwBukken->scrollToItem(selected);
    }
    showing_ = false;
    SetButtonEnabled();
}

// Takes over selection changes made in the widget, such as with the arrow keys; a mouse click is
// settled again in ListMouseUp. An empty selection is passed on as -1.
void frmFileManageDlg::SyncSelection()
{
    if (showing_) return;
    const QList<QTreeWidgetItem*> selected = lvwBukken->selectedItems();
    manager_.Select(selected.isEmpty() ? -1 : lvwBukken->indexOfTopLevelItem(selected.first()));
    SetButtonEnabled();
}

void frmFileManageDlg::SetButtonEnabled()
{
    const FileCommandStates states = manager_.ButtonStates();
    cmdOpen->setEnabled(states.Open);
    cmdClose->setEnabled(states.Close);
    cmdCopy->setEnabled(states.Copy);
    cmdDelete->setEnabled(states.Delete);
    cmdEditInfo->setEnabled(states.Info);
}

void frmFileManageDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The list's left margin serves as the spacing unit. With a margin of 4, a window 660 wide and
    // buttons 89 wide, the buttons go to x 567 and the list gets 567 - 12 = 555 pixels, ending at
    // 559, 8 pixels short of them. The buttons must move first, as the list's width is measured
    // from cmdOpen.
    const int m = lvwBukken->x();
    for (QPushButton* b : {cmdOpen, cmdClose, cmdCancel, cmdCreate, cmdDelete, cmdCopy, cmdEditInfo})
        b->move(width() - (m + b->width()), b->y());
    // In a window too small for a positive width or height, the list keeps its former size in that
    // direction.
    if (cmdOpen->x() - 3 * m > 0) lvwBukken->resize(cmdOpen->x() - 3 * m, lvwBukken->height());
    if (height() - (lvwBukken->y() + m) > 0) lvwBukken->resize(lvwBukken->width(), height() - (lvwBukken->y() + m));
}

// The Cancel button, Esc, the title bar's close button and a failed first folder all end here, so
// manager_.Cancel() runs before the dialog closes.
void frmFileManageDlg::reject()
{
    manager_.Cancel();
    QDialog::reject();
}

// ---- the list's mouse and keys ----------------------------------------------------

bool frmFileManageDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvwBukken->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            // The release is looked at but passed on, so the list can finish its own mouse
            // handling. A double-click is swallowed below, as its command has already run.
            ListMouseUp(static_cast<QMouseEvent*>(event));
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            ListDoubleClick(static_cast<QMouseEvent*>(event));
            return true;
        }
    } else if (watched == lvwBukken && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && cmdDelete->isEnabled()) {
            DoDelete();
            return true;
        }
    } else if (watched == location_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GoToTypedFolder();
            // Enter must stop here; passed on, it would reach the dialog and press the default
            // button, cmdOpen.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmFileManageDlg::ListMouseUp(QMouseEvent* event)
{
    // The release that ends a double-click must not select again: the list may by now show another
    // folder, and the row under the pointer would be an unrelated one.
    if (eventLock_) {
        eventLock_ = false;
        return;
    }
    const QPoint pos = event->position().toPoint();
    // A click anywhere on a row's line selects that row.
    const int rowX = std::max(1, CLng(60.0 / App().TwipsPerPixelX));
    // The probe takes the pointer's height but a point near the left edge, 60 twips or 4 pixels at
    // 15 twips per pixel, so a click to the right of the columns still finds its row. Below the
    // last row nothing is found and the selection becomes -1.
    QTreeWidgetItem* row = lvwBukken->itemAt(QPoint(rowX, pos.y()));
    manager_.Select(row ? lvwBukken->indexOfTopLevelItem(row) : -1);
    showing_ = true;
    lvwBukken->clearSelection();
    if (row) {
        lvwBukken->setCurrentItem(row);
        row->setSelected(true);
    }
    showing_ = false;
    SetButtonEnabled();
    if (event->button() != Qt::RightButton) return;

    // True only when the pointer is over the file-name column of a row, while the selection above
    // accepts the whole line. manager_ takes this into account for the menu.
    const bool exact = lvwBukken->itemAt(pos) != nullptr && lvwBukken->header()->logicalIndexAt(pos.x()) == 0;
    const FileMenuState state = manager_.ContextMenu(exact);
    if (!state.Show) return;
    for (QAction* action : mnuFile->actions()) {
        const std::string name = action->objectName().toStdString();
        action->setVisible(std::find(state.Visible.begin(), state.Visible.end(), name) != state.Visible.end());
    }
    MenuItem("mnuFileOpen")->setEnabled(state.Enabled.Open);
    MenuItem("mnuFileClose")->setEnabled(state.Enabled.Close);
    MenuItem("mnuFileCopy")->setEnabled(state.Enabled.Copy);
    MenuItem("mnuFileDelete")->setEnabled(state.Enabled.Delete);
    MenuItem("mnuFileInfo")->setEnabled(state.Enabled.Info);
    mnuFile->setDefaultAction(state.Default.empty() ? nullptr : MenuItem(state.Default.c_str()));
    PopupMenu(mnuFile, lvwBukken->viewport()->mapToGlobal(pos));
}

// Selects the row under the pointer, then enters a folder, or opens a file if manager_ allows it.
// The selection must be set first, because EnterFolder and Open take no argument and work from
// what manager_ holds.
void frmFileManageDlg::ListDoubleClick(QMouseEvent* event)
{
    QTreeWidgetItem* item = lvwBukken->itemAt(event->position().toPoint());
    if (!item) return;
    manager_.Select(lvwBukken->indexOfTopLevelItem(item));
    const FileEntry* entry = manager_.SelectedEntry();
    if (entry && !entry->IsFile())
        DoEnterFolder();
    else if (manager_.ButtonStates().Open)
        DoOpen();
    eventLock_ = true;
}

// ---- the commands -------------------------------------------------------------

void frmFileManageDlg::DoNew()
{
    if (manager_.New()) accept();
}

void frmFileManageDlg::DoOpen()
{
    if (manager_.Open()) accept();
}

void frmFileManageDlg::DoClose()
{
    manager_.CloseProject();
    ShowList();
    // ShowList has just refreshed the buttons, so these are the new states. A disabled cmdClose
    // cannot keep the focus, and cmdOpen takes it when it is available.
    if (!cmdClose->isEnabled() && cmdOpen->isEnabled()) cmdOpen->setFocus();
}

void frmFileManageDlg::DoDelete()
{
    manager_.Delete();
    ShowList();
}

void frmFileManageDlg::DoCopy()
{
    manager_.Copy();
    ShowList();
}

void frmFileManageDlg::DoEditInfo()
{
    manager_.EditInfo();
    ShowList();
}

void frmFileManageDlg::DoEnterFolder()
{
    manager_.EnterFolder();
    ShowList();
}

// The result of ShowFolder is not needed: ShowList rewrites the location box from App().BukkenDir,
// so the box shows the folder in effect, whatever was typed.
void frmFileManageDlg::GoToTypedFolder()
{
    manager_.ShowFolder(Trim(location_->text().toStdString()));
    ShowList();
}

void frmFileManageDlg::GoUp()
{
    manager_.GoParentFolder();
    ShowList();
}

// ---- the main window's commands ---------------------------------------------------

bool frmFileManageDlg::CloseBukkenFile()
{
    if (frmMain* main = MainWindowOf(parentWidget())) return main->CloseBukkenFile();
    // With no main window to ask, a fresh list, initialised with 0, is handed to modBukkenFile
    // instead.
    WorkFileList list;
    InitWorkFileList(list, 0);
    return modBukkenFile::CloseBukkenFile(list);
}

void frmFileManageDlg::RefreshMenu()
{
    if (frmMain* main = MainWindowOf(parentWidget())) main->RefreshMenu();
}

void frmFileManageDlg::SetBukkenName()
{
    if (frmMain* main = MainWindowOf(parentWidget())) main->SetBukkenName();
}

bool frmFileManageDlg::EditFileInfo(const std::string& caption, std::string& fileName, BukkenHeaderRecord& header,
                                    const std::string& updateDate)
{
    // The leading :: is needed; without it the name would mean this method, which hides the free
    // function and takes no owner.
    return ::EditFileInfo(this, caption, fileName, header, updateDate);
}

// Registers how the two dialogs are run, so that callers can open them without knowing their
// classes. The file dialog lives on the stack: its answer is built before the destructor runs,
// which then saves the list settings.
void InstallFileManageDialogs()
{
    SetFileManagerDialog([](QWidget* owner, const std::string& openFile) {
        frmFileManageDlg dialog(owner);
        dialog.OpenFile() = openFile;
        dialog.exec();
        return FileManagerAnswer{dialog.ReturnValue(), dialog.OpenFile()};
    });
    SetEnvDialog([](QWidget* owner) {
        frmEnvDlg dialog(owner);
        dialog.exec();
    });
}

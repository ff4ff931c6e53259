/*
 * Runs two dialogs: one edits the program's folders in rows of a text box and a browse button, the
 * other walks the folder tree to pick one. A browse button hands the row's text to the picker and
 * takes the chosen folder back into the text box; nothing is stored until OK in the first dialog
 * passes its checks. In the picker, path_ is the folder shown, kept without a trailing slash, and
 * it changes only once that folder has been listed.
 */
#include "shell/frmEnvDlg.h"

#include "core/modGlobal.h"
#include "base/ByteLength.h"
#include "core/modUtilitiesSettings.h"
#include "core/modVrkBukkenUtilities.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "shell/clsFileManager.h"
#include "shell/frmMain.h"
#include "shell/modFileManage.h"
#include "core/WorkFolderLock.h"
#include "shell/modFolderSettings.h"
#include "platform/qt/modWindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using dialogunits::Px;
using dialogunits::Q;

namespace {

// The main window when there is one, else the given owner.
QWidget* CentreOwner(QWidget* owner)
{
    if (frmMain* main = MainForm()) return main;
    return owner;
}

void Place(QWidget* dialog, QWidget* owner)
{
    // With neither a main window nor an owner the dialog is not centred, only fitted to the work
    // area.
    if (QWidget* centre = CentreOwner(owner)) CenterForm(dialog, centre);
    FitFormToWorkArea(dialog);
}

}  // namespace

// ---- frmEnvDlg ------------------------------------------------------------------

frmEnvDlg::frmEnvDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmEnvDlg"));
    setWindowTitle(Q("環境設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // At 15 twips a pixel this is 429 by 189 pixels.
    setFixedSize(Px(6435), Px(2835));

    auto* frame = new QGroupBox(Q("フォルダ"), this);
    frame->setObjectName(QStringLiteral("fram"));
    frame->setGeometry(Px(120), Px(60), Px(6195), Px(2115));

    const FolderTexts texts = LoadFolderSettings();
    for (int i = 0; i < kFolderRowCount; ++i) {
        // Rows are 420 twips apart: row 0 starts at 360 twips or 24 pixels, row 1 at 780 twips or
        // 52 pixels.
        const int top = 360 + i * 420;
        lblDirName[i] = new QLabel(Q(kFolderRows[i].Label), frame);
        lblDirName[i]->setGeometry(Px(120), Px(top + 30), Px(1140), Px(270));
        txtDirName[i] = new QLineEdit(Q(texts[i]), frame);
        txtDirName[i]->setObjectName(QStringLiteral("txtDirName%1").arg(i));
        txtDirName[i]->setGeometry(Px(1260), Px(top), Px(3840), Px(300));
        txtDirName[i]->installEventFilter(this);
        cmdSetDir[i] = new QPushButton(Q("参照..."), frame);
        cmdSetDir[i]->setObjectName(QStringLiteral("cmdSetDir%1").arg(i));
        cmdSetDir[i]->setGeometry(Px(5160), Px(top - 15), Px(900), Px(330));
        // Buttons in a QDialog are auto-default unless told otherwise; switched off, Enter means
        // OK even while a browse button has the focus.
        cmdSetDir[i]->setAutoDefault(false);
        // The row is captured by value, as the loop variable is gone by the time of the click.
        connect(cmdSetDir[i], &QPushButton::clicked, this, [this, i] { SetDir(i); });
    }
    // The work folder belongs to the open project until it is closed.
    if (!App().CurrentBukkenFile.empty()) {
        txtDirName[kWorkDirRow]->setEnabled(false);
        cmdSetDir[kWorkDirRow]->setEnabled(false);
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Px(3720), Px(2280), Px(1215), Px(375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Px(5100), Px(2280), Px(1215), Px(375));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmEnvDlg::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    Place(this, owner);
}

bool frmEnvDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        // Put off until the event loop runs again, so that the mouse click that gave the focus
        // does not undo the selection. With the box as context, the call is dropped if the box is
        // destroyed first.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        if (event->type() == QEvent::FocusOut) box->setText(Q(Trim(box->text().toStdString())));
    }
    // The focus events are only watched, not consumed, so the box still handles them itself.
    return QDialog::eventFilter(watched, event);
}

void frmEnvDlg::Ok()
{
    FolderTexts texts;
    for (int i = 0; i < kFolderRowCount; ++i) texts[i] = txtDirName[i]->text().toStdString();
    // Tested before anything is stored. A result of 0 or more is the row at fault, which gets the
    // focus while the dialog stays open.
    if (const int row = FindTooLongFolder(texts); row >= 0) {
        MsgBox(std::string(kFolderRows[row].Label) + "\r\n\r\nフォルダ名が長すぎます。\r\n" +
                   std::to_string(kMaxFolderLength) + " バイト以内で指定してください。",
               vb::vbExclamation, "環境設定");
        txtDirName[row]->setFocus();
        return;
    }
    // A refusal is reported as a work folder in use, so the focus goes to that row and the dialog
    // stays open for another choice.
    if (!StoreFolderSettings(texts)) {
        MsgBox(WorkFolderInUseText(NormalizeFolder(texts[kWorkDirRow], DefaultFolder(kWorkDirRow))), vb::vbExclamation,
               "環境設定");
        txtDirName[kWorkDirRow]->setFocus();
        return;
    }
    accept();
}

void frmEnvDlg::SetDir(int index)
{
    frmDirSelectDlg picker(this);
    Place(&picker, this);
    // Must be set before exec, because the picker reads its start folder when it is first shown.
    picker.Directry = Trim(txtDirName[index]->text().toStdString());
    picker.setWindowTitle(Q(FolderPickerCaption(lblDirName[index]->text().toStdString())));
    picker.exec();
    // After a cancel the box keeps its text; after OK only the box changes, and the setting waits
    // for Ok of this dialog.
    if (picker.ReturnValue) txtDirName[index]->setText(Q(picker.Directry));
}

// ---- frmDirSelectDlg ------------------------------------------------------------

frmDirSelectDlg::frmDirSelectDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDirSelectDlg"));
    setWindowTitle(Q("フォルダ参照"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(4335), Px(3435));

    auto* folderCaption = new QLabel(Q("フォルダ："), this);
    folderCaption->setGeometry(Px(120), Px(120), Px(2490), Px(240));
    lblDirectry = new QLabel(this);
    lblDirectry->setObjectName(QStringLiteral("lblDirectry"));
    lblDirectry->setGeometry(Px(120), Px(360), Px(2490), Px(240));

    dirlst = new QListWidget(this);
    dirlst->setObjectName(QStringLiteral("dirlst"));
    dirlst->setGeometry(Px(120), Px(630), Px(2490), Px(1920));
    connect(dirlst, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The root already ends in a slash: "/" and "usr" give "/usr", while "/home" and "a" need
        // one between them for "/home/a".
        ChangeFolder((path_ == "/" ? path_ : path_ + "/") + item->text().toStdString());
    });

    auto* placeCaption = new QLabel(Q("場所："), this);
    placeCaption->setGeometry(Px(120), Px(2610), Px(2490), Px(240));
    txtLocation = new QLineEdit(this);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    txtLocation->setGeometry(Px(120), Px(2850), Px(2490), Px(300));
    txtLocation->installEventFilter(this);

    cmdParent = new QToolButton(this);
    cmdParent->setObjectName(QStringLiteral("cmdParent"));
    cmdParent->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogToParent));
    cmdParent->setToolTip(Q("1つ上のﾌｫﾙﾀﾞへ"));
    cmdParent->setGeometry(Px(2700), Px(2820), Px(420), Px(360));
    // ParentFolder answers with a trailing slash, "/home/" for "/home/a", which is taken off to
    // suit path_.
    connect(cmdParent, &QToolButton::clicked, this, [this] { ChangeFolder(RemoveLastBackslash(
                                                                  clsFileManager::ParentFolder(path_))); });

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Px(2760), Px(120), Px(1455), Px(375));
    // With no default button here, Enter can open the folder typed or picked without closing the
    // dialog.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Px(2760), Px(600), Px(1455), Px(375));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmDirSelectDlg::Ok);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDirSelectDlg::reject);

    // Until the start folder is known the picker shows the program folder.
    path_ = RemoveLastBackslash(App().AppPath.empty() ? std::string("/") : App().AppPath);
}

void frmDirSelectDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done on the first show, not in the constructor, because the caller sets Directry between the
    // two. A later show keeps the folder the user has reached.
    if (firstActivation_) {
        firstActivation_ = false;
        InitDirLists();
    }
}

void frmDirSelectDlg::InitDirLists()
{
    try {
        // The program folder is listed first as a fallback. Errors are swallowed here, so opening
        // the picker brings up no message, unlike ChangeFolder.
        FillList(path_);
    } catch (const std::exception&) {
    }
    // A start folder that cannot be shown leaves the lists where they are.
    try {
        if (!Directry.empty()) FillList(RemoveLastBackslash(Directry));
    } catch (const std::exception&) {
    }
    ShowDirectryLabel();
}

void frmDirSelectDlg::FillList(const std::string& path)
{
    // This is the step that can throw, and it comes before any change: on failure the list, path_
    // and the location box still agree on the old folder.
    std::vector<std::string> names = ListSubFolders(path == "/" ? path : path + "/");
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return UpperCaseName(a) < UpperCaseName(b); });
    dirlst->clear();
    for (const auto& name : names) dirlst->addItem(Q(name));
    path_ = path;
    txtLocation->setText(Q(path_));
}

bool frmDirSelectDlg::ChangeFolder(const std::string& folder)
{
    std::string path = RemoveLastBackslash(Trim(folder));
    // A blank entry lists the folder already shown again.
    if (path.empty()) path = path_;
    // Repeats until the folder is listed or the user answers the error with something other than
    // Retry.
    for (;;) {
        try {
            // Lives inside the try block, so it is destroyed before the handler opens its message
            // box.
            BusyCursor busy;
            FillList(path);
            dirlst->clearSelection();
            ShowDirectryLabel();
            return true;
        } catch (const std::exception& error) {
            if (ShowAccessError(path + (path == "/" ? "" : "/"), error.what(), windowTitle().toStdString()) !=
                vb::vbRetry) {
                // The list was never changed, so only the typed text has to go back to the folder
                // shown.
                txtLocation->setText(Q(path_));
                return false;
            }
        }
    }
}

void frmDirSelectDlg::ShowDirectryLabel()
{
    const QFontMetrics metrics(lblDirectry->font());
    const int width = lblDirectry->width();
    // The shortening asks this function whether a text fits, measured in pixels with the label's
    // own font, as the number of characters would not tell.
    lblDirectry->setText(Q(ShortenFolderLabel(path_, [&](const std::string& text) {
        return metrics.horizontalAdvance(Q(text)) <= width;
    })));
}

bool frmDirSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtLocation && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChangeFolder(txtLocation->text().toStdString());
            // Consumes the key, so neither the box nor the dialog acts on the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDirSelectDlg::Ok()
{
    // Puts the trailing slash back, "/home/a" becoming "/home/a/", but does not double it for the
    // root.
    Directry = path_ == "/" ? path_ : path_ + "/";
    ReturnValue = true;
    accept();
}

void frmDirSelectDlg::reject()
{
    // Escape and the window's close button also end in reject, so overriding it covers them along
    // with the cancel button.
    ReturnValue = false;
    QDialog::reject();
}

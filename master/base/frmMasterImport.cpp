/*
 * Draws what the import model decides and keeps no import state of its own. The list has one item
 * per entry of ImportGroups(), in the same order, so a list index is also the model's group index.
 * Choosing a source, ticking a group and running the import each change the model and end in
 * ShowModel, which rereads the ticks, availability, file name, version and button state. RunImport
 * first closes the open editors, then lets the model work while a callback moves the progress bar.
 */
#include "master/base/frmMasterImport.h"

#include "core/modGlobal.h"
#include "master/base/frmMain.h"
#include "platform/qt/modWindowPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vrkm {

namespace {

// Kept as a constant because RunImport replaces the label's text during a run and has to put this
// back.
const char* const kInstruction =
    "他のマスターファイルからデータを取り込みます。取込元ファイルを[参照]ボタンで設定し、各チェックボックスをクリックして、"
    "取り込むデータを選んでください。[取り込み]ボタンを押すと取り込みを開始します。(マスターファイルのバージョンによっては、"
    "取り込めないデータがあります。)";

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// A plain QWidget with the dialog flag has none of QDialog's key handling, which is why Esc is
// wired by hand below. The model takes MasterDir here, so App() must have it set before the dialog
// is created.
frmMasterImport::frmMasterImport(QWidget* parent) : QWidget(parent, Qt::Dialog), m_model(App().MasterDir)
{
    setObjectName(QStringLiteral("frmMasterImport"));
    setWindowTitle(QStringLiteral("データ取込"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    lblMessage = new QLabel(QString::fromUtf8(kInstruction), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    // Reserves four lines for the wrapped instruction, so the short text shown during a run does
    // not shrink the label.
    lblMessage->setMinimumHeight(lblMessage->fontMetrics().height() * 4);
    prgWait = new QProgressBar(this);
    prgWait->setObjectName(QStringLiteral("prgWait"));
    prgWait->setTextVisible(false);
    // The window size is fixed: when the bar appears, the list, which has the stretch, gives up
    // the height.
    prgWait->setVisible(false);

    auto* fileLabel = new QLabel(QStringLiteral("取込元ファイル名:"), this);
    txtImportFileName = new QLineEdit(this);
    txtImportFileName->setObjectName(QStringLiteral("txtImportFileName"));
    // Read-only, so the source changes through ChooseSource and the field cannot differ from the
    // model's file name.
    txtImportFileName->setReadOnly(true);
    cmdRef = new QPushButton(QStringLiteral("参照(&B)..."), this);
    cmdRef->setObjectName(QStringLiteral("cmdRef"));

    auto* listLabel = new QLabel(QStringLiteral("データの種類(&D):"), this);
    lvwDataType = new QTreeWidget(this);
    lvwDataType->setObjectName(QStringLiteral("lvwDataType"));
    lvwDataType->setColumnCount(1);
    lvwDataType->setHeaderHidden(true);
    lvwDataType->setRootIsDecorated(false);
    lvwDataType->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The buddy makes Alt+D in the label move the focus to the list.
    listLabel->setBuddy(lvwDataType);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    cmdImport = new QPushButton(QStringLiteral("取り込み"), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(prgWait);
    auto* file = new QHBoxLayout;
    file->addWidget(fileLabel);
    file->addWidget(txtImportFileName, 1);
    file->addWidget(cmdRef);
    layout->addLayout(file);
    layout->addWidget(listLabel);
    layout->addWidget(lvwDataType, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblVersion, 1);
    bottom->addWidget(cmdImport);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    resize(480, 400);
    setFixedSize(size());

    // "参照" is the dialog's cancel button: Esc presses it.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, cmdRef, &QPushButton::click);
    connect(cmdRef, &QPushButton::clicked, this, &frmMasterImport::ChooseSource);
    connect(cmdImport, &QPushButton::clicked, this, &frmMasterImport::RunImport);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // A click on the box or on the caption ticks an available group; the
    // items are not checkable by Qt itself, so an unavailable one never ticks.
    connect(lvwDataType, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { GroupClicked(item); });

    // Comes last because it ends in ShowModel, which uses the file field, the version label and
    // the import button.
    InitDataTypeList();
}

// Places the window on the first show only; later shows leave it where the user moved it.
void frmMasterImport::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    CenterForm(this, parentWidget());
    FitFormToWorkArea(this);
}

// Items must be added in the order of ImportGroups(), since ShowModel and GroupClicked pass list
// indexes straight to the model.
void frmMasterImport::InitDataTypeList()
{
    lvwDataType->clear();
    for (const ImportGroup& group : ImportGroups()) {
        auto* item = new QTreeWidgetItem(lvwDataType, QStringList(QString::fromUtf8(group.caption)));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setData(0, Qt::UserRole, QString::fromLatin1(group.key));
    }
    ShowModel();
    lvwDataType->resizeColumnToContents(0);
}

void frmMasterImport::ShowModel()
{
    // The items themselves stay enabled, so the disabled text colour is what marks a group the
    // source does not offer.
    const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor text = palette().color(QPalette::Active, QPalette::WindowText);
    for (int i = 0; i < lvwDataType->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwDataType->topLevelItem(i);
        item->setCheckState(0, m_model.Ticked(size_t(i)) ? Qt::Checked : Qt::Unchecked);
        item->setForeground(0, m_model.Available(size_t(i)) ? text : grey);
    }
    txtImportFileName->setText(Q(m_model.ImportFileName()));
    lblVersion->setText(Q(m_model.VersionLabel()));
    cmdImport->setEnabled(m_model.ImportEnabled());
}

void frmMasterImport::GroupClicked(QTreeWidgetItem* item)
{
    const int index = lvwDataType->indexOfTopLevelItem(item);
    // A negative index would turn into a huge size_t in the calls below.
    if (index < 0)
        return;
    // Asks the model for the opposite tick and then shows the model's answer, so a request it
    // turns down leaves the box unchanged.
    m_model.SetTicked(size_t(index), !m_model.Ticked(size_t(index)));
    ShowModel();
}

void frmMasterImport::ChooseSource()
{
    m_model.ChooseSource(this);
    ShowModel();
}

void frmMasterImport::RunImport()
{
    // The method is public and can be called without the button, so the button's condition is
    // tested again.
    if (!m_model.ImportEnabled())
        return;
    // Editors behind the dialog store their rows now: closed later, they
    // would overwrite what the import brought. One that cannot store stops
    // the run (it has said why).
    if (frmMain* main = MainForm()) {
        main->MdiArea()->closeAllSubWindows();
        // A closed window may still be in the list, hidden; one that is still visible has refused
        // to close.
        for (QMdiSubWindow* frame : main->MdiArea()->subWindowList())
            if (frame->isVisible())
                return;
    }
    lblMessage->setText(QStringLiteral("データを取り込み中です..."));
    // Painted at once because the import runs on this thread and holds up the event loop until it
    // ends.
    lblMessage->repaint();
    // The bar counts tables, not groups: ticked groups with 3 and 2 tables give a maximum of 5.
    int tables = 0;
    for (size_t g = 0; g < ImportGroups().size(); ++g)
        if (m_model.Ticked(g))
            tables += int(ImportGroups()[g].tables.size());
    prgWait->setMaximum(tables);
    prgWait->setValue(0);
    prgWait->setVisible(true);
    // Works on a copy, so the wrapper set here does not stay in the public hooks and stack up with
    // each run. The caller's own callback is still called, after the bar has moved.
    ImportHooks run = hooks;
    run.progress = [this, outer = hooks.progress](int done, int total) {
        prgWait->setValue(done);
        prgWait->repaint();
        if (outer)
            outer(done, total);
    };
    m_model.ImportData(run);
    prgWait->setVisible(false);
    lblMessage->setText(QString::fromUtf8(kInstruction));
    ShowModel();
}

}  // namespace vrkm

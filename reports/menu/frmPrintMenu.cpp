#include "reports/menu/frmPrintMenu.h"

#include "core/modUtilitiesSettings.h"

#include "base/ByteLength.h"
#include "core/MainWindowServices.h"
#include "core/ProjectFile.h"
#include "core/modGlobal.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/WorkWindow.h"
#include "platform/qt/modWindowPlacement.h"
#include "reports/engine/modPrinter.h"
#include "reports/menu/ReportPrinterQt.h"
#include "reports/menu/frmPrintOption.h"
#include "reports/menu/frmPrintPreview.h"
#include "reports/print/frmPrintDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QTimer>

#include <algorithm>

using dialogunits::Px;
using dialogunits::Q;
using dialogunits::TwipsRect;

namespace {

constexpr const char* kCaption = "印刷";

const char* const kItemCaptions[10] = {
    "表紙",           "建物概要・設計条件[*]",   "総合比較表",           "コスト比較グラフ",
    "イニシャルコスト合計表[*]", "イニシャルコスト内訳書[*]", "エネルギーコスト合計表[*]", "エネルギーコスト内訳書[*]",
    "年間経常費[*]",  "空調負荷グラフ"};

QFont BoxFont()
{
    return VrkFont("ＭＳ ゴシック", 9);
}

QLabel* Label(QWidget* parent, const char* text, const QRect& rect)
{
    auto* label = new QLabel(Q(text), parent);
    label->setGeometry(rect);
    return label;
}

}  // namespace

frmPrintMenu::frmPrintMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrintMenu"));
    setWindowTitle(Q(kCaption));
    setFixedSize(Px(10560), Px(6480));
    BuildControls();

    const std::tm today = ReportToday();
    try {
        model_.LoadHeaderTexts(App().IniFile, today);
    } catch (const std::exception& e) {
        // The texts start blank; the window still prints and closes.
        MsgBox(e.what(), vb::vbExclamation, kCaption);
        model_.SetDateMode(0, today);
    }
    LoadPrintSettings();
    txtTeisyutusaki->setText(Q(model_.Addressee));
    txtCompany->setText(Q(model_.Author));
    for (int n = 0; n < 3; ++n) txtPlanName[std::size_t(n)]->setText(Q(model_.PlanNames[std::size_t(n)]));
    optKeishiki[0]->setChecked(true);
    std::array<bool, 3> exists{};
    for (int k = 0; k < 3; ++k) exists[std::size_t(k)] = ExistsPlan(k + 1);
    model_.SetPlanExists(exists);
    ShowState();
    ShowPrinterName();
}

frmPrintMenu::~frmPrintMenu()
{
    if (dialog_) {
        dialog_->Unload();
        delete dialog_;
    }
}

void frmPrintMenu::BuildControls()
{
    const QFont font = BoxFont();

    // 印刷条件
    fram[0] = new QGroupBox(Q("印刷条件"), this);
    fram[0]->setGeometry(TwipsRect(120, 60, 5040, 2160));
    QGroupBox* g = fram[0];
    Label(g, "提出先:", TwipsRect(120, 360, 720, 300));
    txtTeisyutusaki = new QLineEdit(g);
    txtTeisyutusaki->setGeometry(TwipsRect(900, 330, 4000, 330));
    Label(g, "作成者:", TwipsRect(120, 780, 720, 300));
    txtCompany = new QLineEdit(g);
    txtCompany->setGeometry(TwipsRect(900, 750, 4000, 330));
    Label(g, "日付:", TwipsRect(120, 1200, 720, 300));
    cmbDate = new QComboBox(g);
    cmbDate->setGeometry(TwipsRect(900, 1170, 1800, 330));
    cmbDate->addItem(Q("システム日付"));
    cmbDate->addItem(Q("編集日付"));
    const char* units[3] = {"年", "月", "日"};
    const int widths[3] = {720, 480, 480};
    int x = 900;
    for (int i = 0; i < 3; ++i) {
        QLineEdit*& box = txtDate[std::size_t(i)];
        box = new QLineEdit(g);
        box->setGeometry(TwipsRect(x, 1590, widths[i], 330));
        box->setMaxLength(i == 0 ? 4 : 2);
        Label(g, units[i], TwipsRect(x + widths[i] + 30, 1620, 300, 300));
        x += widths[i] + 360;
    }

    // プラン名称
    Frame1 = new QGroupBox(Q("プラン名称"), this);
    Frame1->setGeometry(TwipsRect(120, 2280, 5040, 1620));
    const char* marks[3] = {"１．", "２．", "３．"};
    for (int n = 0; n < 3; ++n) {
        Label(Frame1, marks[n], TwipsRect(240, 360 + 420 * n, 420, 300));
        QLineEdit*& box = txtPlanName[std::size_t(n)];
        box = new QLineEdit(Frame1);
        box->setGeometry(TwipsRect(720, 330 + 420 * n, 1500, 330));
        SetMaxByteLength(box, kPlanNameBytes);
        // A character that would take the name past its field is refused
        // with a word, never cut off unseen (the header holds 8 bytes).
        TextBoxEvents e;
        e.KeyPress = [this, box](int& key) {
            if (key < 32) return;
            QString text = box->text();
            int at = box->cursorPosition();
            if (box->hasSelectedText()) {
                at = box->selectionStart();
                text.remove(at, int(box->selectedText().size()));
            }
            const char32_t c = char32_t(key);
            text.insert(at, QString::fromUcs4(&c, 1));
            if (GetByteLength(text.toStdString()) <= kPlanNameBytes) return;
            key = 0;
            TellPlanNameLimit();
        };
        InstallTextBoxEvents(box, std::move(e));
    }

    // プリンタ
    fram[1] = new QGroupBox(Q("プリンタ"), this);
    fram[1]->setGeometry(TwipsRect(120, 3960, 5040, 1680));
    lblPrinterName = new QLabel(fram[1]);
    lblPrinterName->setGeometry(TwipsRect(240, 360, 4680, 600));
    lblPrinterName->setWordWrap(true);
    lblPrinterName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdPrinterSetting = new QPushButton(Q("ﾌﾟﾘﾝﾀの設定..."), fram[1]);
    cmdPrinterSetting->setGeometry(TwipsRect(3000, 1080, 1800, 375));

    // 印刷項目
    fram[2] = new QGroupBox(Q("印刷項目"), this);
    fram[2]->setGeometry(TwipsRect(5280, 60, 5160, 5580));
    QGroupBox* items = fram[2];
    for (int kind = 0; kind < 10; ++kind) {
        QCheckBox*& box = chkPrintItem[std::size_t(kind)];
        box = new QCheckBox(Q(kItemCaptions[kind]), items);
        box->setGeometry(TwipsRect(180, 300 + 400 * kind, 3000, 330));
        // Only the box and its caption take a click.
        box->resize(std::min(box->width(), box->sizeHint().width()), box->height());
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, [this, kind](bool checked) {
            TakeTexts();
            model_.SetPage(kind, checked);
            ShowState();
        });
    }
    std::array<QCheckBox*, 3>* rows[3] = {&chkPlan1, &chkPlan2, &chkPlan3};
    for (int row = 0; row < 3; ++row) {
        const int y = 300 + 400 * PrintMenuModel::KindOfPlanRow(row);
        Label(items, "(プラン", TwipsRect(2760, y + 15, 660, 300));
        for (int k = 0; k < 3; ++k) {
            QCheckBox*& box = (*rows[row])[std::size_t(k)];
            box = new QCheckBox(QString::number(k + 1), items);
            box->setGeometry(TwipsRect(3420 + 480 * k, y, 450, 330));
            box->installEventFilter(this);
            connect(box, &QCheckBox::clicked, this, [this, row, k](bool checked) {
                TakeTexts();
                model_.SetPlan(row, k, checked);
                ShowState();
            });
        }
        Label(items, ")", TwipsRect(4860, y + 15, 90, 300));
    }
    const int y2 = 300 + 400 * 2;
    Label(items, "(表示形式", TwipsRect(2100, y2 + 15, 900, 300));
    optKeishiki[0] = new QRadioButton(Q("金額"), items);
    optKeishiki[0]->setGeometry(TwipsRect(3000, y2, 900, 330));
    optKeishiki[1] = new QRadioButton(Q("％"), items);
    optKeishiki[1]->setGeometry(TwipsRect(3900, y2, 720, 330));
    Label(items, ")", TwipsRect(4650, y2 + 15, 90, 300));
    connect(optKeishiki[1], &QRadioButton::toggled, this, [this](bool on) { model_.Percent = on; });
    cmdAllSet = new QPushButton(Q("全設定"), items);
    cmdAllSet->setGeometry(TwipsRect(180, 4380, 1095, 375));
    Label(items, "[*]の項目はテキスト出力が可能です。", TwipsRect(180, 4920, 4800, 300));

    // The buttons
    const int top = 5760;
    const struct {
        QPushButton** button;
        const char* caption;
        const char* name;
        int left;
    } buttons[] = {{&cmdPrint, "印刷", "cmdPrint", 3840},
                   {&cmdPreview, "ﾌﾟﾚﾋﾞｭｰ...", "cmdPreview", 5160},
                   {&cmdTextOut, "ﾃｷｽﾄ出力", "cmdTextOut", 6480},
                   {&cmdOption, "ｵﾌﾟｼｮﾝ...", "cmdOption", 7800},
                   {&cmdCancel, "閉じる", "cmdCancel", 9120}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(Q(b.caption), this);
        (*b.button)->setObjectName(QString::fromUtf8(b.name));
        (*b.button)->setGeometry(TwipsRect(b.left, top, 1215, 375));
        (*b.button)->setAutoDefault(false);
    }

    // Names by which the controls are found, and the fixed-pitch boxes.
    txtTeisyutusaki->setObjectName(QStringLiteral("txtTeisyutusaki"));
    txtCompany->setObjectName(QStringLiteral("txtCompany"));
    cmbDate->setObjectName(QStringLiteral("cmbDate"));
    lblPrinterName->setObjectName(QStringLiteral("lblPrinterName"));
    cmdPrinterSetting->setObjectName(QStringLiteral("cmdPrinterSetting"));
    cmdAllSet->setObjectName(QStringLiteral("cmdAllSet"));
    for (int i = 0; i < 3; ++i) {
        txtDate[std::size_t(i)]->setObjectName(QStringLiteral("txtDate%1").arg(i));
        txtPlanName[std::size_t(i)]->setObjectName(QStringLiteral("txtPlanName%1").arg(i));
        for (int row = 0; row < 3; ++row)
            (*rows[row])[std::size_t(i)]->setObjectName(QStringLiteral("chkPlan%1_%2").arg(row + 1).arg(i));
    }
    for (int kind = 0; kind < 10; ++kind)
        chkPrintItem[std::size_t(kind)]->setObjectName(QStringLiteral("chkPrintItem%1").arg(kind));
    for (QWidget* w : std::initializer_list<QWidget*>{txtTeisyutusaki, txtCompany, cmbDate, txtDate[0], txtDate[1],
                                                      txtDate[2], txtPlanName[0], txtPlanName[1], txtPlanName[2]})
        w->setFont(font);

    // The two texts drop a typed CR, and take the caret to their end.
    for (QLineEdit* box : {txtTeisyutusaki, txtCompany}) {
        SetMaxByteLength(box, 40);
        TextBoxEvents e;
        e.KeyPress = [](int& key) {
            if (key == vbKeyReturn) key = 0;
        };
        e.GotFocus = [box] { box->end(false); };
        InstallTextBoxEvents(box, std::move(e));
    }
    // The date boxes take digits only, so their fields never overflow; a
    // refused key is told, never dropped between digits ("2026/1" as 20261).
    for (QLineEdit* box : txtDate) {
        TextBoxEvents e;
        const bool year = box == txtDate[0];
        e.KeyPress = [box, year](int& key) {
            if (key == vbKeyReturn || key == vbKeyEscape) key = 0;
            else NumericKeyPress(EditStateOf(box), key, year ? "####" : "##", year ? 9999 : 99, 0);
        };
        e.GotFocus = [box] { box->selectAll(); };
        InstallTextBoxEvents(box, std::move(e));
    }

    connect(cmbDate, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbDate_Click(); });
    connect(cmdAllSet, &QPushButton::clicked, this, [this] {
        TakeTexts();
        model_.AllSet();
        ShowState();
    });
    connect(cmdPrinterSetting, &QPushButton::clicked, this, [this] { cmdPrinterSetting_Click(); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintPages(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { ShowPreview(); });
    connect(cmdTextOut, &QPushButton::clicked, this, [this] { OutputTexts(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

QCheckBox* frmPrintMenu::PlanBox(int row, int k) const
{
    const std::array<QCheckBox*, 3>* rows[3] = {&chkPlan1, &chkPlan2, &chkPlan3};
    return (*rows[row])[std::size_t(k)];
}

// Every redraw puts the model's texts into the boxes, so each handler that
// redraws takes what was typed into the model first.
void frmPrintMenu::ShowState()
{
    for (int kind = 0; kind < 10; ++kind) chkPrintItem[std::size_t(kind)]->setChecked(model_.Page(kind));
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k) {
            QCheckBox* box = PlanBox(row, k);
            box->setChecked(model_.Plan(row, k));
            box->setEnabled(model_.PlanEnabled(row, k));
        }
    cmbDate->setCurrentIndex(model_.DateMode());
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = txtDate[std::size_t(i)];
        if (box->text().toStdString() != model_.DateTexts[std::size_t(i)])
            box->setText(Q(model_.DateTexts[std::size_t(i)]));
        box->setEnabled(model_.DateEnabled());
    }
    const bool run = model_.RunEnabled();
    cmdPrint->setEnabled(run);
    cmdPreview->setEnabled(run);
    cmdTextOut->setEnabled(run);
}

void frmPrintMenu::TakeTexts()
{
    model_.Addressee = txtTeisyutusaki->text().toStdString();
    model_.Author = txtCompany->text().toStdString();
    for (int i = 0; i < 3; ++i) {
        model_.DateTexts[std::size_t(i)] = SettledText(txtDate[std::size_t(i)]).toStdString();
        model_.PlanNames[std::size_t(i)] = txtPlanName[std::size_t(i)]->text().toStdString();
    }
    model_.Percent = optKeishiki[1]->isChecked();
}

void frmPrintMenu::cmbDate_Click()
{
    TakeTexts();
    model_.SetDateMode(cmbDate->currentIndex(), ReportToday());
    ShowState();
}

void frmPrintMenu::TellPlanNameLimit()
{
    // Once for the characters of one paste or input-method commit.
    if (planNameLimitTold_) return;
    planNameLimitTold_ = true;
    QTimer::singleShot(0, this, [this] { planNameLimitTold_ = false; });
    MsgBox(kPlanNameLimitText, vb::vbExclamation, "印刷");
}

void frmPrintMenu::ShowPrinterName()
{
    lblPrinterName->setText(Q(reportprinter::DeviceLabel()));
}

void frmPrintMenu::LoadPrintSettings()
{
    modPrinter::Settings() = modPrinter::ReadReportSettings(App().IniFile);
}

void frmPrintMenu::cmdPrinterSetting_Click()
{
    const std::optional<std::string> chosen = Messages().PrinterSetupDialog(reportprinter::PrinterName(), this);
    if (chosen) {
        reportprinter::SetPrinterName(*chosen);
        ShowPrinterName();
    }
    if (QWidget* main = window()) main->activateWindow();
}

void frmPrintMenu::cmdOption_Click()
{
    {
        frmPrintOption options(this);
        options.exec();
    }
    LoadPrintSettings();
}

// ---- the runs -----------------------------------------------------------------------

bool frmPrintMenu::SaveHeaderTexts()
{
    TakeTexts();
    try {
        model_.SaveHeaderTexts();
        return true;
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbExclamation, kCaption);
        return false;
    }
}

bool frmPrintMenu::CheckDate()
{
    TakeTexts();
    const int bad = model_.BadDateBox();
    if (bad < 0) return true;
    MsgBox(kBadReportDate, vb::vbExclamation, kCaption);
    QLineEdit* box = txtDate[std::size_t(bad)];
    box->setFocus();
    box->selectAll();
    return false;
}

void frmPrintMenu::ShowRunEnd(const std::string& what, const RunOutcome& outcome, bool written,
                              const std::string& where)
{
    // A run takes a moment: the status line says how it ended, and when.
    const std::string at = QTime::currentTime().toString(QStringLiteral("HH:mm")).toStdString();
    if (outcome.Stopped)
        Messages().SetStatusMessage(at + " " + what + "を中止しました。", vb::vbExclamation, false);
    else if (!written || outcome.KindsFailed > 0)
        Messages().SetStatusMessage(at + " " + what + "は完了していません。", vb::vbExclamation, false);
    else
        Messages().SetStatusMessage(at + " " + what + "が完了しました。" + where, 0, false);
}

void frmPrintMenu::PrintPages()
{
    if (running_ || !model_.RunEnabled()) return;
    if (!CheckDate()) return;
    running_ = true;
    std::unique_ptr<ReportDocument> document = reportprinter::OpenDocument();
    const std::string pdf = reportprinter::HasPrinter() ? std::string() : reportprinter::PdfPath();
    RunOutcome outcome;
    bool ran = false;
    try {
        outcome = RunPrintPages(*this, model_.Choices(ReportToday()), document->Device(), Kinds);
        ran = true;
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbExclamation, kCaption);
    }
    // A file that could not be written is no silent success.
    const bool written = document->Finish();
    if (!written && document->Pages() > 0)
        MsgBox((pdf.empty() ? reportprinter::PrinterName() : pdf) + " にアクセスできません。", vb::vbExclamation,
               kCaption);
    // Nothing is said of a run that never started (the header could not be saved).
    if (outcome.KindsStarted > 0 || !ran)
        ShowRunEnd(kCaption, outcome, ran && (written || document->Pages() == 0),
                   pdf.empty() ? " プリンタ: " + reportprinter::PrinterName() : " PDF: " + pdf);
    running_ = false;
}

void frmPrintMenu::ShowPreview()
{
    if (running_ || !model_.RunEnabled()) return;
    if (!CheckDate()) return;
    if (!SaveHeaderTexts()) return;
    running_ = true;
    {
        frmPrintPreview preview(model_.Choices(ReportToday(), "印刷プレビュー"), Kinds.Page, this);
        preview.exec();
    }
    running_ = false;
}

void frmPrintMenu::OutputTexts()
{
    if (running_ || !model_.RunEnabled()) return;
    if (!CheckDate()) return;
    const std::string folder = TextOutFolder();
    if (MsgBox(TextOutQuestion(folder), vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, kCaption) !=
        vb::vbYes)
        return;
    running_ = true;
    TakeTexts();
    RunOutcome outcome;
    bool ran = false;
    try {
        ran = RunTextOut(*this, model_.Choices(ReportToday()), folder, Kinds, &outcome);
    } catch (const std::exception& e) {
        MsgBox(e.what(), vb::vbExclamation, kCaption);
        outcome.KindsFailed = 1;
        ran = true;
    }
    if (ran && (outcome.KindsStarted > 0 || outcome.KindsFailed > 0))
        ShowRunEnd(kTextOutCaption, outcome, true, " 出力フォルダ: " + folder);
    running_ = false;
}

void frmPrintMenu::SetDoingMenuEnabled(bool enabled)
{
    if (MainWindowServices* main = MainServices()) main->SetDoingMenuEnabled(enabled);
}

CalcProgress& frmPrintMenu::LoadProgress(const std::string& caption)
{
    // Owned by the main window, so that it stays above it.
    dialog_ = new frmPrintDlg(window() != this ? window() : nullptr);
    dialog_->setWindowTitle(Q(caption));
    dialog_->SetStopStatus(false);
    dialog_->show();
    return *dialog_;
}

void frmPrintMenu::UnloadProgress()
{
    if (!dialog_) return;
    dialog_->Unload();
    delete dialog_;
    dialog_ = nullptr;
}

void frmPrintMenu::SetCallerEnabled(bool enabled)
{
    setEnabled(enabled);
    if (enabled) setFocus();
}

void frmPrintMenu::DoEvents()
{
    QCoreApplication::processEvents();
}

// ---- keys, opening and closing ---------------------------------------------------

bool frmPrintMenu::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QCheckBox*>(watched);
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!box || !key) return QWidget::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const bool pageBox = std::find(chkPrintItem.begin(), chkPrintItem.end(), box) != chkPrintItem.end();
    if (pageBox) {
        // Enter toggles a page box instead of pressing 印刷.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (event->type() == QEvent::KeyPress) box->click();
        return true;
    }
    // Any key toggles a plan box; Tab still moves on.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
    if (event->type() == QEvent::KeyPress && box->isEnabled()) box->click();
    return true;
}

void frmPrintMenu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (cmdPrint->isEnabled()) cmdPrint->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmPrintMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QWidget* main = window()) frame->setWindowIcon(main->windowIcon());
    PlaceDialogWorkWindow(this, App().IniFile, kPrintMenuSection);
}

void frmPrintMenu::closeEvent(QCloseEvent* event)
{
    // A run ends first; its dialog holds the only input meanwhile.
    if (running_) {
        event->ignore();
        return;
    }
    if (closed_) {
        event->accept();
        return;
    }
    closed_ = true;
    TakeTexts();
    model_.SaveMenuSettings(App().IniFile);
    try {
        // The defaults shown for blank texts are not the user's: a menu only
        // looked at leaves the project as it was.
        if (model_.HeaderTextsEdited()) model_.SaveHeaderTexts();
    } catch (const std::exception& e) {
        // Told once; the close goes on.
        MsgBox(e.what(), vb::vbExclamation, kCaption);
    }
    if (placed_) SaveFormPlacement(this, App().IniFile, kPrintMenuSection);
    event->accept();
}

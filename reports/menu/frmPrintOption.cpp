/*
 * Builds the modal print option dialog and carries its values between the settings file and the
 * controls. The constructor lays out the controls, loads options_ from the file and fills the
 * sample label and margin boxes from it. A font choice goes into options_ at once, while margin
 * edits stay in their boxes until OK copies them over and saves everything. Cancel just rejects
 * the dialog, so options_ can then hold a font that was not saved.
 */
#include "reports/menu/frmPrintOption.h"

#include "core/modGlobal.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using dialogunits::Q;
using dialogunits::TwipsRect;

frmPrintOption::frmPrintOption(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrintOption"));
    setWindowTitle(Q("印刷オプション"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(TwipsRect(0, 0, 4680, 3720).size());

    framOption = new QGroupBox(Q("フォント"), this);
    framOption->setGeometry(TwipsRect(120, 60, 4440, 1440));
    lblFontName = new QLabel(framOption);
    lblFontName->setObjectName(QStringLiteral("lblFontName"));
    lblFontName->setAlignment(Qt::AlignCenter);
    lblFontName->setGeometry(TwipsRect(120, 300, 4200, 500));
    cmdFontDLG = new QPushButton(Q("ﾌｫﾝﾄの指定..."), framOption);
    cmdFontDLG->setObjectName(QStringLiteral("cmdFontDLG"));
    cmdFontDLG->setGeometry(TwipsRect(2640, 900, 1680, 375));
    // With auto-default off, Enter on this button goes to the default button, OK.
    cmdFontDLG->setAutoDefault(false);

    Frame1 = new QGroupBox(Q("余白[mm]"), this);
    Frame1->setGeometry(TwipsRect(120, 1560, 4440, 1380));
    const char* labels[4] = {"上:", "下:", "左:", "右:"};
    for (int i = 0; i < 4; ++i) {
        // Two columns by two rows: i = 3 gives left 240 + 2160 = 2400 and top 360 + 480 = 840.
        const int left = 240 + (i % 2) * 2160, top = 360 + (i / 2) * 480;
        auto* label = new QLabel(Q(labels[i]), Frame1);
        label->setGeometry(TwipsRect(left, top + 30, 420, 300));
        // A reference to the array slot, so the new box is stored in the member. The lambdas below
        // copy the pointer itself and so stay valid after this loop.
        QLineEdit*& box = txtInsatuYoushiYohaku[std::size_t(i)];
        box = new QLineEdit(Frame1);
        box->setObjectName(QStringLiteral("txtInsatuYoushiYohaku%1").arg(i));
        box->setGeometry(TwipsRect(left + 480, top, 600, 330));
        box->setFont(VrkFont("ＭＳ ゴシック", 9));
        box->setMaxLength(2);
        TextBoxEvents e;
        e.KeyPress = [box](int& key) { NumericKeyPress(EditStateOf(box), key, "##", 99, 0); };
        e.GotFocus = [box] { box->selectAll(); };
        InstallTextBoxEvents(box, std::move(e));
    }

    cmdOK = new QPushButton(Q("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(1920, 3120, 1215, 375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipsRect(3300, 3120, 1215, 375));
    cmdCancel->setAutoDefault(false);
    connect(cmdFontDLG, &QPushButton::clicked, this, [this] { cmdFontDLG_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    CenterForm(this, owner ? owner->window() : nullptr);
    FitFormToWorkArea(this);
    // Has to come before the lines below, which fill the controls from options_.
    options_ = PrintOptions::Load(App().IniFile);
    ShowFontSample();
    for (int i = 0; i < 4; ++i) txtInsatuYoushiYohaku[std::size_t(i)]->setText(Q(options_.Margins[std::size_t(i)]));
}

// The label's text is the stored font name, but it is drawn in the face that PrintOptionSampleFace
// gives for that name.
void frmPrintOption::ShowFontSample()
{
    lblFontName->setText(Q(options_.FontName));
    lblFontName->setFont(VrkFont(PrintOptionSampleFace(options_.FontName), 12, options_.FontBold, options_.FontItalic));
    lblFontName->setProperty("sampleFace", Q(PrintOptionSampleFace(options_.FontName)));
}

void frmPrintOption::cmdFontDLG_Click()
{
    FontChoice initial;
    initial.name = options_.FontName;
    initial.size = 24;
    initial.bold = options_.FontBold;
    initial.italic = options_.FontItalic;
    // An empty result leaves options_ and the sample as they were.
    if (const std::optional<FontChoice> chosen = Messages().FontDialog(initial, this)) {
        // The size chosen there does not count: the page engine fits it.
        options_.FontName = chosen->name;
        options_.FontBold = chosen->bold;
        options_.FontItalic = chosen->italic;
        ShowFontSample();
    }
    activateWindow();
}

void frmPrintOption::cmdOK_Click()
{
    // The margins keep the index order of the boxes (top, bottom, left, right) and must be in
    // options_ before Save writes it.
    for (int i = 0; i < 4; ++i)
        options_.Margins[std::size_t(i)] = SettledText(txtInsatuYoushiYohaku[std::size_t(i)]).toStdString();
    options_.Save(App().IniFile);
    accept();
}

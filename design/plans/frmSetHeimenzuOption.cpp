/*
 * Lets the user edit a HeimenzuOption in a dialog laid out entirely in code. EditHeimenzuOption
 * sets the order: Fill, exec, ReadBack into a copy, save, and last the caller's option. Ok tests
 * the two numbers before it closes the dialog, and ReadBack relies on that and converts without
 * checking. Build, Fill and ReadBack share the index order of swatches_, so adding or moving a
 * colour means changing all three alike.
 */
#include "design/plans/frmSetHeimenzuOption.h"

#include "base/NumberText.h"
#include "core/modUtilitiesSettings.h"
#include "platform/MessageService.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/TextBoxKeys.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using dialogunits::Q;
using dialogunits::TwipsRect;

frmSetHeimenzuOption::frmSetHeimenzuOption(QWidget* owner) : QDialog(owner)
{
    Build();
}

namespace {

// The caption label is a child of the parent, not of the frame, because a child is clipped to its
// parent and this one reaches above the frame's edge.
QFrame* MakeFrame(QWidget* parent, const char* name, const char* caption, QRect rect)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(rect);
    // The caption sits on the frame's top edge, as a group frame shows it.
    auto* label = new QLabel(QStringLiteral(" %1 ").arg(Q(caption)), parent);
    // Its own background hides the piece of frame line behind the text; being created after the
    // frame, the label lies on top of it.
    label->setAutoFillBackground(true);
    // Half the label's height goes above the edge: with the frame at y = 100 and a label 12 high,
    // it starts at 94.
    label->move(rect.x() + dialogunits::Px(120), rect.y() - label->sizeHint().height() / 2);
    label->adjustSize();
    return frame;
}

}  // namespace

void frmSetHeimenzuOption::Build()
{
    setObjectName(QStringLiteral("frmSetHeimenzuOption"));
    setWindowTitle(Q(kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    setFixedSize(TwipsRect(0, 0, 5520, 7050).size());

    // A colour button at (x, y) of the frame with its swatch to the right.
    int next = 0;
    // Each call takes the next index, so the order of the calls below decides the place in
    // swatches_: 0 background, 1 grid, 2 to 4 lines, 5 reference, 6 to 10 rooms, 11 and 12 texts.
    auto colorPair = [&](QFrame* frame, const char* caption, const QString& name, int x, int y, QPushButton*& button,
                         ColorSwatch*& swatch) {
        button = new QPushButton(Q(caption), frame);
        button->setObjectName(QStringLiteral("cmd") + name);
        button->setGeometry(TwipsRect(x, y, 1320, 360));
        swatch = new ColorSwatch(frame);
        swatch->setObjectName(QStringLiteral("lbl") + name);
        swatch->setGeometry(TwipsRect(x + 1440, y + 45, 600, 270));
        const int index = next++;
        swatches_[static_cast<size_t>(index)] = swatch;
        // Captures the index by value: next keeps counting and is gone once Build returns, while
        // the handler lives as long as the button.
        connect(button, &QPushButton::clicked, this, [this, index] {
            PlanColor color = static_cast<PlanColor>(swatches_[static_cast<size_t>(index)]->Color());
            // After a cancelled choice the swatch keeps its colour.
            if (SelectColor(color)) swatches_[static_cast<size_t>(index)]->SetColor(static_cast<long>(color));
        });
        // A click on the swatch counts as one on its button. click() does not move the focus, so
        // that is done first; the capture copies the pointer, not the reference parameter.
        swatch->Clicked = [button] {
            button->setFocus(Qt::MouseFocusReason);
            button->click();
        };
    };

    fraSize = MakeFrame(this, "fraSize", "画面サイズ・グリッド", TwipsRect(120, 180, 5280, 1680));
    auto* lblDrawWidth = new QLabel(Q("入力最大値(1～200m):"), fraSize);
    lblDrawWidth->setGeometry(TwipsRect(180, 240, 3000, 270));
    txtDrawWidth = new QLineEdit(fraSize);
    txtDrawWidth->setObjectName(QStringLiteral("txtDrawWidth"));
    txtDrawWidth->setGeometry(TwipsRect(3240, 210, 720, 330));
    txtDrawWidth->setText(QStringLiteral("200"));
    auto* lblGridWidth = new QLabel(Q("グリッド表示間隔(1～100m):"), fraSize);
    lblGridWidth->setGeometry(TwipsRect(180, 660, 3000, 270));
    txtGridWidth = new QLineEdit(fraSize);
    txtGridWidth->setObjectName(QStringLiteral("txtGridWidth"));
    txtGridWidth->setGeometry(TwipsRect(3240, 630, 720, 330));
    txtGridWidth->setText(QStringLiteral("100"));
    for (int i = 0; i < 2; ++i) {
        updnGridWidth[i] = new QToolButton(fraSize);
        updnGridWidth[i]->setObjectName(i == 0 ? QStringLiteral("updnGridWidthUp") : QStringLiteral("updnGridWidthDown"));
        updnGridWidth[i]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        // Holding an arrow down repeats clicked, so the value keeps stepping.
        updnGridWidth[i]->setAutoRepeat(true);
        // The arrows take no focus themselves; StepGridWidth puts it into the number box.
        updnGridWidth[i]->setFocusPolicy(Qt::NoFocus);
        // Two arrows of 165 share the box's height of 330: up starts at 630, down at 795.
        updnGridWidth[i]->setGeometry(TwipsRect(3960, 630 + 165 * i, 255, 165));
        connect(updnGridWidth[i], &QToolButton::clicked, this, [this, i] { StepGridWidth(i == 0 ? 1 : -1); });
    }
    struct Box {
        QLineEdit* box;
        double maximum;
    };
    for (const Box& b : {Box{txtDrawWidth, 200}, Box{txtGridWidth, 100}}) {
        TextBoxEvents events;
        QLineEdit* box = b.box;
        const double maximum = b.maximum;
        // Selecting waits for the next turn of the event loop, because the mouse press that gave
        // the focus would otherwise set the caret and undo the selection. With box as context, the
        // timer is dropped if the box is deleted first.
        events.GotFocus = [box] { QTimer::singleShot(0, box, [box] { box->selectAll(); }); };
        // Works on single keys while typing; Ok still tests the whole text against the range.
        events.KeyPress = [box, maximum](int& key) { NumericKeyPress(EditStateOf(box), key, "###", maximum, 0); };
        InstallTextBoxEvents(box, std::move(events));
    }
    colorPair(fraSize, "画面背景", QStringLiteral("BackColor"), 180, 1110, cmdBackColor, lblBackColor);
    colorPair(fraSize, "グリッド", QStringLiteral("GridColor"), 2760, 1110, cmdGridColor, lblGridColor);

    fraLine = MakeFrame(this, "fraLine", "線の色", TwipsRect(120, 2040, 5280, 1080));
    const char* lineCaptions[3] = {"壁体", "系統分割", "一般"};
    // Two columns, filled row by row: i = 2 goes to x = 180, y = 630, which leaves the place at
    // (2760, 630) for the reference colour below.
    for (int i = 0; i < 3; ++i)
        colorPair(fraLine, lineCaptions[i], QStringLiteral("LineColor%1").arg(i), i % 2 == 0 ? 180 : 2760,
                  210 + 420 * (i / 2), cmdLineColor[i], lblLineColor[i]);
    colorPair(fraLine, "参照", QStringLiteral("RefLineColor"), 2760, 630, cmdRefLineColor, lblRefLineColor);

    fraShitu = MakeFrame(this, "fraShitu", "室の色", TwipsRect(120, 3300, 5280, 1500));
    const char* shituCaptions[5] = {"空調室", "機械室", "シャフト", "吹抜", "中庭"};
    // Same pattern over three rows: i = 4 lands at x = 180, y = 210 + 840 = 1050 and ends at 1410,
    // inside the frame's 1500.
    for (int i = 0; i < 5; ++i)
        colorPair(fraShitu, shituCaptions[i], QStringLiteral("ShituColor%1").arg(i), i % 2 == 0 ? 180 : 2760,
                  210 + 420 * (i / 2), cmdShituColor[i], lblShituColor[i]);

    fraText = MakeFrame(this, "fraText", "文字", TwipsRect(120, 4980, 5280, 1380));
    const char* textCaptions[2] = {"室名", "一般"};
    for (int i = 0; i < 2; ++i)
        colorPair(fraText, textCaptions[i], QStringLiteral("TextColor%1").arg(i), i == 0 ? 180 : 2760, 210,
                  cmdTextColor[i], lblTextColor[i]);
    lblTextFont = new QLabel(Q("Aaあア亜"), fraText);
    lblTextFont->setObjectName(QStringLiteral("lblTextFont"));
    lblTextFont->setFrameShape(QFrame::Box);
    lblTextFont->setAlignment(Qt::AlignCenter);
    lblTextFont->setGeometry(TwipsRect(180, 690, 2400, 570));
    cmdSetFont = new QPushButton(Q("ﾌｫﾝﾄの指定..."), fraText);
    cmdSetFont->setObjectName(QStringLiteral("cmdSetFont"));
    cmdSetFont->setGeometry(TwipsRect(2760, 795, 1800, 360));
    connect(cmdSetFont, &QPushButton::clicked, this, [this] { ChooseFont(); });

    cmdOK = new QPushButton(Q("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(1440, 6510, 1320, 390));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(Q("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(TwipsRect(2880, 6510, 1320, 390));
    connect(cmdOK, &QPushButton::clicked, this, [this] { Ok(); });
    // Escape reaches reject(), as ｷｬﾝｾﾙ does.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // ｷｬﾝｾﾙ, Escape and the close box all pass through reject(), so this one connection clears
    // ReturnValue for the three.
    connect(this, &QDialog::rejected, this, [this] { ReturnValue = false; });

    // Gives font_ and the sample a common start, so the font dialog has a preset even before Fill.
    SetSampleFont(kPlanSurfaceFont);
}

void frmSetHeimenzuOption::closeEvent(QCloseEvent* event)
{
    // The close box is ｷｬﾝｾﾙ: the dialog hides and stays for its caller.
    event->ignore();
    reject();
}

// Clamps after stepping: 100 stepped up stays 100, 1 stepped down stays 1, and a typed 250 becomes
// 100 with either arrow.
void frmSetHeimenzuOption::StepGridWidth(int step)
{
    const int value = std::clamp(CInt(Val(txtGridWidth->text().toStdString())) + step, 1, 100);
    txtGridWidth->setText(QString::number(value));
    txtGridWidth->setFocus(Qt::OtherFocusReason);
    // Needed besides the focus handler, which does not run when the box already has the focus.
    txtGridWidth->selectAll();
}

bool frmSetHeimenzuOption::SelectColor(PlanColor& color)
{
    const std::optional<long> chosen = Messages().ColorDialog(static_cast<long>(color), this);
    // Makes this dialog the active window again, after a choice and after a cancel alike.
    activateWindow();
    if (!chosen) return false;
    // Keeps the low 24 bits: 0x01FF8040 becomes 0xFF8040. On a cancel the caller's colour is not
    // touched.
    color = static_cast<PlanColor>(*chosen) & 0xFFFFFF;
    return true;
}

// Changes font_ and the sample together. ReadBack takes font_, not the label's font, so setting
// the label alone would not be saved.
void frmSetHeimenzuOption::SetSampleFont(const PlanTextFont& font)
{
    font_ = font;
    lblTextFont->setFont(VrkFont(font.Name, font.Size, font.Bold, font.Italic));
}

void frmSetHeimenzuOption::ChooseFont()
{
    const std::optional<FontChoice> chosen =
        Messages().FontDialog(FontChoice{font_.Name, font_.Size, font_.Bold, font_.Italic}, this);
    activateWindow();
    if (!chosen) return;
    SetSampleFont({chosen->name, chosen->size, chosen->bold, chosen->italic});
}

void frmSetHeimenzuOption::Ok()
{
    // A width or interval of 0 would stop the plan from drawing.
    struct Check {
        QLineEdit* box;
        int maximum;
        const char* message;
    };
    // Stops at the first box that fails and puts the focus there; a second bad value is reported
    // at the next OK.
    for (const Check& c : {Check{txtDrawWidth, 200, kDrawWidthMessage}, Check{txtGridWidth, 100, kGridWidthMessage}}) {
        const std::string text = SettledText(c.box).toStdString();
        const double value = Val(text);
        // A blank text fails before its value counts. 150 passes as input maximum but not as grid
        // interval, and 0.5 fails in both.
        if (text.find_first_not_of(' ') != std::string::npos && value >= 1 && value <= c.maximum) continue;
        MsgBox(c.message, vb::vbExclamation, kCaption);
        c.box->setFocus(Qt::OtherFocusReason);
        c.box->selectAll();
        return;
    }
    // accept() does not emit rejected, so the handler set up in Build leaves this true.
    ReturnValue = true;
    accept();
}

void frmSetHeimenzuOption::Fill(const HeimenzuOption& option)
{
    txtDrawWidth->setText(QString::fromStdString(NumberText(option.DrawWidth)));
    txtGridWidth->setText(QString::number(option.GridWidth));
    // Must list the colours in the order of the colorPair calls in Build; a swapped pair would
    // show each colour beside the wrong button.
    const std::array<PlanColor, 13> colors{option.BackColor,     option.GridColor,     option.LineColor[0],  option.LineColor[1],
                                           option.LineColor[2],  option.RefLineColor,  option.ShituColor[0], option.ShituColor[1],
                                           option.ShituColor[2], option.ShituColor[3], option.ShituColor[4], option.TextColor[0],
                                           option.TextColor[1]};
    for (size_t i = 0; i < colors.size(); ++i) swatches_[i]->SetColor(static_cast<long>(colors[i]));
    SetSampleFont({option.FontName, static_cast<double>(option.FontSize), option.FontBold, option.FontItalic});
}

// Meant for use after Ok has passed the texts. Fields not assigned here keep what the caller's
// option held.
void frmSetHeimenzuOption::ReadBack(HeimenzuOption& option) const
{
    option.DrawWidth = Val(txtDrawWidth->text().toStdString());
    // Derived from the width read one line above, so the two lines cannot change places.
    option.DrawHeight = HeimenzuOption::DrawHeightOf(option.DrawWidth);
    option.GridWidth = CInt(Val(txtGridWidth->text().toStdString()));
    // Same order as the array in Fill, but as pointers into option, so that each swatch writes
    // straight to its field.
    PlanColor* targets[13] = {&option.BackColor,     &option.GridColor,     &option.LineColor[0], &option.LineColor[1],
                              &option.LineColor[2],  &option.RefLineColor,  &option.ShituColor[0],
                              &option.ShituColor[1], &option.ShituColor[2], &option.ShituColor[3],
                              &option.ShituColor[4], &option.TextColor[0],  &option.TextColor[1]};
    for (size_t i = 0; i < swatches_.size(); ++i) *targets[i] = static_cast<PlanColor>(swatches_[i]->Color());
    option.FontName = font_.Name;
    // The option holds a whole number, so a fractional size from the font dialog is converted
    // here.
    option.FontSize = CInt(font_.Size);
    option.FontBold = font_.Bold;
    option.FontItalic = font_.Italic;
}

bool EditHeimenzuOption(QWidget* owner, HeimenzuOption& option)
{
    frmSetHeimenzuOption dlg(owner);
    {
        // The inner block ends the busy cursor before exec; otherwise it would stay for as long as
        // the dialog is open.
        BusyCursor busy;
        CenterForm(&dlg, owner ? owner->window() : nullptr);
        FitFormToWorkArea(&dlg);
        dlg.Fill(option);
    }
    dlg.exec();
    // Closing only hides the dialog, so its fields can still be read until the function returns.
    if (!dlg.ReturnValue) return false;
    // Starts from the caller's values, which carries over the settings the dialog does not show.
    // If saving throws, the assignment to option is not reached.
    HeimenzuOption changed = option;
    dlg.ReadBack(changed);
    SaveHeimenzuOption(changed);
    option = changed;
    return true;
}

/*
 * Builds a fixed-size palette of buttons, previews and swatches in code and turns presses into
 * calls on the plan editor. A user's click goes through Pressed to OnSakuzu, OnLine or OnShitu; a
 * press from code or on a preview or swatch reaches the same handlers through ClickSakuzu,
 * ClickLine or ClickShitu. The handlers release the other buttons of a group and set the editor's
 * object class and type, class 4 being room setting. The checked line button is the palette's only
 * memory of the line type. The window's place is read during construction and written back by
 * Unload or the destructor.
 */
#include "design/plans/frmToolSakuzu.h"

#include "core/modGlobal.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/QtMessageService.h"
#include "platform/qt/VrkFonts.h"
#include "platform/qt/modWindowPlacement.h"
#include "platform/profile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QGuiApplication>
#include <QToolButton>

using dialogunits::Q;

namespace {

// ---- the button pictures, drawn at run time ----

const QColor kInk(0, 0, 0);
const QColor kGreyInk(128, 128, 128);

// In the screen's own pixels, so that the pictures stay sharp at any screen scale.
QPixmap Blank(int w, int h)
{
    // The bitmap is made larger by the ratio and then told its ratio, so callers go on painting in
    // logical units. At 1.5 a 48 x 13 picture gets 72 x 20 real pixels. The fill is needed because
    // a new QPixmap has undefined content.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap p(QSize(w, h) * ratio);
    p.setDevicePixelRatio(ratio);
    p.fill(Qt::transparent);
    return p;
}

// The drawing tools (18 x 18): 0 line, 1 rectangle, 2 text, 3 select, 4 delete.
QPixmap ToolPicture(int image, bool enabled = true)
{
    QPixmap p = Blank(18, 18);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, image == 3);
    const QColor ink = enabled ? kInk : kGreyInk;
    g.setPen(QPen(ink, 1));
    switch (image) {
    case 0:
        g.setPen(QPen(ink, 2));
        g.drawLine(3, 14, 14, 3);
        break;
    case 1:
        g.drawRect(3, 4, 11, 9);
        break;
    case 2: {
        QFont f = VrkFont("ＭＳ Ｐゴシック", 9, true);
        // A size in pixels replaces the 9 given to VrkFont, so the letter keeps its proportion to
        // the 18 x 18 box at any font resolution.
        f.setPixelSize(14);
        g.setFont(f);
        g.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case 3: {
        QPainterPath arrow;
        arrow.moveTo(5, 2);
        arrow.lineTo(5, 15);
        arrow.lineTo(8, 12);
        arrow.lineTo(10, 16);
        arrow.lineTo(12, 15);
        arrow.lineTo(10, 11);
        arrow.lineTo(14, 11);
        arrow.closeSubpath();
        g.fillPath(arrow, Qt::white);
        g.drawPath(arrow);
        break;
    }
    default:
        g.setPen(QPen(enabled ? QColor(192, 0, 0) : kGreyInk, 2));
        g.drawLine(4, 4, 13, 13);
        g.drawLine(13, 4, 4, 13);
        break;
    }
    return p;
}

// The line types and room kinds (48 x 13): their names.
QPixmap NamePicture(const char* name)
{
    QPixmap p = Blank(48, 13);
    QPainter g(&p);
    QFont f = VrkFont("ＭＳ Ｐゴシック", 9);
    f.setPixelSize(11);
    g.setFont(f);
    g.setPen(kInk);
    g.drawText(QRect(0, 0, 48, 13), Qt::AlignCenter, Q(name));
    return p;
}

// Zoom in (0) and out (1), 24 x 13: a magnifier with its sign.
QPixmap ZoomPicture(int index, bool enabled)
{
    QPixmap p = Blank(24, 13);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor ink = enabled ? kInk : kGreyInk;
    g.setPen(QPen(ink, 1.2));
    g.drawEllipse(QRectF(7.5, 1.5, 8, 8));
    g.setPen(QPen(ink, 2));
    g.drawLine(QPointF(14.5, 8.5), QPointF(18, 12));
    g.setPen(QPen(ink, 1));
    g.drawLine(QPointF(9.5, 5.5), QPointF(13.5, 5.5));
    if (index == 0) g.drawLine(QPointF(11.5, 3.5), QPointF(11.5, 7.5));
    return p;
}

// Without its own disabled picture, Qt would derive a greyed one from the normal picture.
QIcon TwoPictureIcon(const QPixmap& normal, const QPixmap& disabled)
{
    QIcon icon(normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    return icon;
}

// The parent owns and deletes the button. NoFocus keeps a click from taking the keyboard focus.
QToolButton* MakeButton(QWidget* parent, const QString& name, const QIcon& icon, QSize iconSize, QRect rect,
                        bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(iconSize);
    b->setCheckable(checkable);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(rect);
    return b;
}

}  // namespace

frmToolSakuzu::frmToolSakuzu(QWidget* owner, PlanEditorServices& editor)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      editor_(editor), owner_(owner)
{
    // Build comes first because centring and fitting need the fixed size. The handlers use editor_
    // by reference, so the editor must outlive them.
    Build();
    LoadToolPosition();
}

frmToolSakuzu::~frmToolSakuzu()
{
    // Unloaded with its owner: the place is kept all the same.
    if (!saved_) SaveToolPosition();
}

// Creates the controls at fixed coordinates. The event filters come after the last control, since
// findChildren sees only widgets that exist by then, and ApplyOption comes last because it paints
// into the finished previews and swatches.
void frmToolSakuzu::Build()
{
    setObjectName(QStringLiteral("frmToolSakuzu"));
    setWindowTitle(Q(kCaption));
    setFont(VrkFont("ＭＳ Ｐゴシック", 9));
    setFixedSize(166, 400);
    // A button that is down must read as down at a glance.
    setStyleSheet(QStringLiteral("QToolButton:checked { background-color: #c8d4e8; border: 1px solid #5a6e96; }"));

    fraSakuzu = new QGroupBox(Q("作図"), this);
    fraSakuzu->setGeometry(4, 2, 158, 126);
    for (int i = 0; i < 4; ++i) {
        rbnSakuzu[i] = MakeButton(fraSakuzu, QStringLiteral("rbnSakuzu%1").arg(i), QIcon(ToolPicture(i)), {18, 18},
                                  QRect(6 + 26 * i, 20, 26, 26), true);
        // setChecked does not emit clicked, so the handlers can put buttons up and down without
        // setting each other off. The copy of i gives each button its own index.
        connect(rbnSakuzu[i], &QToolButton::clicked, this, [this, i] {
            if (Pressed(rbnSakuzu[i])) OnSakuzu(i);
        });
    }
    rbnDelete = MakeButton(fraSakuzu, QStringLiteral("rbnDelete"), TwoPictureIcon(ToolPicture(4), ToolPicture(4, false)),
                           {18, 18}, QRect(124, 20, 26, 26), false);
    rbnDelete->setEnabled(false);
    // Released at once: the editor asks before it deletes.
    connect(rbnDelete, &QToolButton::clicked, this, [this] { editor_.EditObjectDelete(); });
    const char* lineNames[3] = {"壁体", "系統分割", "一般"};
    for (int i = 0; i < 3; ++i) {
        rbnLine[i] = MakeButton(fraSakuzu, QStringLiteral("rbnLine%1").arg(i), QIcon(NamePicture(lineNames[i])),
                                {48, 13}, QRect(6, 52 + 23 * i, 58, 22), true);
        connect(rbnLine[i], &QToolButton::clicked, this, [this, i] {
            if (Pressed(rbnLine[i])) OnLine(i);
        });
        picLine[i] = new ClickLabel(fraSakuzu);
        picLine[i]->setObjectName(QStringLiteral("picLine%1").arg(i));
        picLine[i]->setFrameShape(QFrame::Panel);
        picLine[i]->setFrameShadow(QFrame::Sunken);
        picLine[i]->setGeometry(68, 53 + 23 * i, 82, 20);
        picLine[i]->Clicked = [this, i] { ClickLine(i); };
    }

    fraShitu = new QGroupBox(Q("室"), this);
    fraShitu->setGeometry(4, 132, 158, 166);
    const char* shituNames[6] = {"空調室", "機械室", "シャフト", "吹抜", "中庭", "解除"};
    for (int i = 0; i < 6; ++i) {
        // The row number doubles as the room kind written to the editor, except for the last row,
        // which OnShitu turns into -1. Reordering the names changes what is written.
        rbnShitu[i] = MakeButton(fraShitu, QStringLiteral("rbnShitu%1").arg(i), QIcon(NamePicture(shituNames[i])),
                                 {48, 13}, QRect(6, 20 + 23 * i, 58, 22), true);
        connect(rbnShitu[i], &QToolButton::clicked, this, [this, i] {
            if (Pressed(rbnShitu[i])) OnShitu(i);
        });
        lblShitu[i] = new ColorSwatch(fraShitu);
        lblShitu[i]->setObjectName(QStringLiteral("lblShitu%1").arg(i));
        lblShitu[i]->setGeometry(68, 23 + 23 * i, 82, 16);
        lblShitu[i]->Clicked = [this, i] { ClickShitu(i); };
    }

    fraView = new QGroupBox(Q("表示"), this);
    fraView->setGeometry(4, 302, 158, 94);
    for (int i = 0; i < 2; ++i) {
        rbnDrawScale[i] = MakeButton(fraView, QStringLiteral("rbnDrawScale%1").arg(i),
                                     TwoPictureIcon(ZoomPicture(i, true), ZoomPicture(i, false)), {24, 13},
                                     QRect(6 + 36 * i, 20, 34, 22), false);
        connect(rbnDrawScale[i], &QToolButton::clicked, this, [this, i] { DrawScaleClick(i, true); });
    }
    // Matches scale step 0. RefreshZoomButtons tells the editor only when a button's state flips,
    // so this starting state has to agree with the editor's own.
    rbnDrawScale[1]->setEnabled(false);
    auto* gridCaption = new QLabel(Q("ｸﾞﾘｯﾄﾞ幅:"), fraView);
    gridCaption->setGeometry(8, 48, 70, 18);
    lblGridWidth = new QLabel(fraView);
    lblGridWidth->setObjectName(QStringLiteral("lblGridWidth"));
    lblGridWidth->setGeometry(80, 48, 70, 18);
    auto* snapCaption = new QLabel(Q("検知間隔:"), fraView);
    snapCaption->setGeometry(8, 70, 70, 18);
    lblKenchiKankaku = new QLabel(fraView);
    lblKenchiKankaku->setObjectName(QStringLiteral("lblKenchiKankaku"));
    lblKenchiKankaku->setGeometry(80, 70, 70, 18);

    // The palette sees every key first.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);

    // Until the editor says otherwise: the wall line and its tool.
    rbnLine[0]->setChecked(true);
    // Default settings fill the previews and swatches until ApplyOption is called with others.
    // Nothing is sent to the editor here.
    ApplyOption(HeimenzuOption{});
}

// Qt has already toggled a checkable button when clicked arrives, so a click on a button that was
// down has just put it up. Checking it again here is what keeps it down.
bool frmToolSakuzu::Pressed(QToolButton* button)
{
    // A group button is not released by a click on it: it stays down and
    // counts as pressed again.
    button->setChecked(true);
    return true;
}

// With except left null the whole group goes up, as when room setting and drawing tools replace
// each other.
void frmToolSakuzu::Release(QToolButton* const* buttons, int count, QToolButton* except)
{
    for (int i = 0; i < count; ++i)
        if (buttons[i] != except) buttons[i]->setChecked(false);
}

// Checks the button by hand, which a real click would have done, then runs the shared handler. An
// index outside 0 to 3 is ignored.
void frmToolSakuzu::ClickSakuzu(int index)
{
    if (index < 0 || index > 3) return;
    rbnSakuzu[index]->setChecked(true);
    OnSakuzu(index);
}

void frmToolSakuzu::ClickLine(int index)
{
    if (index < 0 || index > 2) return;
    rbnLine[index]->setChecked(true);
    OnLine(index);
}

void frmToolSakuzu::ClickShitu(int index)
{
    if (index < 0 || index > 5) return;
    rbnShitu[index]->setChecked(true);
    OnShitu(index);
}

void frmToolSakuzu::OnSakuzu(int index)
{
    Release(rbnSakuzu, 4, rbnSakuzu[index]);
    // Asked before the class is changed below, since the old value tells that room setting is
    // being left. There the editor's type holds a room kind, so a line type must be written back:
    // with the second line button down, type 1.
    if (editor_.EditObjectClass() == 4) {
        // Back from room setting: no room kind stays down, and the line type
        // whose button is down applies again.
        Release(rbnShitu, 6);
        for (int i = 0; i < 3; ++i)
            if (rbnLine[i]->isChecked()) editor_.SetEditObjectType(static_cast<int16_t>(i));
    }
    // Buttons 0 to 3 become editor classes 1, 2, 3 and -1.
    static constexpr int16_t kModes[4] = {1, 2, 3, -1};
    editor_.SetEditObjectClass(kModes[index]);
}

void frmToolSakuzu::OnLine(int index)
{
    // Comes before ClickSakuzu, whose handler looks through these buttons for the one that is
    // down.
    Release(rbnLine, 3, rbnLine[index]);
    const int16_t mode = editor_.EditObjectClass();
    // Classes 1 and 2 keep their tool; from any other class the line tool is pressed first, giving
    // class 1. Coming from class 4 that press already writes the new type, but from 3 or -1 it
    // does not, so the type is written afterwards in each case.
    if (mode != 1 && mode != 2) ClickSakuzu(0);
    editor_.SetEditObjectType(static_cast<int16_t>(index));
}

void frmToolSakuzu::OnShitu(int index)
{
    Release(rbnShitu, 6, rbnShitu[index]);
    if (editor_.EditObjectClass() != 4) Release(rbnSakuzu, 4);
    editor_.SetEditObjectClass(4);
    // Kinds 0 to 4 are written as they are, the sixth button as -1.
    editor_.SetEditObjectType(static_cast<int16_t>(index < 5 ? index : -1));
}

void frmToolSakuzu::DrawScaleClick(int index, bool value)
{
    // Steps run from 0 to 3. The limits are tested here too, because a call need not come from a
    // button that can be disabled.
    if (!value || index < 0 || index > 1) return;
    const int16_t step = editor_.ScaleIndex();
    if (index == 0 && step < 3) editor_.SetScaleIndex(static_cast<int16_t>(step + 1));
    if (index == 1 && step > 0) editor_.SetScaleIndex(static_cast<int16_t>(step - 1));
    RefreshZoomButtons();
}

// Works from the step the editor reports. Going from 1 to 2 sends nothing, as both buttons stay
// enabled; going from 2 to 3 turns zoom in off here and in the editor.
void frmToolSakuzu::RefreshZoomButtons()
{
    const int16_t step = editor_.ScaleIndex();
    const bool zoomIn = step < 3, zoomOut = step > 0;
    if (rbnDrawScale[0]->isEnabled() != zoomIn) {
        rbnDrawScale[0]->setEnabled(zoomIn);
        editor_.SetZoomInEnabled(zoomIn);
    }
    if (rbnDrawScale[1]->isEnabled() != zoomOut) {
        rbnDrawScale[1]->setEnabled(zoomOut);
        editor_.SetZoomOutEnabled(zoomOut);
    }
}

void frmToolSakuzu::SetDeleteEnabled(bool enabled)
{
    rbnDelete->setEnabled(enabled);
}

void frmToolSakuzu::ApplyOption(const HeimenzuOption& option)
{
    for (int i = 0; i < 3; ++i) {
        const QSize size = picLine[i]->contentsRect().size();
        const qreal ratio = picLine[i]->devicePixelRatioF();
        QPixmap p(size * ratio);
        p.setDevicePixelRatio(ratio);
        p.fill(ColorFromValue(static_cast<long>(option.BackColor)));
        QPainter g(&p);
        QPen pen(ColorFromValue(static_cast<long>(option.LineColor[static_cast<size_t>(i)])),
                 option.LineWidth[static_cast<size_t>(i)]);
        pen.setStyle(option.LineStyle[static_cast<size_t>(i)] == 2 ? Qt::DotLine : Qt::SolidLine);
        // Flat ends keep a thick line from growing past its end points by half its width.
        pen.setCapStyle(Qt::FlatCap);
        g.setPen(pen);
        // From one fifth to four fifths of the width, at mid-height.
        const int y = size.height() / 2;
        // A width of 80 gives a line from x 16 to x 64.
        g.drawLine(size.width() / 5, y, size.width() * 4 / 5, y);
        g.end();
        picLine[i]->setPixmap(p);
    }
    for (int i = 0; i < 6; ++i) {
        // The sixth swatch has no room colour of its own and shows the background instead.
        const PlanColor c = i < 5 ? option.ShituColor[static_cast<size_t>(i)] : option.BackColor;
        lblShitu[i]->SetColor(static_cast<long>(c));
    }
}

void ApplyOptionToTool(const HeimenzuOption& option, frmToolSakuzu& tool)
{
    tool.ApplyOption(option);
}

void frmToolSakuzu::ShowTool()
{
    show();
    raise();
}

void frmToolSakuzu::LoadToolPosition()
{
    // Noted for PlaceBeside, which leaves a remembered place alone. Centring then gives a starting
    // place that a stored placement can replace, and the fit to the work area comes last so that
    // it corrects whichever one applied.
    placeSaved_ = !GetPrivateProfileString(kSection, "Window", "", 255, App().IniFile).empty();
    CenterForm(this, owner_ ? owner_->window() : nullptr);
    LoadFormPlacement(this, App().IniFile, kSection, false);
    FitFormToWorkArea(this);
}

void frmToolSakuzu::PlaceBeside(const QRect& drawing)
{
    if (placeSaved_ || !owner_) return;
    QWidget* mainWindow = owner_->window();
    const QRect main = mainWindow->frameGeometry();
    const QScreen* screen = owner_->screen() ? owner_->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : main;
    const QSize outer = frameGeometry().size();
    // The gap also allows for a frame not known before the palette shows.
    const int gap = fontMetrics().height() / 2;
    // A drawing that starts above the work area must not pull the palette's title bar off the
    // screen.
    const int top = std::max(drawing.top(), area.top());
    const QPoint places[] = {
        {drawing.right() + gap, top},               // in the window, right of the drawing
        {main.left() - outer.width() - gap, top},   // outside the window, left
        {main.right() + gap, top},                  // outside the window, right
    };
    auto free = [&](const QRect& r) {
        if (!area.contains(r)) return false;
        if (r.intersects(drawing)) return false;
        // Not over the window's other tool windows (the menu window stands beside it).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w != mainWindow && w->isVisible() && (w->windowFlags() & Qt::Tool) == Qt::Tool &&
                w->frameGeometry().intersects(r))
                return false;
        return true;
    };
    for (const QPoint& p : places) {
        if (free(QRect(p, outer).adjusted(-gap, 0, gap, 0))) {
            move(p);
            return;
        }
    }
    // No free room: the drawing's bottom right corner, where a plan is drawn last.
    move(drawing.right() - outer.width() - gap, drawing.bottom() - outer.height() - gap);
    // The corner can lie outside the work area when the drawing reaches past the screen's edge.
    FitFormToWorkArea(this);
}

void frmToolSakuzu::SaveToolPosition()
{
    SaveFormPlacement(this, App().IniFile, kSection);
    saved_ = true;
}

void frmToolSakuzu::Unload()
{
    // Must be set before close, because closeEvent otherwise refuses the close and only hides the
    // window.
    unloading_ = true;
    SaveToolPosition();
    close();
}

void frmToolSakuzu::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    // The close box only hides it; "作図ツールウィンドウ(&S)" brings it back.
    event->ignore();
    hide();
}

// Returning true swallows the Alt press for the palette and its children, even when FocusEditor is
// empty. Other events pass on unchanged.
bool frmToolSakuzu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
        if (FocusEditor) FocusEditor();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Swaps the top-level entries of a menu bar as the current MDI child changes. A window carries its
 * menus in a dynamic property, from which Refresh picks the bar's own entries, the child's or a
 * merged set, and Show puts that set in the bar. own_ is taken once, in the constructor, and
 * shown_ follows what was put in the bar; Show and SetEnabled treat an entry not in own_ as the
 * child's.
 */
#include "platform/qt/ChildMenus.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace {

constexpr const char* kMenusProperty = "vrkChildMenus";

// The access key of a menu caption ("ファイル(&F)": F), upper case; none: null.
QChar AccessKey(const QString& caption)
{
    // A doubled "&&" is a literal ampersand and is jumped over as a pair: "A&&B(&C)" gives C. A
    // single '&' at the very end gives no key.
    for (int i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(QLatin1Char('&'), i + 2))
        if (caption.at(i + 1) != QLatin1Char('&')) return caption.at(i + 1).toUpper();
    return QChar();
}

}  // namespace

void SetChildMenus(QWidget* window, const QList<QMenu*>& menus)
{
    QVariantList list;
    for (QMenu* menu : menus) list << QVariant::fromValue(static_cast<QObject*>(menu));
    window->setProperty(kMenusProperty, list);
}

QList<QMenu*> ChildMenusOf(const QWidget* window)
{
    QList<QMenu*> menus;
    if (!window) return menus;
    for (const QVariant& v : window->property(kMenusProperty).toList())
        if (auto* menu = qobject_cast<QMenu*>(v.value<QObject*>())) menus << menu;
    return menus;
}

MdiChildMenus::MdiChildMenus(QMenuBar* bar, QMdiArea* area, bool merge)
    : QObject(bar), bar_(bar), area_(area), merge_(merge)
{
    // An entry added to the bar later is not in this list, so Refresh would neither take it away
    // nor put it back.
    own_ = bar->actions();
    for (QAction* a : std::as_const(own_)) shown_ << a;
    connect(area, &QMdiArea::subWindowActivated, this, [this] { Refresh(); });
}

void MdiChildMenus::Refresh()
{
    // The current child stays current while another window (the menu window,
    // a dialog) is active: its menus stay too.
    QMdiSubWindow* sub = area_->currentSubWindow();
    QWidget* child = sub && sub->isVisible() ? sub->widget() : nullptr;
    const QList<QMenu*> menus = ChildMenusOf(child);
    QList<QAction*> tops;
    if (menus.isEmpty()) {
        child = nullptr;
        tops = own_;
    } else if (merge_) {
        tops = MergedWith(child, menus);
    } else {
        for (QMenu* menu : menus) tops << menu->menuAction();
    }
    shownFor_ = child;
    Show(tops);
}

QList<QAction*> MdiChildMenus::MergedWith(QWidget* child, const QList<QMenu*>& menus)
{
    // The same child gets the same actions again, so Show finds nothing to change. mergedFor_
    // turns null when its child is destroyed, so a new child at the same address is not taken for
    // the old one.
    if (mergedFor_ == child && !mergedTops_.isEmpty()) return mergedTops_;
    QList<QPointer<QMenu>> old = merged_;
    merged_.clear();
    mergedTops_.clear();
    // Which child menu shares which of the main window's menus.
    QList<QMenu*> rest = menus;
    QList<QMenu*> sharing;
    // Each own menu claims the first unclaimed child menu with its key; a null keeps sharing[i] in
    // step with own_[i]. This must finish before the entries are built, because the unclaimed
    // menus go in right after the first one. Own File, Help and child File, Edit give the shared
    // File, Edit, Help.
    for (QAction* mine : std::as_const(own_)) {
        const QChar key = AccessKey(mine->text());
        QMenu* same = nullptr;
        for (QMenu* menu : std::as_const(rest))
            if (mine->menu() && !key.isNull() && AccessKey(menu->title()) == key) {
                same = menu;
                break;
            }
        rest.removeOne(same);
        sharing << same;
    }
    for (int i = 0; i < own_.size(); ++i) {
        QAction* mine = own_[i];
        if (QMenu* same = sharing[i]) {
            auto* shared = new QMenu(mine->text(), bar_);
            shared->setObjectName(mine->menu()->objectName());
            shared->menuAction()->setObjectName(mine->objectName());
            // The shared menu holds the very actions of both menus, not copies, so their enabled
            // and checked states stay common.
            shared->addActions(same->actions());
            shared->addSeparator();
            shared->addActions(mine->menu()->actions());
            merged_ << shared;
            mergedTops_ << shared->menuAction();
        } else {
            mergedTops_ << mine;
        }
        if (i == 0)
            for (QMenu* menu : std::as_const(rest)) mergedTops_ << menu->menuAction();
    }
    if (own_.isEmpty())
        for (QMenu* menu : std::as_const(rest)) mergedTops_ << menu->menuAction();
    mergedFor_ = child;
    // The menus made for the previous child go once the bar has let them go.
    for (const QPointer<QMenu>& menu : std::as_const(old))
        if (menu) menu->deleteLater();
    return mergedTops_;
}

void MdiChildMenus::Show(const QList<QAction*>& tops)
{
    QList<QAction*> now;
    for (const QPointer<QAction>& a : std::as_const(shown_))
        if (a) now << a;
    if (now == tops) return;
    // The old entries all go before the new ones are added: addAction appends, so the bar ends up
    // in the order of tops.
    for (QAction* a : std::as_const(now)) {
        bar_->removeAction(a);
        // A child's menus are left as the child made them.
        if (!own_.contains(a)) a->setEnabled(true);
    }
    shown_.clear();
    for (QAction* a : tops) {
        bar_->addAction(a);
        if (!own_.contains(a)) a->setEnabled(enabled_);
        shown_ << a;
    }
}

void MdiChildMenus::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    // A shared menu is greyed too, as its action was made by MergedWith and is not in own_.
    for (const QPointer<QAction>& a : std::as_const(shown_))
        if (a && !own_.contains(a)) a->setEnabled(enabled);
}

#include "platform/qt/ChildMenus.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace {

constexpr const char* kMenusProperty = "vrkChildMenus";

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

MdiChildMenus::MdiChildMenus(QMenuBar* bar, QMdiArea* area) : QObject(bar), bar_(bar), area_(area)
{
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
    QList<QAction*> tops;
    for (QMenu* menu : ChildMenusOf(child)) tops << menu->menuAction();
    if (tops.isEmpty()) {
        child = nullptr;
        tops = own_;
    }
    shownFor_ = child;
    Show(tops);
}

void MdiChildMenus::Show(const QList<QAction*>& tops)
{
    QList<QAction*> now;
    for (const QPointer<QAction>& a : std::as_const(shown_))
        if (a) now << a;
    if (now == tops) return;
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
    for (const QPointer<QAction>& a : std::as_const(shown_))
        if (a && !own_.contains(a)) a->setEnabled(enabled);
}

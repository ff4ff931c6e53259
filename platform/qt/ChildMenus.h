#pragma once
// The menus of a work window. A work window inside the main window has no
// menu bar of its own: while it is the current child of the main window's
// document area, its menus stand in the main window's menu bar in place of
// the main window's own (as a multiple-document program's child menus do),
// so their Alt keys work and no two "File" menus clash. Every work window
// with menus gives them here; the main window keeps one MdiChildMenus.
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;
class QWidget;

// Gives the work window its menus, in their order; they stay the window's
// (make them with the window as parent). A pop-up use of a menu is unaffected.
void SetChildMenus(QWidget* window, const QList<QMenu*>& menus);
QList<QMenu*> ChildMenusOf(const QWidget* window);

class MdiChildMenus : public QObject {
public:
    // The bar's present menus are the main window's own. Merging, the
    // child's menus join the main window's instead of replacing them: a
    // child menu with the same access key as one of the main window's shares
    // it (the child's items first, a line, then the main window's), and the
    // others stand after the main window's first menu, so the main window's
    // items stay within reach while a child is current.
    MdiChildMenus(QMenuBar* bar, QMdiArea* area, bool merge = false);

    // Shows the current child's menus, or the main window's own when there
    // is no visible child with menus. Runs by itself when the current child
    // changes; call it when a child was hidden.
    void Refresh();
    // Greys or restores the child menus shown, now and later (the main
    // window greys its own); the items keep their states.
    void SetEnabled(bool enabled);
    // The child whose menus the bar shows, or null.
    QWidget* ShownChild() const { return shownFor_; }

private:
    void Show(const QList<QAction*>& tops);
    QList<QAction*> MergedWith(QWidget* child, const QList<QMenu*>& menus);

    QMenuBar* bar_;
    QMdiArea* area_;
    QList<QAction*> own_;
    QList<QPointer<QAction>> shown_;
    QPointer<QWidget> shownFor_;
    bool enabled_ = true;
    bool merge_ = false;
    QPointer<QWidget> mergedFor_;
    QList<QPointer<QMenu>> merged_;  // the shared menus made for mergedFor_
    QList<QAction*> mergedTops_;
};

#include "platform/qt/PasteFilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <memory>

namespace {

void PasteFrom(QLineEdit* box, QClipboard::Mode mode, const CharFilter& filter)
{
    if (box->isReadOnly()) return;
    InsertFiltered(box, QApplication::clipboard()->text(mode), filter);
}

}  // namespace

void InsertFiltered(QLineEdit* box, const QString& text, const CharFilter& filter)
{
    QPointer<QLineEdit> guard(box);
    for (char32_t c : text.toUcs4()) {
        if (c < 32 || c == 127) continue;
        int code = static_cast<int>(c);
        if (!filter(code) || code == 0) continue;
        if (!guard) return;
        const char32_t accepted = static_cast<char32_t>(code);
        box->insert(QString::fromUcs4(&accepted, 1));
    }
}

bool RoutePasteEvent(QLineEdit* box, QEvent* event, const CharFilter& filter)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste)) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The box takes the keys itself, before any menu shortcut.
            event->accept();
            return true;
        }
        PasteFrom(box, QClipboard::Clipboard, filter);
        return true;
    }
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        // The box's own paste item: named from Qt 6.5 on, known by its text before.
        const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste") && action->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
                continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, box,
                             [box, filter] { PasteFrom(box, QClipboard::Clipboard, filter); });
        }
        menu->exec(e->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection()) return false;
        box->deselect();
        box->setCursorPosition(box->cursorPositionAt(e->position().toPoint()));
        PasteFrom(box, QClipboard::Selection, filter);
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!e->mimeData()->hasText() || box->isReadOnly()) return false;
        box->deselect();
        box->setCursorPosition(box->cursorPositionAt(e->position().toPoint()));
        InsertFiltered(box, e->mimeData()->text(), filter);
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
    }
    default: return false;
    }
}

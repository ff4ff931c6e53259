#include "platform/qt/PasteFilter.h"

#include "platform/KeyRefusal.h"
#include "platform/MessageService.h"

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
#include <QToolTip>

#include <memory>

namespace {

void PasteFrom(QLineEdit* box, QClipboard::Mode mode, const CharFilter& filter, const TextReader& reader)
{
    if (box->isReadOnly()) return;
    InsertFiltered(box, QApplication::clipboard()->text(mode), filter, reader);
}

// The word of a refused key beside the box being typed in, where the eye is;
// the status bar keeps it after the tip fades.
[[maybe_unused]] const bool kRefusalTip = [] {
    SetInputRefusedTip([](const std::string& word) {
        QApplication::beep();
        if (QWidget* box = QApplication::focusWidget())
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                               QString::fromStdString(word).replace(QLatin1String("\r\n"), QLatin1String("\n")), box);
    });
    return true;
}();

}  // namespace

bool KeepToCodePage(int& code)
{
    if (code <= 0 || CodePageHolds(static_cast<char32_t>(code))) return code != 0;
    TellInputRefused(CodePageRefusal(static_cast<char32_t>(code)));
    code = 0;
    return false;
}

void InsertFiltered(QLineEdit* box, const QString& given, const CharFilter& filter, const TextReader& reader)
{
    const QString text = reader ? reader(given) : given;
    QPointer<QLineEdit> guard(box);
    const QString before = box->text();
    const int selStart = box->hasSelectedText() ? box->selectionStart() : -1;
    const int selLength = box->hasSelectedText() ? int(box->selectedText().size()) : 0;
    const int cursor = box->cursorPosition();
    for (char32_t c : text.toUcs4()) {
        if (c < 32 || c == 127) continue;
        int code = static_cast<int>(c);
        const bool taken = filter(code) && code != 0;
        if (!guard) return;
        if (!taken) {
            // One refused character refuses the whole text: dropping it would
            // join what stands around it into another value ("850.75" into
            // 85075). The filter has said why.
            if (box->text() != before) box->setText(before);
            if (selStart >= 0) box->setSelection(selStart, selLength);
            else box->setCursorPosition(cursor);
            return;
        }
        const char32_t accepted = static_cast<char32_t>(code);
        const bool replacing = box->hasSelectedText();
        const QString was = box->text();
        box->insert(QString::fromUcs4(&accepted, 1));
        // The box's own limit took nothing more: the rest is cut, as it has said.
        if (!replacing && box->text() == was) return;
    }
}

bool RoutePasteEvent(QLineEdit* box, QEvent* event, const CharFilter& filter, const TextReader& reader)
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
        PasteFrom(box, QClipboard::Clipboard, filter, reader);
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
                             [box, filter, reader] { PasteFrom(box, QClipboard::Clipboard, filter, reader); });
        }
        menu->exec(e->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection()) return false;
        box->deselect();
        box->setCursorPosition(box->cursorPositionAt(e->position().toPoint()));
        PasteFrom(box, QClipboard::Selection, filter, reader);
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!e->mimeData()->hasText() || box->isReadOnly()) return false;
        box->deselect();
        box->setCursorPosition(box->cursorPositionAt(e->position().toPoint()));
        InsertFiltered(box, e->mimeData()->text(), filter, reader);
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
    }
    default: return false;
    }
}

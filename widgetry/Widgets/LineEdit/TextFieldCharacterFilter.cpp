#include "TextFieldCharacterFilter.h"

#include "LineEdit.h"

#include "zarncommon/Text/StringUtils.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <optional>

namespace {

bool isTextEdit(const QObject *object)
{
    return qobject_cast<const QPlainTextEdit *>(object) || qobject_cast<const QTextEdit *>(object);
}

// The text edit whose viewport the widget is: the viewport gets the edit's mouse events, drops
// and context menus.
QWidget *textEditOfViewport(const QObject *object)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    auto *area = widget ? qobject_cast<QAbstractScrollArea *>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget && isTextEdit(area) ? area : nullptr;
}

// The field that takes what the pointer brings onto the widget.
QWidget *fieldUnderPointer(QObject *watched)
{
    if (auto *line = qobject_cast<QLineEdit *>(watched))
        return line;
    return textEditOfViewport(watched);
}

// The field that takes a key pressed on the widget. Editable combo boxes and spin boxes hand
// their keys to their line edit by a direct call that no event filter sees.
QWidget *fieldForKeys(QObject *watched)
{
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        return combo->lineEdit();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(watched))
        return spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    if (qobject_cast<QLineEdit *>(watched) || isTextEdit(watched))
        return static_cast<QWidget *>(watched);
    return nullptr;
}

bool isReadOnly(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->isReadOnly();
    return true;
}

// LineEdit pastes by its own road, which cleans the text before its fixup and its validator.
bool pastesOnItsOwn(const QWidget *field)
{
    return qobject_cast<const LineEdit *>(field);
}

// What a paste from the clipboard brings when it holds characters that no file can hold;
// nothing when it holds none and Qt's own paste may run.
std::optional<QString> keptPaste(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString kept = StringUtils::xmlCharactersOnly(text);
    if (kept == text)
        return std::nullopt;
    return kept;
}

// One edit block makes the paste one undo step, as the edit's own paste does.
template<typename Edit>
void insertAt(Edit *edit, QTextCursor cursor, const QString &text)
{
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

// Returns false when the paste holds nothing to leave out, for Qt's own paste to run.
bool pasteAtCursor(QWidget *field, QClipboard::Mode mode)
{
    const std::optional<QString> kept = keptPaste(mode);
    if (!kept)
        return false;
    // A paste that keeps nothing leaves the field and its selection as they are.
    if (kept->isEmpty())
        return true;
    if (auto *line = qobject_cast<QLineEdit *>(field))
        TextFieldCharacterFilter::insertPasted(line, *kept);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        insertAt(plain, plain->textCursor(), *kept);
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        insertAt(rich, rich->textCursor(), *kept);
    return true;
}

// A middle click inserts the selection where it was pressed, leaving the field's selection out.
bool pasteAtPointer(QWidget *field, const QPoint &viewportPosition)
{
    const std::optional<QString> kept = keptPaste(QClipboard::Selection);
    if (!kept)
        return false;
    if (kept->isEmpty())
        return true;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->deselect();
        TextFieldCharacterFilter::insertPasted(line, *kept);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        insertAt(plain, plain->cursorForPosition(viewportPosition), *kept);
    } else if (auto *rich = qobject_cast<QTextEdit *>(field)) {
        insertAt(rich, rich->cursorForPosition(viewportPosition), *kept);
    }
    return true;
}

void qtPaste(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->paste();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->paste();
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        rich->paste();
}

// On X11, Ctrl+Shift+Insert pastes the selection.
QClipboard::Mode pasteMode(const QKeyEvent *event)
{
    const bool selection = event->key() == Qt::Key_Insert
                           && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                           && QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

bool takeKeyPaste(QObject *watched, QKeyEvent *event)
{
    if (!event->matches(QKeySequence::Paste))
        return false;
    QWidget *field = fieldForKeys(watched);
    if (!field || pastesOnItsOwn(field) || isReadOnly(field))
        return false;
    if (!pasteAtCursor(field, pasteMode(event)))
        return false;
    event->accept();
    return true;
}

bool takeMiddleClickPaste(QObject *watched, const QMouseEvent *event)
{
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
        return false;
    QWidget *field = fieldUnderPointer(watched);
    if (!field || pastesOnItsOwn(field) || isReadOnly(field))
        return false;
    return pasteAtPointer(field, event->pos());
}

bool takeDrop(QObject *watched, QDropEvent *event)
{
    QWidget *field = fieldUnderPointer(watched);
    const QMimeData *data = event->mimeData();
    if (!field || !data || isReadOnly(field))
        return false;
    const QString text = data->text();
    const QString html = data->html();
    const QString keptText = StringUtils::xmlCharactersOnly(text);
    const QString keptHtml = StringUtils::xmlCharactersOnly(html);
    if (keptText == text && keptHtml == html)
        return false;
    // Refused, a drop that keeps nothing leaves a moved text where it came from.
    if (keptText.isEmpty() && !text.isEmpty()) {
        event->ignore();
        return true;
    }
    QMimeData kept;
    if (data->hasText())
        kept.setText(keptText);
    if (data->hasHtml())
        kept.setHtml(keptHtml);
    // The field's own drop takes the kept data, forwarded as Qt forwards a drop to a widget.
    QDropEvent forwarded(event->posF(), event->possibleActions(), &kept, event->mouseButtons(),
                         event->keyboardModifiers());
    QCoreApplication::sendEvent(watched, &forwarded);
    event->setDropAction(forwarded.dropAction());
    event->setAccepted(forwarded.isAccepted());
    return true;
}

// The standard menus of text edits name their paste action; QLineEdit's is known by its text,
// its shortcut after a tab.
QAction *pasteActionOf(const QMenu *menu, const QWidget *field)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->objectName() == QLatin1String("edit-paste"))
            return action;
    }
    if (!qobject_cast<const QLineEdit *>(field) || menu->objectName() != QLatin1String("qt_edit_menu"))
        return nullptr;
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction *action : actions) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == paste)
            return action;
    }
    return nullptr;
}

void takeOverPasteAction(QMenu *menu)
{
    QWidget *owner = menu->parentWidget();
    QWidget *field = textEditOfViewport(owner);
    if (!field && (qobject_cast<QLineEdit *>(owner) || isTextEdit(owner)))
        field = owner;
    if (!field || pastesOnItsOwn(field) || isReadOnly(field))
        return;
    QAction *paste = pasteActionOf(menu, field);
    if (!paste)
        return;
    QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
    QObject::connect(paste, &QAction::triggered, field, [field] {
        if (!pasteAtCursor(field, QClipboard::Clipboard))
            qtPaste(field);
    });
}

// QLineEdit ends an undo step when its cursor moves.
void endUndoStep(QLineEdit *edit)
{
    if (edit->text().isEmpty())
        return;
    const int position = edit->cursorPosition();
    edit->setCursorPosition(position > 0 ? position - 1 : position + 1);
    edit->setCursorPosition(position);
}

} // namespace

TextFieldCharacterFilter::TextFieldCharacterFilter(QObject *parent)
    : QObject(parent)
{
}

void TextFieldCharacterFilter::install(QCoreApplication *application)
{
    if (!application || application->findChild<TextFieldCharacterFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new TextFieldCharacterFilter(application));
}

void TextFieldCharacterFilter::insertPasted(QLineEdit *edit, const QString &text)
{
    // insert() alone would join the typing before and after it; removing a selection ends the
    // step before by itself.
    if (!edit->hasSelectedText())
        endUndoStep(edit);
    edit->insert(text);
    endUndoStep(edit);
}

bool TextFieldCharacterFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (takeKeyPaste(watched, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (takeMiddleClickPaste(watched, static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::Drop:
        if (takeDrop(watched, static_cast<QDropEvent *>(event)))
            return true;
        break;
    case QEvent::Polish:
        // A menu is polished once its actions are in, before it is first shown.
        if (auto *menu = qobject_cast<QMenu *>(watched))
            takeOverPasteAction(menu);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

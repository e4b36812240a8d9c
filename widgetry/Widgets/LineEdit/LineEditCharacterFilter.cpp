/*
 * Hooks line edits as they are polished and cleans their text after user edits. install() puts a
 * single filter on the application, eventFilter() connects the edits, and onTextEdited() rewrites
 * the text.
 */
#include "LineEditCharacterFilter.h"

#include "zarncommon/Text/StringUtils.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>

LineEditCharacterFilter::LineEditCharacterFilter(QObject *parent)
    : QObject(parent)
{
}

void LineEditCharacterFilter::install(QCoreApplication *application)
{
    if (!application || application->findChild<LineEditCharacterFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new LineEditCharacterFilter(application));
}

bool LineEditCharacterFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Every widget is polished before it is first shown.
    if (event->type() == QEvent::Polish) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            connect(edit, &QLineEdit::textEdited, this, &LineEditCharacterFilter::onTextEdited, Qt::UniqueConnection);
    }
    return QObject::eventFilter(watched, event);
}

void LineEditCharacterFilter::onTextEdited(const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    const QString kept = StringUtils::xmlCharactersOnly(text);
    if (!edit || kept == text)
        return;
    // Filtering only the text left of the cursor gives its new place: a cursor at 5 with one
    // dropped character before it lands at 4.
    const int cursor = StringUtils::xmlCharactersOnly(text.left(edit->cursorPosition())).size();
    edit->setText(kept);
    edit->setCursorPosition(cursor);
    // This re-enters the slot, which returns early because the text is already filtered.
    emit edit->textEdited(kept);
}

#pragma once

#include "widgetry/widgetry_global.h"

#include <QObject>

class QCoreApplication;
class QLineEdit;

// Keeps out of every text field of the application (line edits, plain and rich text edits) the
// characters that no saved file can hold (StringUtils::xmlCharactersOnly): text pasted from a
// word processor or a PDF may carry them. A paste (its keys, the standard context menu, a middle
// click on the selection) or a drop that holds such characters brings the kept text into the
// field in their place, as one undo step: the field's validator rates that text, and every reader
// of the field sees only it. A paste that keeps nothing leaves the field as it is. Other pastes
// and drops stay Qt's own; LineEdit pastes through its own road, which cleans too.
// Installed once on the application object.
class WIDGETRY_EXPORT TextFieldCharacterFilter : public QObject
{
    Q_OBJECT
public:
    explicit TextFieldCharacterFilter(QObject *parent = nullptr);

    static void install(QCoreApplication *application);
    // Inserts pasted text as one undo step, as QLineEdit's own paste does.
    static void insertPasted(QLineEdit *edit, const QString &text);

    bool eventFilter(QObject *watched, QEvent *event) override;
};

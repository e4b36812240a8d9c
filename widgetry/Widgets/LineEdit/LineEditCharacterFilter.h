#pragma once

#include "widgetry/widgetry_global.h"

#include <QObject>

class QCoreApplication;

// Keeps out of every line edit of the application the characters that no saved file can hold
// (StringUtils::xmlCharactersOnly): text pasted from a word processor or a PDF may carry them.
// The field shows what will be saved, and textEdited() is emitted again with that text.
// Installed once on the application object.
class WIDGETRY_EXPORT LineEditCharacterFilter : public QObject
{
    Q_OBJECT
public:
    explicit LineEditCharacterFilter(QObject *parent = nullptr);

    static void install(QCoreApplication *application);

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onTextEdited(const QString &text);
};

#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/LineEdit/AutoSuggest/LineEditAutoSuggestThread.h"

// One search of LineEditAutoSuggest over its own copy of the values and of the text. It
// deletes itself when it ends; a newer search interrupts it.
class SITELUNE_EXPORT AutoSuggestThread : public LineEditAutoSuggestThread
{
    Q_OBJECT
public:
    AutoSuggestThread(const QStringList &suggestions, const QString &text);

    // The text is given at construction, not taken from an owner.
    using QThread::start;
};

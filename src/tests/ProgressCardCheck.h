#pragma once

// What the tests of a run's card check of its text as drawn, on any button or tile.

#include "src/FramePageEditor/FlatButtonProgressWidget.h"

#include <QFontMetrics>
#include <QLatin1Char>
#include <QRect>
#include <QString>
#include <QStringList>

// How many lines of the card's message it draws, from the first: whole lines in whole words
// inside its room, clear of its close button. 0 when a word is cut or anything overflows;
// either way why receives the lines as drawn.
inline int wholeLinesShown(const FlatButtonProgressWidget &card, QString *why)
{
    const QStringList lines = card.cardLines();
    const QFont font = card.cardLinesFont();
    const QFontMetrics metrics(font);
    const QRect room = card.cardTextRect();
    *why = QStringLiteral("%1 px in %2 x %3: ").arg(font.pixelSize()).arg(room.width()).arg(room.height())
           + lines.join(QLatin1Char('|'));
    if (lines.size() * metrics.lineSpacing() > room.height() || room.right() >= card.closeButton()->geometry().left())
        return 0;
    for (const QString &line : lines) {
        if (metrics.horizontalAdvance(line) > room.width())
            return 0;
    }
    // A word cut in two joins the lines with a blank where the message has none.
    const QString shown = lines.join(QLatin1Char(' '));
    const QStringList messageLines = card.message().split(QLatin1Char('\n'));
    for (int count = messageLines.size(); count > 0; --count) {
        if (shown == messageLines.mid(0, count).join(QLatin1Char(' ')).simplified())
            return count;
    }
    return 0;
}

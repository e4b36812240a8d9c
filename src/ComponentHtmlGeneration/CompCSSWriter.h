#pragma once

#include "src/sitelune_global.h"

#include "IndentedTextWriter.h"

#include <QColor>
#include <QString>
#include <QStringList>

class CompHtmlWriterContext;
class ComponentBackground;
class ComponentBorder;
class ComponentMargin;
class IntPropertyAccordingScreen;

// The writer of a component's CSS. Selectors start with the prefix, typically "#" and the
// component's element id; per-screen values follow the context's screen.
class SITELUNE_EXPORT CompCSSWriter : public IndentedTextWriter
{
public:
    // The buffer is not owned.
    CompCSSWriter(QString *buffer, CompHtmlWriterContext *context);

    QString prefix() const { return mPrefix; }
    void setPrefix(const QString &prefix) { mPrefix = prefix; }

    void beginBlock(const QString &selector);
    void endBlock();
    // Nothing for an empty value.
    void writeProperty(const QString &name, const QString &value, bool important = false);
    void writePropertyPx(const QString &name, int value, bool important = false);
    void writePropertyColor(const QString &name, const QColor &color, bool important = false);

    // Entry 0 of the property put into the pattern's "%1": plain blocks.
    void writeScreenValueBlock(const IntPropertyAccordingScreen *property, const QString &pattern);
    // The same lines as media-query rules.
    void writeScreenProperty(const QString &pattern, const IntPropertyAccordingScreen *property);
    // One line for all screens or four (xs, sm, md, lg); in the editor only the screen's line.
    void writeScreenLines(const QStringList &lines);
    // A block holding the line of the screen (the first line for all screens).
    void writeSingleCSSquery(const QStringList &lines, int screen);

    void writeBackground(const ComponentBackground *background);
    void writeBorder(const ComponentBorder *border);
    void writePadding(const ComponentMargin *padding);

private:
    QStringList screenValueLines(const IntPropertyAccordingScreen *property, const QString &pattern) const;
    void closeBlock();
    // writeScreenLines() of the property's shorthand declarations; the name is a plain
    // property name.
    void writeShorthand(const IntPropertyAccordingScreen &property, const QString &name);

    QString mPrefix;
    CompHtmlWriterContext *mContext;
};

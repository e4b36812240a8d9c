#pragma once

#include "src/sitelune_global.h"

#include <QMap>
#include <QString>

// Reads a text of the older markup: "<sl_text_04>", then lines separated by the five characters
// "&#10;", each a mix of text runs and tags of space-separated key=value assignments that stay in
// force until changed. The output text comes from the virtual operations, empty here; the class
// is used as a local object.
class SITELUNE_EXPORT TolvHtmlGenericParser
{
public:
    explicit TolvHtmlGenericParser(const QString &input);

    // Converts the whole input; false, with an empty output, when it lacks the marker.
    bool parse();
    QString output() const { return mOutput; }

    static QString textMarker();

protected:
    virtual QString htmlBegin();
    virtual QString htmlEnd();
    virtual QString convertRun(const QString &run);
    virtual QString convertLine(const QString &lineHtml);
    virtual QString convertEmptyLines(int count);

    QString attribute(const QString &key) const { return mAttributes.value(key); }
    bool hasAttribute(const QString &key) const { return mAttributes.contains(key); }

private:
    QString scanLine(const QString &line);
    void readTag(const QString &content);
    QString takeRun(const QString &run);

    QString mInput;
    QMap<QString, QString> mAttributes;
    QString mOutput;
    int mPendingEmptyLines = 0;
};

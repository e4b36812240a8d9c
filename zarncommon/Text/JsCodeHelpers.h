/*
 * Declares the stream writers that turn Qt lists, maps and variants into JavaScript source; nested
 * containers recurse through formatVariantValue.
 */
#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTextStream;

// JavaScript arrays and objects written into a stream.
class ZARNCOMMON_EXPORT JsCodeHelpers
{
public:
    static void formatVariantValue(QTextStream *stream, const QVariant &value);

    static void formatJavascriptArray(QTextStream *stream, const QList<int> &list);
    static void formatJavascriptArray(QTextStream *stream, const QVariantList &list);
    static void formatJavascriptArray(QTextStream *stream, const QStringList &list);

    // Entries come in ascending key order; keys that parse as non-negative numbers are written
    // unquoted.
    static void formatJavascriptObject(QTextStream *stream, const QMap<QString, QVariant> &map);
};

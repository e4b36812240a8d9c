/*
 * Declares the writers that put PHP literals, arrays, maps and constant declarations into a
 * stream. The format functions write only the value, so they can be nested inside other output;
 * the write functions add the const name, the semicolon and the line break around it.
 */
#pragma once

#include "zarncommon/zarncommon_global.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QTextStream;

// PHP constants, arrays and maps written into a stream.
class ZARNCOMMON_EXPORT PhpCodeHelpers
{
public:
    static void formatVariantValue(QTextStream *stream, const QVariant &value);

    static void formatPhpArray(QTextStream *stream, const QList<int> &list);
    static void formatPhpArray(QTextStream *stream, const QVariantList &list);
    static void formatPhpArray(QTextStream *stream, const QStringList &list);

    // The hash overload writes entries in hash order, so use the QMap one where the output must
    // stay the same between runs.
    static void formatPhpMap(QTextStream *stream, const QHash<QString, QVariant> &map);
    static void formatPhpMap(QTextStream *stream, const QMap<QString, QVariant> &map);

    static void writeConstant(QTextStream *stream, const QString &name, const QVariant &value,
                              const QString &comment = QString());

    static void writePhpArray(QTextStream *stream, const QString &name, const QList<int> &list);
    static void writePhpArray(QTextStream *stream, const QString &name, const QVariantList &list);
    static void writePhpArray(QTextStream *stream, const QString &name, const QStringList &list);

    static void writePhpMap(QTextStream *stream, const QString &name, const QMap<QString, QVariant> &map);
    // Each key turns into a class constant, so keys must be valid PHP identifiers.
    static void writePhpMapAsClassOfConstants(QTextStream *stream, const QString &className,
                                              const QMap<QString, QVariant> &map);
};

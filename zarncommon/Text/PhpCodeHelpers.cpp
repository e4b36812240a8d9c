/*
 * Writes Qt values as PHP source into a text stream. formatVariantValue is the centre: it picks a
 * form by the variant's type, and the array and map writers call it back for their elements, so
 * nested containers are written by recursion. The write functions wrap the same output in const
 * declarations. Nothing is kept between calls; the output goes straight to the stream the caller
 * passes in.
 */
#include "PhpCodeHelpers.h"

#include "CodeHelpers_p.h"

#include <QTextStream>

namespace {

// A PHP single-quoted literal: only "\\" and "\'" are read there, so escaping the backslash first
// keeps the text as it is. A double quote is written as an apostrophe, as the generated code
// expects.
QString phpTextLiteral(QString text)
{
    // Run after the quote lines, this would double their backslashes too: it's would end up as
    // it\\'s, where the quote closes the literal early.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    text.replace(QLatin1Char('"'), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A key that parses whole as a 64-bit decimal goes out as an integer, so "42" gives 42 and "-5"
// gives -5. Other text, and numbers too large for 64 bits, become quoted literals.
void writeKey(QTextStream *stream, const QString &key)
{
    bool isNumber = false;
    const qlonglong number = key.toLongLong(&isNumber, 10);
    if (isNumber)
        *stream << number;
    else
        *stream << phpTextLiteral(key);
}

// Shared by the QMap and QHash overloads. Entries follow the container's own order: ascending keys
// for QMap, no dependable order for QHash. An empty map still gives a valid pair of brackets.
template<typename Map>
void writeMap(QTextStream *stream, const Map &map)
{
    *stream << "[\n";
    bool first = true;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // The comma goes before every entry but the first, so none trails the last one.
        if (!first)
            *stream << ',';
        first = false;
        writeKey(stream, it.key());
        *stream << "=>";
        PhpCodeHelpers::formatVariantValue(stream, it.value());
    }
    *stream << "\n]";
}

} // namespace

using CodeHelpersPrivate::writeArray;

void PhpCodeHelpers::formatVariantValue(QTextStream *stream, const QVariant &value)
{
    // Once writeScalar returns true the value is done; going on to the switch would write it a
    // second time.
    if (CodeHelpersPrivate::writeScalar(stream, value))
        return;
    switch (value.userType()) {
    case QMetaType::QString:
        *stream << phpTextLiteral(value.toString());
        return;
    case QMetaType::QStringList:
        formatPhpArray(stream, value.toStringList());
        return;
    case QMetaType::QVariantMap:
        formatPhpMap(stream, value.toMap());
        return;
    case QMetaType::QVariantHash:
        formatPhpMap(stream, value.toHash());
        return;
    case QMetaType::QVariantList:
        formatPhpArray(stream, value.toList());
        *stream << '\n';
        return;
    // Types without a case of their own are written as the quoted text of toString().
    default:
        *stream << phpTextLiteral(value.toString());
        return;
    }
}

void PhpCodeHelpers::formatPhpArray(QTextStream *stream, const QList<int> &list)
{
    writeArray(stream, list, [stream](int value) { *stream << value; });
}

void PhpCodeHelpers::formatPhpArray(QTextStream *stream, const QVariantList &list)
{
    writeArray(stream, list, [stream](const QVariant &value) { formatVariantValue(stream, value); });
}

void PhpCodeHelpers::formatPhpArray(QTextStream *stream, const QStringList &list)
{
    writeArray(stream, list, [stream](const QString &value) { *stream << phpTextLiteral(value); });
}

void PhpCodeHelpers::formatPhpMap(QTextStream *stream, const QHash<QString, QVariant> &map)
{
    writeMap(stream, map);
}

void PhpCodeHelpers::formatPhpMap(QTextStream *stream, const QMap<QString, QVariant> &map)
{
    writeMap(stream, map);
}

// The name is written as it stands and must already be a valid PHP constant name. The comment
// follows // on the same line, so it has to be a single line; an empty one leaves the // out.
void PhpCodeHelpers::writeConstant(QTextStream *stream, const QString &name, const QVariant &value,
                                   const QString &comment)
{
    *stream << "const " << name << '=';
    formatVariantValue(stream, value);
    *stream << ';';
    if (!comment.isEmpty())
        *stream << " // " << comment;
    *stream << '\n';
}

void PhpCodeHelpers::writePhpArray(QTextStream *stream, const QString &name, const QList<int> &list)
{
    *stream << "const " << name << '=';
    formatPhpArray(stream, list);
    *stream << ";\n";
}

void PhpCodeHelpers::writePhpArray(QTextStream *stream, const QString &name, const QVariantList &list)
{
    *stream << "const " << name << '=';
    formatPhpArray(stream, list);
    *stream << ";\n";
}

void PhpCodeHelpers::writePhpArray(QTextStream *stream, const QString &name, const QStringList &list)
{
    *stream << "const " << name << '=';
    formatPhpArray(stream, list);
    *stream << ";\n";
}

void PhpCodeHelpers::writePhpMap(QTextStream *stream, const QString &name, const QMap<QString, QVariant> &map)
{
    *stream << "const " << name << '=';
    formatPhpMap(stream, map);
    *stream << ";\n";
}

// The map's keys become constant names without quoting or checking, so each must be a valid PHP
// identifier. Constants appear in ascending key order.
void PhpCodeHelpers::writePhpMapAsClassOfConstants(QTextStream *stream, const QString &className,
                                                   const QMap<QString, QVariant> &map)
{
    *stream << '\n' << "class " << className << '\n' << "{\n";
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        *stream << "const " << it.key() << '=';
        formatVariantValue(stream, it.value());
        *stream << ";\n";
    }
    *stream << "}\n";
}

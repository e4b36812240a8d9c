#pragma once

// Shared by the PHP and JavaScript code writers, which spell arrays and scalars alike.

#include <QTextStream>
#include <QVariant>

namespace CodeHelpersPrivate {

template<typename List, typename Write>
void writeArray(QTextStream *stream, const List &list, Write write)
{
    *stream << '[';
    bool first = true;
    for (const auto &value : list) {
        if (!first)
            *stream << ',';
        first = false;
        write(value);
    }
    *stream << ']';
}

// Bytes (as UTF-8 text, unquoted), booleans (1 or 0) and numbers; false for any other type.
inline bool writeScalar(QTextStream *stream, const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QByteArray:
        *stream << QString::fromUtf8(value.toByteArray());
        return true;
    case QMetaType::Bool:
        *stream << (value.toBool() ? 1 : 0);
        return true;
    case QMetaType::Double:
        *stream << QString::number(value.toDouble(), 'g', 6);
        return true;
    case QMetaType::Int:
        *stream << value.toInt();
        return true;
    case QMetaType::LongLong:
        *stream << value.toLongLong();
        return true;
    default:
        return false;
    }
}

} // namespace CodeHelpersPrivate

#pragma once

#include "widgetry/widgetry_global.h"

#include <QMap>
#include <QString>

class QLocale;

// A text per language tag ("fr-FR", "en-US").
class WIDGETRY_EXPORT MultiLangString
{
public:
    MultiLangString() = default;
    MultiLangString(const MultiLangString &other) = default;
    MultiLangString(MultiLangString &&other) noexcept = default;
    MultiLangString &operator=(const MultiLangString &other) = default;
    MultiLangString &operator=(MultiLangString &&other) noexcept = default;

    // An absent tag is inserted with an empty text.
    QString &value(const QString &tag);
    void setEntry(const QString &tag, const QString &text);
    // The tag is the locale's second interface language when it has one, else its first,
    // else its BCP 47 name.
    void setEntry(const QLocale &locale, const QString &text);
    const QMap<QString, QString> &map() const;

private:
    QMap<QString, QString> mMap;
};

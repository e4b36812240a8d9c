#pragma once

#include "widgetry/widgetry_global.h"

#include <QMap>
#include <QObject>
#include <QVariant>

// The values of one form field, one per language identifier.
class WIDGETRY_EXPORT LocalizedFormFieldData : public QObject
{
    Q_OBJECT
public:
    explicit LocalizedFormFieldData(QObject *parent = nullptr);

    // Invalid when nothing is stored for the language.
    QVariant localisation(qint64 language) const;
    void setLocalisation(qint64 language, const QVariant &value);

private:
    QMap<qint64, QVariant> mValues;
};

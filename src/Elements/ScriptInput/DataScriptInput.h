#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QList>
#include <QMap>
#include <QString>

class QColor;

// A table of named text values, as earlier versions stored component settings ("inputs").
// Only read from old files: a component takes its settings from it by name.
class SITELUNE_EXPORT DataScriptInput : public MObject
{
    Q_OBJECT
public:
    explicit DataScriptInput(QObject *parent = nullptr);
    ~DataScriptInput() override;

    void sync(MObjectContext *context) override;

    void clear();
    bool isEmpty() const { return mIndex.isEmpty(); }
    bool contains(const QString &name) const { return mIndex.contains(name); }
    // The value of a name the table holds; empty otherwise.
    QString value(const QString &name) const;

    // Store the converted value when the table holds the name; otherwise leave the target
    // unchanged and report the name.
    void readInt(const QString &name, int *target) const;
    void readString(const QString &name, QString *target) const;
    void readColor(const QString &name, QColor *target) const;

    static void fireError(const QString &name);

private:
    QMap<QString, int> mIndex;
    QList<QString *> mValues;
};

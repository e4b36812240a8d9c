#pragma once

#include "MObject.h"

#include <QString>

// One language of the site and the web-message language its pages use.
class ProjectLocalizationItem : public MObject
{
    Q_OBJECT
public:
    explicit ProjectLocalizationItem(QObject *parent = nullptr);
    ProjectLocalizationItem(const QString &code, const QString &webMessages, QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString code() const { return mCode; }
    void setCode(const QString &code) { mCode = code; }
    QString webMessages() const { return mWebMessages; }
    void setWebMessages(const QString &code) { mWebMessages = code; }

private:
    QString mCode;
    QString mWebMessages = QStringLiteral("en");
};

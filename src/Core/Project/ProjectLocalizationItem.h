#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QString>

// One language of the site and the web-message language its pages use.
class SITELUNE_EXPORT ProjectLocalizationItem : public MObject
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

#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "ProjectLocalizationItem.h"

#include <QList>
#include <QString>
#include <QStringList>

// The languages of a site, in order, the first being the default one, and whether the site
// is published in all of them or only in the default one.
class SITELUNE_EXPORT ProjectLocalizationProperties : public MObject
{
    Q_OBJECT
public:
    explicit ProjectLocalizationProperties(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    bool isMultiLangEnabled() const { return mMultiLangEnabled; }
    void setMultiLangEnabled(bool enabled) { mMultiLangEnabled = enabled; }

    // Every language in order when the site is multilingual, else the default one alone
    // (an empty code when there is none).
    QStringList langs() const;
    QString defaultLang() const;
    int langCount() const;
    QList<ProjectLocalizationItem *> definitions() const;
    int indexOf(const QString &code) const;
    ProjectLocalizationItem *definition(const QString &code) const;
    QString webMessagesLang(const QString &code) const;

    void addLang(const QString &code, const QString &webMessages);
    bool removeLang(const QString &code);
    bool moveUp(const QString &code);
    bool moveDown(const QString &code);
    void reset();
    // The languages of a new project: the code first, then "en" or "fr".
    void initDefaultLangs(const QString &code);

private:
    bool swapWithNext(int index);

    bool mMultiLangEnabled = false;
    MObjectContainer<ProjectLocalizationItem> mDefinitions;
};

#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObjectExplorer.h"

#include <QString>

class FullTextKeywordsMultiLang;

// Files the words of the localized texts of a walked tree under each text's own language.
class SITELUNE_EXPORT FullTextIndexationExplorer : public MObjectExplorer
{
    Q_OBJECT
public:
    // The target is not owned; without one the walk collects nothing.
    explicit FullTextIndexationExplorer(FullTextKeywordsMultiLang *target);

    void handle(MObject *object) override;
    void handle(Serializable *value) override;

    // The language of the search the walk is made for; it filters nothing.
    void setLang(const QString &lang) { mLang = lang; }
    QString lang() const { return mLang; }

    FullTextKeywordsMultiLang *target() const { return mTarget; }

private:
    void addText(const QString &lang, const QString &text);

    FullTextKeywordsMultiLang *mTarget;
    QString mLang;
};

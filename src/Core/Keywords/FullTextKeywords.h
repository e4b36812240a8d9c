#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The search words of one language of a page: normalised words of more than two characters,
// each once.
class SITELUNE_EXPORT FullTextKeywords : public MObject
{
    Q_OBJECT
public:
    explicit FullTextKeywords(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    QString lang() const { return mLang; }
    void setLang(const QString &code) { mLang = code; }

    void addText(const QString &text);
    // In no defined order.
    QStringList words() const;
    bool contains(const QString &word) const { return mWordSet.contains(word); }

    // Whether every search word is found in these words (allWordsFound()).
    bool matches(const QStringList &searchWords) const;

    // True when every search word is contained, ignoring case, in some keyword; an empty
    // list of search words matches nothing.
    static bool allWordsFound(const QStringList &searchWords, const QStringList &keywords);

private:
    QString mLang;
    QStringList mWords;
    QSet<QString> mWordSet;
};

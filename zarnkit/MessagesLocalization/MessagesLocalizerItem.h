#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

#include <QString>
#include <QStringList>

class DataLocalizer;
class SearchCriterias;

// One web message in the language of the file that owns it.
class ZARNKIT_EXPORT MessagesLocalizerItem : public Serializable
{
    SERIALIZABLE_POLY_USE(MessagesLocalizerItem)
public:
    MessagesLocalizerItem();
    ~MessagesLocalizerItem() override;

    QString className() const override;
    void sync() override;
    const char *classNameLowLevel() const override;
    // Takes the other item's members; list membership is not copied.
    void copy(const Serializable &other) override;

    static Serializable *newInstance();

    const QString &key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }
    const QString &translation() const { return mTranslation; }
    void setTranslation(const QString &translation) { mTranslation = translation; }
    bool finished() const { return mFinished; }
    void setFinished(bool finished) { mFinished = finished; }
    const QString &comment() const { return mComment; }
    void setComment(const QString &comment) { mComment = comment; }
    const QStringList &tags() const { return mTags; }
    void setTags(const QStringList &tags) { mTags = tags; }

    // Splits the first line of the comment at its first "@" (not in first place): the trimmed
    // text in front goes to before, the trimmed text behind to after.
    bool extractPrestaInfos(QString &after, QString &before) const;

    // Lower-cased, simplified, punctuation turned to spaces, Latin accents dropped.
    static QString collateText(const QString &text);
    // The store is not consulted.
    bool match(const SearchCriterias &criteria, DataLocalizer *store) const;

private:
    QString mKey;
    QString mTranslation;
    bool mFinished = false;
    QString mComment;
    QStringList mTags;
};

#pragma once

#include "zarnkit/zarnkit_global.h"

#include "MessagesLocalizerItem.h"
#include "Serializable/Serializable.h"
#include "Serializable/SmartList.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// All web messages of one language, as kept in one message file. Keys are indexed lower-cased;
// of several items whose keys differ only in case the first one is kept.
class ZARNKIT_EXPORT MessagesLocalizerFile : public Serializable
{
    SERIALIZABLE_POLY_USE(MessagesLocalizerFile)
public:
    MessagesLocalizerFile();
    // The copy owns new items made through the class registry and indexes them.
    MessagesLocalizerFile(const MessagesLocalizerFile &other);
    MessagesLocalizerFile &operator=(const MessagesLocalizerFile &other);
    ~MessagesLocalizerFile() override;

    QString className() const override;
    void sync() override;
    const char *classNameLowLevel() const override;
    void copy(const Serializable &other) override;

    static Serializable *newInstance();

    // Reads the file and takes the language from its name. False (object unchanged, file left
    // where it is) when the file cannot be opened or is not XML.
    bool load(const QString &path);

    MessagesLocalizerItem *addItem(const QString &key);
    MessagesLocalizerItem *item(const QString &key) const;
    MessagesLocalizerItem *itemForcingCreation(const QString &key);
    QList<MessagesLocalizerItem *> items() const { return mItems; }
    int keyCount() const { return mItems.size(); }
    QStringList keys() const { return mItemsByKeys.keys(); }

    QString lang() const { return mLng; }
    void setLang(const QString &lang) { mLng = lang; }
    QString md5() const { return mMd5; }
    QString computeMD5();

    // False, with nothing changed, when no item has oldKey.
    bool modifyKey(const QString &oldKey, const QString &newKey);
    bool removeItem(const QString &key);
    bool removeObsoleteKeys(const QStringList &keys);
    bool rebuildMapKeys();

private:
    void copyMembers(const MessagesLocalizerFile &other);

    SmartList<MessagesLocalizerItem *> mItems;
    QMap<QString, MessagesLocalizerItem *> mItemsByKeys;
    QString mMd5;
    QString mLng;
};

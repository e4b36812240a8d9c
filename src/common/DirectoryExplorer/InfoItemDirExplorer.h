#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"

#include <QString>

// The description of an entry of a template folder; descriptions nest.
class SITELUNE_EXPORT InfoItemDirExplorer : public MObject
{
    Q_OBJECT
public:
    explicit InfoItemDirExplorer(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString title() const { return mTitle; }
    void setTitle(const QString &title) { mTitle = title; }
    QString desc() const { return mDesc; }
    void setDesc(const QString &desc) { mDesc = desc; }
    QList<InfoItemDirExplorer *> infos() const { return mInfos.list(); }
    MObjectContainer<InfoItemDirExplorer> &infoList() { return mInfos; }

private:
    QString mTitle;
    QString mDesc;
    MObjectContainer<InfoItemDirExplorer> mInfos;
};

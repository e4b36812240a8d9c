/*
 * Fills a table model from the files of one folder; setFolderFiles keeps the folder first, because
 * createRow builds each path from it.
 */
#include "ModelImagePreview.h"

#include "zarncommon/Files/FileUtils.h"

#include <QFileInfo>
#include <QImageReader>

ModelImagePreview::ModelImagePreview(QObject *parent)
    : QStandardItemModel(parent)
{
}

void ModelImagePreview::setFolderFiles(const QString &folder, const QStringList &names)
{
    mFolder = folder;
    // clear() also drops the header labels, so they are set again after the rows.
    clear();
    for (int row = 0; row < names.size(); ++row) {
        QList<QStandardItem *> items;
        createRow(names.at(row), items);
        insertRow(row, items);
    }
    setHorizontalHeaderLabels({tr("Detail Name file"), tr("Detail Size file"), tr("Detail Information file")});
}

void ModelImagePreview::createRow(const QString &name, QList<QStandardItem *> &row) const
{
    const QString path = mFolder + name;
    const QFileInfo info(path);
    QImageReader reader(path);
    // An image with a wrong suffix is still recognised.
    reader.setDecideFormatFromContent(true);
    auto *sizeItem = new QStandardItem(FileUtils::fileSizeToString(info.size()));
    sizeItem->setData(qint64(info.size()), SizeRole);
    auto *information = new QStandardItem;
    // An empty format means no readable image: the third column stays blank.
    if (!reader.format().isEmpty()) {
        const QSize size = reader.size();
        information->setText(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    }
    row << new QStandardItem(name) << sizeItem << information;
}

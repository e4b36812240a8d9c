#pragma once

#include "src/sitelune_global.h"

#include <QStandardItemModel>

// The files of one folder, one row each: name, size (bytes in SizeRole) and image dimensions.
class SITELUNE_EXPORT ModelImagePreview : public QStandardItemModel
{
    Q_OBJECT
public:
    enum { SizeRole = Qt::UserRole + 1 };

    explicit ModelImagePreview(QObject *parent = nullptr);

    // folder ends with its separator.
    void setFolderFiles(const QString &folder, const QStringList &names);
    QString folder() const { return mFolder; }
    // Reads only the file's size and the image header.
    void createRow(const QString &name, QList<QStandardItem *> &row) const;

private:
    QString mFolder;
};

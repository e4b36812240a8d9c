#pragma once

#include "zarnkit/zarnkit_global.h"

#include "Serializable/Serializable.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The saved state of one kind of window in "dialog_geometry.xml".
class ZARNKIT_EXPORT DialogGeometryFileEntry : public Serializable
{
public:
    DialogGeometryFileEntry();
    DialogGeometryFileEntry(const DialogGeometryFileEntry &other);
    DialogGeometryFileEntry &operator=(const DialogGeometryFileEntry &other);
    ~DialogGeometryFileEntry() override;

    QString key() const { return mKey; }
    void setKey(const QString &key) { mKey = key; }
    // QWidget::saveGeometry of the window.
    QByteArray geometry() const { return mGeometry; }
    void setGeometry(const QByteArray &geometry) { mGeometry = geometry; }
    // Sizes of the window's main splitter; empty without one.
    QList<int> splitter() const { return mSplitter; }
    void setSplitter(const QList<int> &sizes) { mSplitter = sizes; }
    // The window's custom data object as XML text; empty without one.
    QString data() const { return mData; }
    void setData(const QString &data) { mData = data; }

    void sync() override;

private:
    QString mKey;
    QByteArray mGeometry;
    QList<int> mSplitter;
    QString mData;
};

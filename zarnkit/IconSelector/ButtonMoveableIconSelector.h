#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/MoveableIconView/ImageLoaderDelegate.h"

#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QToolButton>

// Shows the selected pictures as a column of thumbnails and opens the icon selector when
// clicked.
class ZARNKIT_EXPORT ButtonMoveableIconSelector : public QToolButton
{
    Q_OBJECT
public:
    explicit ButtonMoveableIconSelector(QWidget *parent = nullptr);

    // Duplicates are kept; the dialog ignores them.
    void addItem(const QString &key, const QString &iconSource);
    // Forgets the candidates; the selection stays.
    void clearItems();
    void enabledDisplayMarker(const QString &text);
    void setSelection(const QStringList &keys);
    QStringList selection() const;

signals:
    void selectionChanged();

public slots:
    void onChooseFiles();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList mSelection;
    QStringList mKeys;
    QMap<QString, QString> mIconSources;
    ImageLoaderDelegate mDelegate;
    QString mDisplayMarker;
    QPixmap mPlaceholder;
};

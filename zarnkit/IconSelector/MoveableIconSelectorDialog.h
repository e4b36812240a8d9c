#pragma once

#include "zarnkit/zarnkit_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QMap>
#include <QStringList>

class MoveableIconView;
class QSplitter;
class ToolbarMoveableIconSelector;

// Picks an ordered selection of keyed pictures: the available items on the left, the
// selected ones on the right, moved between the two by drag and drop.
class ZARNKIT_EXPORT MoveableIconSelectorDialog : public Dialog
{
    Q_OBJECT
public:
    explicit MoveableIconSelectorDialog(QWidget *parent = nullptr);

    // A key already registered is ignored.
    void addItem(const QString &key, const QString &iconSource);
    void setSelection(const QStringList &keys);
    void enabledDisplayMarker(const QString &text);
    void setMessageNoSelection(const QString &text);

    // Fills the views, then runs the dialog; run a dialog once.
    int exec() override;
    // The keys of the selection view, in their order.
    QStringList selection() const;

public slots:
    void onRefreshThumbnailSize();
    void onRemoveMoveableItem(const QString &key);

protected:
    void initializeItems();

private:
    friend class UserCustomSettingsMoveableIconSelector;

    void addItemToView(MoveableIconView *view, const QString &key, int index, bool silent);

    QSplitter *mSplitter = nullptr;
    MoveableIconView *mAvailableView = nullptr;
    MoveableIconView *mSelectionView = nullptr;
    QMap<QString, int> mPositions;
    QStringList mKeys;
    QMap<QString, QString> mIconSources;
    QStringList mInitialSelection;
    ToolbarMoveableIconSelector *mToolbar = nullptr;
};

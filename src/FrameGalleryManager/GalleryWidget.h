#pragma once

#include "src/sitelune_global.h"

#include "EntityRefGallery.h"
#include "src/commonControlsSL/Link/BaseLinkWidget.h"

#include <QPointer>

class LabelEntityRef;
class QToolButton;

// The album page of the link editor: which album the link opens, with buttons to create or
// edit it and to choose another one.
class SITELUNE_EXPORT GalleryWidget : public BaseLinkWidget
{
    Q_OBJECT
public:
    explicit GalleryWidget(QWidget *parent = nullptr);

    QString galleryKey() const { return mReference.key(); }
    void setGalleryKey(const QString &key);
    QToolButton *editButton() const;
    QToolButton *changeButton() const;
    LabelEntityRef *label() const;
    void refresh();

public slots:
    void loadFromLink(EntityLink *link) override;
    void saveToLink(EntityLink *link) override;
    void clearEntry() override;
    void onNewGallery();
    void onSelectGallery();

private:
    EntityRefGallery mReference;
    QPointer<QToolButton> mEditButton;
    QPointer<QToolButton> mChangeButton;
    QPointer<LabelEntityRef> mLabel;
};

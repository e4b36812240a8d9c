#pragma once

#include "src/sitelune_global.h"

#include "src/commonControlsSL/Link/BaseLinkWidget.h"

#include <QPointer>

class QLabel;

// Editor of the album kind of a link: which album the link opens.
class SITELUNE_EXPORT GalleryWidget : public BaseLinkWidget
{
    Q_OBJECT
public:
    explicit GalleryWidget(QWidget *parent = nullptr);

    QString galleryKey() const { return mKey; }

public slots:
    void loadFromLink(EntityLink *link) override;
    void saveToLink(EntityLink *link) override;
    void clearEntry() override;

private:
    void refresh();

    QString mKey;
    QPointer<QLabel> mLabel;
};

#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/BasicProperties/widgetsCommon/CommonMultiValueWidget.h"

#include <QPointer>

class ComboBox;
class PageLayoutEditor;
class QGraphicsItem;
class QLabel;

// Editor of the parallax intensity of the selected containers.
class SITELUNE_EXPORT ParallaxWidget : public CommonMultiValueWidget
{
    Q_OBJECT
public:
    ParallaxWidget(QWidget *parent, PageLayoutEditor *editor);

    void applyValue(QObject *property) override;
    void setMixedValues(bool mixed) override;

    // False unless every selected item has a parallax record.
    bool loadSelection();
    bool isParallaxPossible() const;
    void refreshPreview();

    ComboBox *comboBox() const { return mCombo; }
    QLabel *infoLabel() const { return mInfo; }
    QLabel *preview() const { return mPreview; }
    QLabel *note() const { return mNote; }
    // The image file the preview shows; empty when it shows none.
    QString previewPath() const { return mPreviewPath; }

public slots:
    void onIntensityChange(int index);

private:
    QList<QGraphicsItem *> selectedItems() const;

    QPointer<PageLayoutEditor> mEditor;
    ComboBox *mCombo;
    QLabel *mInfo;
    QLabel *mPreview;
    QLabel *mNote;
    QString mPreviewPath;
};

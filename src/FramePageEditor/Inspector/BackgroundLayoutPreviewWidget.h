#pragma once

#include "src/sitelune_global.h"

#include "LayoutBgComputer.h"

#include <QWidget>

// A small drawing of the selected containers' layout: the box and the background band.
class SITELUNE_EXPORT BackgroundLayoutPreviewWidget : public QWidget
{
    Q_OBJECT
public:
    BackgroundLayoutPreviewWidget(QWidget *parent, const QList<DataContainer_nr *> *containers);

    void recompute();
    const LayoutBgComputer &computer() const { return mComputer; }

public slots:
    void onChange();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LayoutBgComputer mComputer;
    const QList<DataContainer_nr *> *mContainers;
};

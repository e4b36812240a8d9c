/*
 * Pairs a ParallaxWidget with a label for selections that cannot have the effect, and passes the
 * widget's modified() on.
 */
#pragma once

#include "src/sitelune_global.h"

#include <QGroupBox>

class PageLayoutEditor;
class ParallaxWidget;
class QLabel;

// The inspector's parallax section for the selected containers.
class SITELUNE_EXPORT ParallaxGroup : public QGroupBox
{
    Q_OBJECT
public:
    ParallaxGroup(QWidget *parent, PageLayoutEditor *editor);

    void refresh();
    ParallaxWidget *parallaxWidget() const { return mWidget; }
    QLabel *notActiveLabel() const { return mLabel; }

public slots:
    // Reevaluates the current selection without loading its records again.
    void updateParallaxWidgetState();

signals:
    void modified();

private:
    QLabel *mLabel;
    ParallaxWidget *mWidget;
};

#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QWidget>

class BgModeButton;
class QAbstractButton;
class QButtonGroup;

// Three buttons for the kind of background: none, colour, image (modes 0, 1, 2).
class SITELUNE_EXPORT BackgroundModeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundModeWidget(QWidget *parent = nullptr);

    void setCurrentIndex(int index);
    // Veils every button and checks none.
    void setUndefined(bool undefined);
    QList<BgModeButton *> buttons() const { return mButtons; }

signals:
    void activated(int index);

private slots:
    void onButtonClicked(QAbstractButton *button);

private:
    void uncheckAll();

    QButtonGroup *mGroup = nullptr;
    QList<BgModeButton *> mButtons;
};

#pragma once

#include "src/sitelune_global.h"

#include "Abstract4ValuesCtrl.h"

#include <QList>
#include <QVector>

class CheckBoxAccordingPage;
class ComponentMargin;

// The four values of one or several margins on one screen, with the box that makes them the
// same on all screens.
class SITELUNE_EXPORT Margin4ValuesCtrl : public Abstract4ValuesCtrl
{
    Q_OBJECT
public:
    explicit Margin4ValuesCtrl(QWidget *parent = nullptr);

    // The caller keeps the margins alive while bound, or binds an empty list first.
    void setMargins(const QList<ComponentMargin *> &margins, int screen);
    void setObjects(const QList<QObject *> &objects, int screen);
    CheckBoxAccordingPage *checkBox() const { return mCheckBox; }

public slots:
    void onValuesPropertiesChanged(const QVector<int> &vals);
    void onCheckboxModified();

protected:
    Abstract4ValuesWidget *createPopup() override;

private:
    QList<ComponentMargin *> mMargins;
    int mScreen = 0;
    CheckBoxAccordingPage *mCheckBox = nullptr;
    // The check box is bound to copies of the margins' flags, written back on a toggle.
    QVector<bool> mGlobalFlags;
};

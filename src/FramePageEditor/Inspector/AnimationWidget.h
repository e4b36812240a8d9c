#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/BasicProperties/AnimationProperty.h"

#include <QMultiMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;

// Editor of an element's entrance animation: a checkable group switches it on, a first list
// chooses a group of animate.css effects and a second the effect. The catalogue lists only
// entrance effects that the animate.css delivered with the program defines.
class SITELUNE_EXPORT AnimationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AnimationWidget(QWidget *parent = nullptr);

    // Binds and shows the record; null leaves the widget unbound.
    void setAnimation(AnimationProperty *animation);
    AnimationProperty *animation() const { return mAnimation; }

    QGroupBox *groupBox() const { return mGroupBox; }
    QComboBox *groupCombo() const { return mGroups; }
    QComboBox *animationCombo() const { return mKeys; }
    // The group labels offered, in catalogue order.
    QStringList groupLabels() const { return mGroupLabels; }

    static QString animateCssFileName() { return QStringLiteral("animate.min.css"); }
    static QString wowJsFileName() { return QStringLiteral("wow.min.js"); }

signals:
    void valueChanged();
    void modified();

protected slots:
    void onToggled(bool b);
    void onModify();
    void onGroupAnimationChange();
    void onKeyAnimationChange();

private:
    void loadCatalogue();
    void fillKeys();
    void writeTo();

    QGroupBox *mGroupBox;
    QComboBox *mGroups;
    QComboBox *mKeys;
    QStringList mGroupLabels;
    QMultiMap<QString, QString> mCatalogue;
    QPointer<AnimationProperty> mAnimation;
};

#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class AnimationProperty;
class QCheckBox;
class QComboBox;

// Editor of a component's entrance animation: on or off, and the effect.
class SITELUNE_EXPORT AnimationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AnimationWidget(QWidget *parent = nullptr);

    // Shows and then edits the record; null disables the editor.
    void setAnimationProperty(AnimationProperty *property);
    AnimationProperty *animationProperty() const { return mProperty; }

    static QStringList effectNames();

signals:
    void modified();
    void valueChanged();

private slots:
    void onEdited();

private:
    QPointer<AnimationProperty> mProperty;
    QCheckBox *mEnabled;
    QComboBox *mEffect;
};

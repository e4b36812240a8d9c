#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QWidget>

// Editor of one per-screen property, or of the same property of several selected elements,
// on the screen shown by the layout designer. The properties are not owned.
class SITELUNE_EXPORT CommonMultiValueWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CommonMultiValueWidget(QWidget *parent = nullptr);

    // Copies the property into every edited one; subclasses then show it.
    virtual void applyValue(QObject *property);
    // Set when the edited properties differ.
    virtual void setMixedValues(bool mixed);
    bool isMixedValues() const { return mMixedValues; }

    void setProperties(const QList<QObject *> &properties, int screen);
    using QWidget::setProperty;
    void setProperty(QObject *property, int screen);

    QList<QObject *> properties() const { return mProperties; }
    int screen() const { return mScreen; }

signals:
    void modified();

private:
    QList<QObject *> mProperties;
    bool mMixedValues = false;
    int mScreen = -1;
};

#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class ControlSynchronizer;
class IntPropertyAccordingScreen;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

// The "Component properties" box of a component inspector: a content layout for free-form
// widgets, then titles and striped property rows built from small options maps.
class SITELUNE_EXPORT GenericPropertiesCompWidget : public QWidget
{
    Q_OBJECT
public:
    GenericPropertiesCompWidget(QWidget *parent, ControlSynchronizer *sync);
    ~GenericPropertiesCompWidget() override;

    QVBoxLayout *contentLayout() const { return mContentLayout; }
    void addTitle(const QString &text);
    QHBoxLayout *addPropertyRow(const QString &label, QWidget *control);
    void addSection(const QString &title, QWidget *widget);
    void addWidget(QWidget *widget, Qt::Alignment alignment = Qt::Alignment(), bool joinPrevious = false);
    void addTitledWidget(const QString &label, QWidget *widget);
    // Options "minimum" (0), "maximum" (999999), "default", "screen" (-1). Returns the row index.
    int addIntScreenProperty(const QString &label, IntPropertyAccordingScreen *property,
                             const QVariantMap &options = QVariantMap());
    // Options "minimum", "maximum", "prefix", "suffix", "step". Returns the row index.
    int addSpinBoxProperty(const QString &label, int *value, const QVariantMap &options = QVariantMap());

    // The property rows in the order they were added (titles included).
    QList<QWidget *> rows() const { return mRows; }

signals:
    void modified();

private:
    QWidget *newRow(int *index);
    void stripe(QWidget *row, int index);

    QPointer<QVBoxLayout> mGroupLayout;
    ControlSynchronizer *mSynchronizer = nullptr;
    QList<QWidget *> mRows;
    QPointer<QVBoxLayout> mContentLayout;
    int mRowHeight = 0;
    int mRowCounter = 0;
};

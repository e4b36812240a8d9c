/*
 * Declares a section that edits containers through raw pointers it doesn't own, loaded by
 * setContainers() and reported through signals.
 */
#pragma once

#include "src/sitelune_global.h"

#include <QList>
#include <QWidget>

class BackgroundLayoutPreviewWidget;
class ComboBox;
class DataContainer_nr;
class PageLayoutEditor;
class QLabel;

// The inspector's "Layout Box" section for selected containers: normal box, extended box, or
// normal box with an extended background.
class SITELUNE_EXPORT InspectorAdvanced : public QWidget
{
    Q_OBJECT
public:
    InspectorAdvanced(QWidget *parent, PageLayoutEditor *editor);

    // Reloads the combo, preview and description from the list. The result is true whatever the
    // list holds.
    bool setContainers(const QList<DataContainer_nr *> &containers);

    ComboBox *layoutChoice() const { return mChoice; }
    QLabel *descriptionLabel() const { return mDescription; }
    BackgroundLayoutPreviewWidget *preview() const { return mPreview; }

public slots:
    void onComboBoxLayoutBGChanged(int index);
    void onBackgroundChange();

signals:
    void modified();
    void modifiedLowPriority();
    void typeLayoutBackgroundChange(int code);

private:
    // The preview is built on this member's address.
    QList<DataContainer_nr *> mContainers;
    BackgroundLayoutPreviewWidget *mPreview;
    ComboBox *mChoice;
    QLabel *mDescription;
    // May be null: a choice is then applied without a repaint.
    PageLayoutEditor *mEditor;
};

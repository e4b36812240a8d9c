/*
 * Declares a button bar that turns clicks into request signals and follows the selection of one
 * connected source. Owners add buttons by kind, connect the request signals, and pass their view
 * to connectWidgetSelection() so that the enabled states keep up.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>

class ButtonStyle;
class MoveableIconView;
class QAbstractButton;
class QItemSelectionModel;
class QListWidget;
class QTableWidget;

// Bar of square tool buttons beside a list, table or icon view: each button only emits its
// request; the buttons acting on a selection are enabled only while something is selected.
class ZARNKIT_EXPORT ViewButtonBox : public QWidget
{
    Q_OBJECT

public:
    // The numbers matter: refreshStateButtons() treats the range from RemoveSelection to
    // DownSelection as dependent on a selection, so a new kind placed inside it inherits that.
    enum StandardButton {
        AddElement = 1,
        RemoveSelection = 2,
        EditSelection = 3,
        SetDefaultItem = 4,
        DuplicateSelection = 5,
        SaveElement = 6,
        UpSelection = 7,
        DownSelection = 8
    };

    static const char *const PROP_BUTTON_DATA;

    explicit ViewButtonBox(QWidget *parent = nullptr);

    QAbstractButton *addButton(StandardButton kind);
    QAbstractButton *addButton(StandardButton kind, QAbstractButton *button);
    void addCommonViewButtons();
    void addSpacing(int size);
    void removeButton(StandardButton kind);

    QAbstractButton *butAddElement() const;
    QAbstractButton *butRemoveElements() const;
    QAbstractButton *butEditElements() const;
    QAbstractButton *butSetDefault() const;
    QAbstractButton *butDuplicateElements() const;
    QAbstractButton *butSaveElement() const;

    static QString imageSource(int kind);
    void setOrientation(Qt::Orientation orientation);
    void applyStyle(const ButtonStyle &style);
    void connectWidgetSelection(QObject *source);
    void connectDoubleClicForEdition(QWidget *view);

signals:
    void requestAddElement();
    void requestRemoveSelection();
    void requestEditSelection();
    void requestSetDefaultItem();
    void requestDuplicateSelection();
    void requestSaveElement();
    void requestUpSelection();
    void requestDownSelection();

public slots:
    // Both overloads are found by their text signature in connectWidgetSelection(); a rename
    // compiles but breaks the lookup at run time.
    void onSelectionChange();
    void onSelectionChange(int count);

private:
    QAbstractButton *getButton(int kind) const;
    void refreshStateButtons(int count);
    void connectKindSignal(int kind, QAbstractButton *button);

    QBoxLayout *mMainLayout = nullptr;
    QBoxLayout *mButtonsLayout = nullptr;
    // Every registered button, while mOwnButtons holds just those the bar created.
    QList<QAbstractButton *> mButtons;
    QList<QAbstractButton *> mOwnButtons;
    // QPointer turns null when the watched object is destroyed, so a later selection update skips
    // it.
    QPointer<QItemSelectionModel> mSelectionModel;
    QPointer<QTableWidget> mTableWidget;
    QPointer<QListWidget> mListWidget;
    QPointer<MoveableIconView> mMoveableIconView;
    QBoxLayout::Direction mDirection = QBoxLayout::TopToBottom;
};

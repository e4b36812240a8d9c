#pragma once

#include "widgetry/widgetry_global.h"

#include <QList>
#include <QWidget>

class FormRow;
class QDialogButtonBox;
class QFormLayout;
class QVBoxLayout;

// A panel of form rows with Ok and Cancel. Ok runs the final validation of every row and
// reports the result through accepted(bool); the owner decides what follows.
class WIDGETRY_EXPORT FormRowContainer : public QWidget
{
    Q_OBJECT
public:
    explicit FormRowContainer(QWidget *parent = nullptr);

    // A row without control is refused (logged); an accepted row becomes a child of the panel.
    void addRow(FormRow *row);
    FormRowContainer &operator<<(FormRow *row);

signals:
    void modified();
    void accepted(bool valid);
    void rejected();

private slots:
    void onAccepted();

private:
    void setupUi();

    QVBoxLayout *mVerticalLayout = nullptr;
    QFormLayout *mFormLayout = nullptr;
    QDialogButtonBox *mButtonBox = nullptr;
    QList<FormRow *> mRows;
};

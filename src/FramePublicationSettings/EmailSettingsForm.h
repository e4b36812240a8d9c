#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class EmailSettings;
class EmailVariableSettings;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// Edits the e-mail part of a server's settings: the header variables in a table, the
// additional header and the PHP mail warning flag. Every change emits modified().
class SITELUNE_EXPORT EmailSettingsForm : public QWidget
{
    Q_OBJECT
public:
    explicit EmailSettingsForm(QWidget *parent = nullptr);

    // Shows the settings' variables, header and flag.
    void setParameters(const EmailSettings &settings);
    // Writes the table, the header and the flag into the settings.
    void getParameters(EmailSettings *settings) const;
    void appendVariableRow(const EmailVariableSettings &variable);

    QTableWidget *table() const { return mTable; }
    QPushButton *addButton() const { return mAdd; }
    QPushButton *editButton() const { return mEdit; }
    QPushButton *removeButton() const { return mRemove; }
    QLineEdit *headerEdit() const { return mHeader; }
    QCheckBox *warningCheck() const { return mWarning; }

signals:
    void modified();

public slots:
    void addVariable();
    void removeVariable();
    void editVariable();
    void resetParameters();
    void onItemDoubleClicked(QTableWidgetItem *item);
    void onItemSelectionChanged();

private:
    // Shows the variable in the row; modified() only for a change.
    void takeVariable(int row, const EmailVariableSettings &variable);
    QTableWidget *mTable;
    QPushButton *mAdd;
    QPushButton *mEdit;
    QPushButton *mRemove;
    QPushButton *mReset;
    QLineEdit *mHeader;
    QCheckBox *mWarning;
};

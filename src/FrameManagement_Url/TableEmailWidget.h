#pragma once

#include "src/sitelune_global.h"

#include <QTableWidget>

// Every e-mail address of the open project, one row each; an address made of blanks only is
// not listed.
class SITELUNE_EXPORT TableEmailWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableEmailWidget(QWidget *parent = nullptr);

    // Empty out of range.
    QString emailAt(int row) const;
    int rowOfEmail(const QString &email) const;
    void setEmailAt(int row, const QString &email);
    bool hasNoEmail() const { return mNoEmail; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupTable();
    void loadEmails();
    void addEmailRow(const QString &email);

    bool mNoEmail = false;
};

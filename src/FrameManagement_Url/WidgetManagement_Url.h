#pragma once

#include "src/sitelune_global.h"

#include <QStringList>
#include <QWidget>

class Button;
class ControlSynchronizer;
class QLabel;
class QToolButton;
class TableEmailWidget;
class TableUrlWidget;

// The external URLs and e-mail addresses of the open project: a value is changed across the
// whole site at once, the places using it are shown, and the URLs tested against their
// servers. Its synchronizer tells the frame about every change.
class SITELUNE_EXPORT WidgetManagement_Url : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetManagement_Url(QWidget *parent = nullptr);

    ControlSynchronizer *controlSynchronizer() const { return mSynchronizer; }
    TableUrlWidget *urlTable() const { return table_urls; }
    TableEmailWidget *emailTable() const { return table_email; }
    QLabel *checkSummaryLabel() const { return label_oldest_check_date; }

public slots:
    void updateInfoChecking();
    void onCheckingFinished();
    void editUrl();
    void editEmail();
    void findUrlInEditor();
    void findEmailInEditor();
    void onUrlDoubleClicked();
    void onEmailDoubleClicked();
    void onItemUrlChanged();
    void onItemEmailChanged();
    void updateUrlButtons();

private:
    // Replaces the address everywhere the site holds it and shows it in the row.
    void takeUrl(const QString &oldUrl, const QString &url, int row);
    void takeEmail(const QString &oldEmail, const QString &email, int row);
    void buildForm();
    static QToolButton *actionButton(QWidget *parent, const QString &name, const QString &toolTip,
                                     const QString &iconPath);
    // Warns, naming each page, album or the project settings that kept the old value.
    void warnNotWritten(const QStringList &notWritten);

    ControlSynchronizer *mSynchronizer;
    TableUrlWidget *table_urls = nullptr;
    QToolButton *bt_edit_url = nullptr;
    QToolButton *bt_find_url_in_editor = nullptr;
    Button *bt_check_urls = nullptr;
    QLabel *label_oldest_check_date = nullptr;
    TableEmailWidget *table_email = nullptr;
    QToolButton *bt_edit_email = nullptr;
    QToolButton *bt_find_email_in_editor = nullptr;
};

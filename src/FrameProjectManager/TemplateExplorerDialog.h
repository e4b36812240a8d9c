#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPixmap>
#include <QStringList>

class ProjectInformation;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

// The start of a new project: its name, and the website it starts from, "Empty website" or one
// of the templates delivered with the program, each shown with its desktop and phone previews.
// The caller's record receives the simplified name and the template folder's name (empty for
// the empty website) only when the dialog is accepted. Empty template folders are deleted from
// the templates folder when the dialog opens.
class SITELUNE_EXPORT TemplateExplorerDialog : public Dialog
{
    Q_OBJECT
public:
    TemplateExplorerDialog(QWidget *parent, ProjectInformation *information, const QStringList &existingNames);
    ~TemplateExplorerDialog() override;

    QLineEdit *nameEdit() const { return mEditName; }
    QListWidget *templateList() const { return mList; }

    // The picture of one tile: the desktop preview centred, the phone at the bottom right.
    static QPixmap templatePicture(const QString &templatesFolder, const QString &templateName,
                                   const QPixmap &phoneFrame);

public slots:
    void onItemDoubleClicked(QListWidgetItem *item);
    void accept() override;

private:
    void initListView(QListWidget *list);
    void createTemplateItem(QListWidget *list, const QString &templateName);

    ProjectInformation *mInformation;
    ProjectInformation *mCallerInformation;
    QStringList mExistingNames;
    QPixmap mPhoneFrame;
    QLabel *mLabelMain;
    QLineEdit *mEditName;
    QLabel *mLabel;
    QListWidget *mList;
    QDialogButtonBox *mButtonBox;
};

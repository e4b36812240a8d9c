#pragma once

#include "src/sitelune_global.h"

#include <QGroupBox>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

// The preference of the folder that holds the projects: checked, the projects live in a
// folder the user chose; unchecked, in the Documents folder. The choice is kept in the
// application settings in memory at once; save() writes it and, when the folder may have
// moved, closes the open project so that the project list reloads from the new folder.
class SITELUNE_EXPORT CustomProjectFolderGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    // Asks for a folder (parent, title, start folder); empty when cancelled.
    using FolderAsker = std::function<QString(QWidget *parent, const QString &title, const QString &start)>;

    explicit CustomProjectFolderGroupBox(QWidget *parent);

    void save();
    bool isChanged() const { return mChanged; }

    // Tests answer the folder dialog through this; an empty function restores the dialog.
    static void setFolderAsker(FolderAsker asker);

public slots:
    void onChangeFolder();
    void updateCustomFolderGroupbox(bool on);

private:
    QPointer<QLabel> mInfo;
    QPointer<QLineEdit> mFolder;
    QPointer<QToolButton> mChoose;
    bool mChanged = false;
};

#pragma once

#include "src/sitelune_global.h"

#include <QGroupBox>
#include <QPointer>

#include <functional>

class FrameDialogBaseCommon;
class QLabel;
class QLineEdit;
class QToolButton;

// The preference of the folder that holds the projects: checked, the projects live in a
// folder the user chose; unchecked, in the Documents folder. The box keeps the choice until
// save() stores and writes it and, when the projects folder changes, closes the open project so
// that the project list reloads from the new folder; without save() the settings stay as
// they were. A projects folder that cannot be made is said and changes nothing.
class SITELUNE_EXPORT CustomProjectFolderGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    // Asks for a folder (parent, title, start folder); empty when cancelled.
    using FolderAsker = std::function<QString(QWidget *parent, const QString &title, const QString &start)>;

    explicit CustomProjectFolderGroupBox(QWidget *parent);

    void save();
    bool isChanged() const { return mChanged; }
    QString chosenFolder() const { return mChosenFolder; }

    // Tests answer the folder dialog through this; an empty function restores the dialog.
    static void setFolderAsker(FolderAsker asker);

public slots:
    void onChangeFolder();
    void updateCustomFolderGroupbox(bool on);

private:
    static QString putOffText(const FrameDialogBaseCommon *refusing);
    static QString folderNotMadeText(const QString &projects, const QString &reason, const QString &inUse);

    QPointer<QLabel> mInfo;
    QPointer<QLineEdit> mFolder;
    QPointer<QToolButton> mChoose;
    QString mChosenFolder;
    bool mChanged = false;
};

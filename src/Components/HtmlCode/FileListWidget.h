#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObjectContainer.h"
#include "src/Core/Entities/EntityRefFile.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTableWidget;
class QTableWidgetItem;
class QToolButton;

// The files attached to a block of HTML: add, remove and insert their keys into the code.
// Edits its own copy and writes the whole list back to the bound list after each change.
class SITELUNE_EXPORT FileListWidget : public QWidget
{
    Q_OBJECT
public:
    FileListWidget(QWidget *parent, MObjectContainer<EntityRefFile> *bound);

    QTableWidget *table() const { return mTable; }
    QToolButton *addButton() const { return mAdd; }
    QToolButton *insertButton() const { return mInsert; }
    QToolButton *removeButton() const { return mRemove; }
    QStringList fileKeys() const;
    // Appends the files as the picker would, then writes the list back.
    void addFiles(const QStringList &keys);

signals:
    void modified();
    void requestUseFiles(const QStringList &keys);

public slots:
    void onAddFiles();
    void removeLine();
    void useFileInCode();
    void updateButtons();
    void onItemDoubleClicked(QTableWidgetItem *item);

private:
    void writeBack();
    void fillTable();
    QStringList selectedKeys() const;

    MObjectContainer<EntityRefFile> mFiles;
    MObjectContainer<EntityRefFile> *mBound;
    QTableWidget *mTable = nullptr;
    QWidget *mListArea = nullptr;
    QToolButton *mAdd = nullptr;
    QToolButton *mInsert = nullptr;
    QToolButton *mRemove = nullptr;
};

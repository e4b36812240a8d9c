#pragma once

#include "src/sitelune_global.h"

#include <QStandardItemModel>
#include <QStringList>

#include <memory>

class DirectoryItemFiller;
class QFileInfo;

// The entries of a folder of templates (a sub-folder per template, description files beside
// them), with titles from the program's translations and categories merged across entries.
class SITELUNE_EXPORT ModelDirectoryExplorer : public QStandardItemModel
{
    Q_OBJECT
public:
    enum Role {
        NameRole = 257,
        TitleRole = 258,
        ListableRole = 259,
        CategoriesRole = 260,
        CategoriesCopyRole = 261
    };
    enum EntryKind { OtherEntry = 0, TemplateFolder = 1, CategoriesFile = 2, DescriptionFile = 3 };

    explicit ModelDirectoryExplorer(QObject *parent = nullptr);
    ~ModelDirectoryExplorer() override;

    // The model owns the filler; without one no entry is listed.
    void setItemFiller(DirectoryItemFiller *filler);

    void openDirTemplate(const QString &folder, const QString &context);

    static int entryKind(const QFileInfo &info);
    // The translation of key + "." + field in the context; the key itself when there is none.
    static QString translatedText(const QString &context, const QString &key, const QString &field);
    // Takes the known spelling of each category of the item; false (item to drop) when it has none.
    static bool normalizeCategories(QStandardItem *item, const QStringList &known);

protected:
    virtual QStandardItem *newItem();

private:
    bool fill(QStandardItem *item, const QFileInfo &entry, int kind);

    std::unique_ptr<DirectoryItemFiller> mFiller;
};

#include "ModelDirectoryExplorer.h"

#include "CategoriesDirExplorer.h"
#include "DirectoryItemFiller.h"

#include "platform/log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ModelDirectoryExplorer::ModelDirectoryExplorer(QObject *parent)
    : QStandardItemModel(parent)
{
}

ModelDirectoryExplorer::~ModelDirectoryExplorer() = default;

void ModelDirectoryExplorer::setItemFiller(DirectoryItemFiller *filler)
{
    mFiller.reset(filler);
}

QStandardItem *ModelDirectoryExplorer::newItem()
{
    return new QStandardItem;
}

bool ModelDirectoryExplorer::fill(QStandardItem *item, const QFileInfo &entry, int kind)
{
    return mFiller && mFiller->fillItem(item, entry, kind);
}

int ModelDirectoryExplorer::entryKind(const QFileInfo &info)
{
    if (info.isDir())
        return TemplateFolder;
    if (!info.isFile())
        return OtherEntry;
    if (info.fileName().compare(QLatin1String("explorer.categories.xml"), Qt::CaseInsensitive) == 0)
        return CategoriesFile;
    if (info.completeSuffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return DescriptionFile;
    return OtherEntry;
}

QString ModelDirectoryExplorer::translatedText(const QString &context, const QString &key, const QString &field)
{
    const QByteArray source = (key + QLatin1Char('.') + field).toLatin1();
    const QString translated = QCoreApplication::translate(context.toLatin1().constData(), source.constData());
    return translated == QString::fromLatin1(source) ? key : translated;
}

bool ModelDirectoryExplorer::normalizeCategories(QStandardItem *item, const QStringList &known)
{
    QStringList result;
    const QStringList own = item->data(CategoriesRole).toStringList();
    for (const QString &category : own) {
        bool found = false;
        for (const QString &knownCategory : known) {
            if (knownCategory.compare(category, Qt::CaseInsensitive) == 0) {
                result << knownCategory;
                found = true;
            }
        }
        if (!found)
            result << category;
    }
    if (result.isEmpty())
        return false;
    item->setData(result, CategoriesRole);
    item->setData(result, CategoriesCopyRole);
    return true;
}

void ModelDirectoryExplorer::openDirTemplate(const QString &folder, const QString &context)
{
    clear();
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.xml")},
                                                             QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot,
                                                             QDir::Unsorted);
    QList<QStandardItem *> listed;
    QStringList knownCategories;
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('$')))
            continue;
        const int kind = entryKind(entry);
        if (kind == CategoriesFile) {
            CategoriesDirExplorer categories;
            QString error;
            if (!categories.load(entry.filePath(), QString(), &error))
                SLLOG(LogFailure) << QStringLiteral("ModelDirectoryExplorer::openDirTemplate") << error
                                  << entry.filePath();
        } else if (kind == TemplateFolder) {
            QStandardItem *item = newItem();
            if (!fill(item, entry, kind)) {
                delete item;
                continue;
            }
            appendRow(item);
            listed << item;
            knownCategories << item->data(CategoriesRole).toStringList();
        }
    }
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().startsWith(QLatin1Char('$')) || entryKind(entry) != DescriptionFile)
            continue;
        QStandardItem *item = newItem();
        if (!fill(item, entry, DescriptionFile) || !item->data(ListableRole).toBool()
            || !normalizeCategories(item, knownCategories)) {
            delete item;
            continue;
        }
        appendRow(item);
        listed << item;
    }
    for (QStandardItem *item : listed)
        item->setData(translatedText(context, item->data(NameRole).toString(), QStringLiteral("title")), TitleRole);
}

/*
 * Collects translation keys by running a regular expression over the text of the source files,
 * without parsing the language. parse() lists the files below the base folder, narrows them by the
 * stored filter and merges the matches into one item per key.
 */
#include "LangParser.h"

#include "zarncommon/Files/FileUtils.h"

#include <QMap>
#include <QRegularExpression>

namespace {

const QRegularExpression &translationCall()
{
    // Compiled once and shared by every call. Either quote character may open or close a string,
    // and neither may occur inside it, so a key with an apostrophe is not matched.
    static const QRegularExpression pattern(QStringLiteral(
        "TR\\(\\s*?['\"](?<key>[^'\"]+)['\"]\\s*?(,\\s*?['\"](?<context>[^'\"]+)['\"]\\s*?)?\\)"));
    return pattern;
}

} // namespace

LangParser::LangParser(const QString &baseFolder, QObject *parent)
    : QObject(parent)
    , mBaseFolder(baseFolder)
{
}

void LangParser::setBaseFolder(const QString &baseFolder)
{
    mBaseFolder = baseFolder;
}

QString LangParser::baseFolder() const
{
    return mBaseFolder;
}

void LangParser::setFilenameFilter(const QString &filter)
{
    mFilenameFilter = filter;
}

QString LangParser::filenameFilter() const
{
    return mFilenameFilter;
}

QList<ItemLocalizable> LangParser::parse(const QString &filenameFilter)
{
    if (!filenameFilter.isEmpty())
        mFilenameFilter = filenameFilter;

    QStringList paths;
    FileUtils::listFilesInFileSystem(mBaseFolder, paths, true);
    // Keeps the paths that contain the filter text anywhere, folders included; it is not a
    // wildcard.
    if (!mFilenameFilter.isEmpty())
        paths = paths.filter(mFilenameFilter, Qt::CaseSensitive);

    QMap<QString, ItemLocalizable> items;
    for (const QString &path : qAsConst(paths)) {
        const QString text = QString::fromUtf8(
            FileUtils::readFileContent(mBaseFolder + QLatin1Char('/') + path, false));
        QRegularExpressionMatchIterator it = translationCall().globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const QString key = match.captured(QStringLiteral("key")).toLower();
            ItemLocalizable item;
            // The first call found sets the context and later ones only add their file: TR("Save",
            // "Menu") in a.cpp, then TR("save") in b.cpp, give the key "save", context "menu" and
            // both files.
            if (items.contains(key)) {
                item = items.value(key);
            } else {
                item.setKey(key);
                item.setContext(match.captured(QStringLiteral("context")).toLower());
            }
            item.setFiles(item.files() << path);
            items.insert(key, item);
        }
    }
    return items.values();
}

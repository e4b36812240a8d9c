/*
 * Gives the units of the generated site their default behaviour and the tools to write their
 * files. A unit that overrides nothing has its key as its single target file and fails to
 * synchronize, so a concrete unit supplies its own synchronize and usually writes through
 * openTargetFile or copyFile. Both resolve the path against the output root of the context first.
 * The static helpers turn the texts behind an output into a modification id and make long file
 * names short and repeatable.
 */
#include "EntitySynchronisable.h"

#include "platform/log/Log.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/WebSynchronization/OutputFile.h"
#include "src/WebSynchronization/OutputPath.h"
#include "src/WebSynchronization/SynchronizationContext.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <xxhash.h>

EntitySynchronisable::EntitySynchronisable(QObject *parent)
    : QObject(parent)
{
}

bool EntitySynchronisable::isNull() const
{
    // Asks the virtual key(), so a unit that computes its key instead of storing it is judged by
    // the computed one.
    return key().isEmpty();
}

QString EntitySynchronisable::key() const
{
    return mKey;
}

int EntitySynchronisable::modificationId() const
{
    return mModificationId;
}

int EntitySynchronisable::version() const
{
    return 14;
}

QStringList EntitySynchronisable::targetFiles(SynchronizationContext *) const
{
    return {key()};
}

bool EntitySynchronisable::synchronize(SynchronizationContext *)
{
    return false;
}

std::function<bool()> EntitySynchronisable::detachedWrite(SynchronizationContext *) const
{
    // An empty function: callers must test the result before calling it, as calling an empty
    // std::function throws.
    return {};
}

void EntitySynchronisable::setKey(const QString &key)
{
    mKey = key;
}

void EntitySynchronisable::setModificationId(int id)
{
    mModificationId = id;
}

QString EntitySynchronisable::className() const
{
    // The meta-object is found through a virtual call, so this gives the derived class even when
    // called from this one.
    return QString::fromLatin1(metaObject()->className());
}

QString EntitySynchronisable::firstTargetFile(SynchronizationContext *context) const
{
    const QStringList files = targetFiles(context);
    return files.isEmpty() ? QString() : files.first();
}

bool EntitySynchronisable::openTargetFile(SynchronizationContext *context, OutputFile &file,
                                          const QString &relativePath) const
{
    const QString path = OutputPath::resolve(context ? context->rootPath() : QString(), relativePath);
    if (path.isEmpty())
        return false;
    file.setTargetPath(path);
    // The file is left open and uncommitted on success. The folders come first, since opening a
    // file in a folder that does not exist would fail.
    return file.makeFolders() && file.open(QIODevice::WriteOnly);
}

bool EntitySynchronisable::copyFile(SynchronizationContext *context, const QString &source,
                                    const QString &relativeTarget) const
{
    OutputFile file;
    if (openTargetFile(context, file, relativeTarget) && file.copyFrom(source) && file.commit())
        return true;
    SLLOG(LogFailure) << QStringLiteral("copyFile can't copy") << source << QStringLiteral("dest_file=")
                      << relativeTarget << file.errorString();
    return false;
}

QString EntitySynchronisable::shortenFileName(const QString &name, bool shorten)
{
    if (!shorten)
        return name;
    // The query is set aside before the folder is looked for, so a slash inside it is not taken
    // for a path separator.
    const int queryStart = name.lastIndexOf(QLatin1Char('?'));
    const QString path = queryStart < 0 ? name : name.left(queryStart);
    const QString query = queryStart < 0 ? QString() : name.mid(queryStart);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString fileName = path.mid(slash + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // The limit counts the suffix but neither folder nor query: a name of exactly 25 characters is
    // kept, and so is a longer one without a dot.
    if (fileName.size() <= 25 || dot < 0)
        return name;

    // The 16 digest bytes give 32 characters, so "img/a-very-long-name-for-a-photo.jpg?v=2"
    // becomes "img/", those 32 characters and ".jpg?v=2". The folder is not hashed: the same file
    // name in two folders gets the same short name in each.
    const QByteArray digest = QCryptographicHash::hash(fileName.left(dot).toUtf8(), QCryptographicHash::Md5);
    QString shortBase;
    // The cast keeps a byte above 127 from turning negative, and the padding gives each byte two
    // digits: 10 becomes "0a" and 255 becomes "7v".
    for (const char byte : digest)
        shortBase += QString::number(quint8(byte), 32).rightJustified(2, QLatin1Char('0'));

    QString folder = slash < 0 ? QString() : path.left(slash + 1);
    // Dropped so that "./name" and "name" shorten to the same result; a longer folder such as
    // "/img/" stays.
    if (folder == QLatin1String("./") || folder == QLatin1String("/"))
        folder.clear();
    return folder + shortBase + fileName.mid(dot) + query;
}

int EntitySynchronisable::modificationIdOf(const QStringList &sources)
{
    // Change detection, not security: a fast hash of each text with its length, so that texts
    // cut elsewhere give another id.
    QByteArray data;
    for (const QString &source : sources) {
        const QChar *chars = source.constData();
        const bool ascii = std::all_of(chars, chars + source.size(), [](QChar c) { return c.unicode() < 0x80; });
        // Names and digests are ASCII, their UTF-8 bytes are their characters.
        const QByteArray bytes = ascii ? QByteArray() : source.toUtf8();
        char length[16];
        const auto end = std::to_chars(length, length + sizeof length, ascii ? source.size() : bytes.size()).ptr;
        // The length prefix keeps the borders between texts: "ab", "c" gives "2:ab1:c" while "a",
        // "bc" gives "1:a2:bc". The order of the texts counts too.
        data.append(length, int(end - length)).append(':');
        if (!ascii) {
            data.append(bytes);
            continue;
        }
        const int at = data.size();
        data.resize(at + source.size());
        std::transform(chars, chars + source.size(), data.data() + at, [](QChar c) { return char(c.unicode()); });
    }
    // Masking to the low 31 bits keeps the id from being negative.
    return int(XXH3_64bits(data.constData(), size_t(data.size())) & 0x7fffffffu);
}

QStringList EntitySynchronisable::publishedPageFiles(Project *project, const QStringList &pageKeys)
{
    QStringList files;
    if (!project)
        return files;
    const QStringList langs = project->langs();
    for (const QString &pageKey : pageKeys) {
        // The key goes in beside the files, so two pages in three languages give 2 * (1 + 3) = 8
        // texts.
        files << pageKey;
        for (const QString &lang : langs)
            files << Page::htmlFilename(pageKey, project, lang, false);
    }
    return files;
}

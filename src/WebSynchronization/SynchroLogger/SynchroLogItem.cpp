#include "SynchroLogItem.h"

#include "MObject/MObjectContext.h"

MOBJECT_REGISTER(SynchroLogItem)

namespace {

const QString EscapedKey = QStringLiteral("escaped");
const QChar Escape = QLatin1Char('%');
const QChar Separator = QLatin1Char(' ');

// What an attribute value carries through a save and a read unchanged: no control character
// (attribute normalisation turns tabs and line breaks into blanks), no U+FEFF, U+FFFE, U+FFFF
// and no lone surrogate.
bool isPlain(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const ushort unit = text.at(i).unicode();
        if (unit < 0x20 || unit == 0xfeff || unit == 0xfffe || unit == 0xffff || QChar::isLowSurrogate(unit))
            return false;
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        }
    }
    return true;
}

bool isPlainUnit(ushort unit)
{
    return unit > 0x20 && unit != '%' && unit != 0xfeff && unit < 0xfffe && !QChar::isSurrogate(unit);
}

// Every UTF-16 unit that is not plain, "%" and the blank that separates paths become "%uXXXX".
QString escaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (isPlainUnit(c.unicode()))
            result += c;
        else
            result += QStringLiteral("%u") + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return result;
}

QString unescaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        bool ok = false;
        const ushort unit = text.at(i) == Escape && text.midRef(i + 1, 1) == QLatin1String("u")
                                ? text.midRef(i + 2, 4).toUShort(&ok, 16)
                                : 0;
        if (ok && text.midRef(i + 2, 4).size() == 4) {
            result += QChar(unit);
            i += 5;
        } else {
            result += text.at(i);
        }
    }
    return result;
}

} // namespace

SynchroLogItem::SynchroLogItem(QObject *parent)
    : MObject(parent)
{
}

void SynchroLogItem::sync(MObjectContext *context)
{
    MObject::sync(context);
    // One path equal to the key is what an empty list already says.
    if (context->isWritingMode() && mFiles.size() == 1 && mFiles.first() == mKey)
        mFiles.clear();
    if (context->isWritingMode() ? !isPlainText() : context->isReadingMode() && isEscapedIn(context)) {
        syncEscaped(context);
        return;
    }
    context->sync(QStringLiteral("key"), mKey);
    context->sync(QStringLiteral("mod_id"), mModificationId);
    context->sync(QStringLiteral("version"), mVersion);
    context->sync(QStringLiteral("v_pub"), mVPub);
    context->sync(QStringLiteral("class"), mEntityClass);
    if (context->isWritingMode() && mFiles.isEmpty())
        return;
    context->sync(QStringLiteral("files"), mFiles);
}

bool SynchroLogItem::isPlainText() const
{
    if (!isPlain(mKey))
        return false;
    for (const QString &file : mFiles) {
        // An empty path takes the escaped form, which every reader of the log knows.
        if (file.isEmpty() || !isPlain(file))
            return false;
    }
    return true;
}

bool SynchroLogItem::isEscapedIn(MObjectContext *context)
{
    QString flag;
    return context->readValue(EscapedKey, flag) && flag == QLatin1String("1");
}

// Key and paths escaped, the paths separated by single blanks: any file name, an empty one
// included, reads back as it was written.
void SynchroLogItem::syncEscaped(MObjectContext *context)
{
    QString key = escaped(mKey);
    QStringList files;
    for (const QString &file : qAsConst(mFiles))
        files << escaped(file);
    QString filesText = files.join(Separator);
    if (context->isWritingMode())
        context->writeValue(EscapedKey, QStringLiteral("1"));
    context->sync(QStringLiteral("key"), key);
    context->sync(QStringLiteral("mod_id"), mModificationId);
    context->sync(QStringLiteral("version"), mVersion);
    context->sync(QStringLiteral("v_pub"), mVPub);
    context->sync(QStringLiteral("class"), mEntityClass);
    if (context->isWritingMode()) {
        if (!mFiles.isEmpty())
            context->writeValue(QStringLiteral("files"), filesText);
        return;
    }
    mKey = unescaped(key);
    mFiles.clear();
    if (!context->readValue(QStringLiteral("files"), filesText))
        return;
    for (const QString &file : filesText.split(Separator))
        mFiles << unescaped(file);
}

bool SynchroLogItem::copyDirect(const MObject *other)
{
    const auto *source = qobject_cast<const SynchroLogItem *>(other);
    if (!source)
        return true;
    mKey = source->mKey;
    mModificationId = source->mModificationId;
    mVersion = source->mVersion;
    mVPub = source->mVPub;
    mFiles = source->mFiles;
    mEntityClass = source->mEntityClass;
    return true;
}

QStringList SynchroLogItem::targetFiles() const
{
    return mFiles.isEmpty() ? QStringList{mKey} : mFiles;
}

void SynchroLogItem::initIndexHtmlRemoval()
{
    mKey = QStringLiteral("index.html_to_remove");
    mModificationId = 0;
    mVersion = 0;
    mVPub = 0;
    mFiles = QStringList{QStringLiteral("index.html")};
    mEntityClass = QStringLiteral("EntityPage");
}

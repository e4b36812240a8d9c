/*
 * Replaces one font family by another, or takes it out, in stored values, HTML texts and whole
 * pages. The decision for a single value lies in renamed(); the other methods bring it the values
 * and report whether something changed. Components with one font property go through
 * renamedFamily(), texts through renameInHtml(), and renameInPages() applies both to the page
 * files. An object that describes neither a valid rename nor a deletion leaves everything as it
 * is.
 */
#include "FontFamilyRenamer.h"

#include "platform/log/Log.h"
#include "src/Components/Button/DataCompButton.h"
#include "src/Components/Button/DataCompButtonV2.h"
#include "src/Components/Form/DataCompContactForm.h"
#include "src/Components/Menu/DataCompMenu.h"
#include "src/Components/Text/DataCompText.h"
#include "src/Core/Page/Page.h"
#include "src/Core/Project/Project.h"
#include "src/Elements/DesignerHooks.h"
#include "src/Elements/GenerationHooks.h"
#include "src/Elements/Localized/LocalizedDataText.h"
#include "WebFontManager.h"

#include <QDir>
#include "zarncommon/Text/HTMLUtils.h"

#include <QRegularExpression>

#include <algorithm>

// Trimmed here, because the old name is later compared exactly with a parsed family name.
FontFamilyRenamer::FontFamilyRenamer(const QString &oldName, const QString &newName)
    : mOldName(oldName.trimmed())
    , mNewName(newName.trimmed())
{
}

FontFamilyRenamer FontFamilyRenamer::deletion(const QString &name)
{
    // The flag makes the deletion, not the empty new name: isRename() and renamed() test
    // mDeletion.
    FontFamilyRenamer renamer(name, QString());
    renamer.mDeletion = true;
    return renamer;
}

// These characters have a meaning of their own in CSS or HTML. A name with ";" or a double quote,
// for instance, would be cut short by the pattern in renameInHtml() at the next rename.
QString FontFamilyRenamer::unsafeCharacters()
{
    return QStringLiteral(":;,'\"<>{}\\&");
}

bool FontFamilyRenamer::isWritableName(const QString &name)
{
    if (!HTMLUtils::isCssFontFamilyName(name))
        return false;
    const QString unsafe = unsafeCharacters();
    return std::none_of(name.cbegin(), name.cend(), [&unsafe](QChar c) { return unsafe.contains(c); });
}

// The comparison is case-sensitive, so a new spelling that differs only in case is a rename too.
bool FontFamilyRenamer::isRename() const
{
    return !mDeletion && !mOldName.isEmpty() && mOldName != mNewName && isWritableName(mNewName);
}

bool FontFamilyRenamer::isDeletion() const
{
    return mDeletion && !mOldName.isEmpty();
}

bool FontFamilyRenamer::isChange() const
{
    return isRename() || isDeletion();
}

// Looks at the first family of the list; the same name further back stays. The input comes back
// unchanged when it does not match, and callers detect a change by comparing. With Old renamed to
// New, "Old, serif" becomes "New, serif".
QString FontFamilyRenamer::renamed(const QString &family, bool editorQuoting) const
{
    if (!isChange())
        return family;
    // The family as CSS reads it, so that a name is found in whatever form it was written.
    int restStart = 0;
    if (HTMLUtils::cssFirstFontFamily(family, &restStart) != mOldName)
        return family;
    // The blanks before the family stay, so that a declaration keeps its look.
    const int leading = family.size() - QString(family).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
    // Steps over the separator and the blanks after it, so " Old, serif" becomes " serif". If no
    // family is left, as with "Old" alone, the first safe font takes its place, so that the
    // declaration does not end up empty.
    if (mDeletion) {
        int rest = restStart + 1;
        while (rest < family.size() && family.at(rest).isSpace())
            ++rest;
        const QString kept = family.mid(rest);
        return family.left(leading) + (HTMLUtils::cssFontFamilies(kept).isEmpty() ? WebFontManager::safeFonts().first() : kept);
    }
    // HTML needs the name in its CSS form, while component properties hold the plain name.
    const QString name = editorQuoting ? HTMLUtils::cssFontFamilyName(mNewName) : mNewName;
    return family.left(leading) + name + family.mid(restStart);
}

QString FontFamilyRenamer::renamedFamily(const QString &family) const
{
    return renamed(family, false);
}

bool FontFamilyRenamer::renameInHtml(QString *html) const
{
    if (!html || !isChange())
        return false;
    // Declarations inside a tag only, not words of the text; the value stops where the
    // declaration or the attribute ends.
    static const QRegularExpression declaration(QStringLiteral("(<[^<>]*?\\bfont-family:)([^;\"<>]*)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // The result is put together from pieces: the text since the last replacement, then the new
    // value. The match positions refer to the original string, which therefore stays untouched
    // until the loop has ended.
    QString result;
    int copied = 0;
    bool changed = false;
    QRegularExpressionMatchIterator it = declaration.globalMatch(*html);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString value = match.captured(2);
        const QString renamedValue = renamed(value, true);
        // Skipping leaves "copied" where it is, so the unchanged stretch is carried over with the
        // next piece or with the tail.
        if (renamedValue == value)
            continue;
        result += html->mid(copied, match.capturedStart(2) - copied) + renamedValue;
        copied = match.capturedEnd(2);
        changed = true;
    }
    if (!changed)
        return false;
    result += html->mid(copied);
    *html = result;
    return true;
}

bool FontFamilyRenamer::renameInComponent(DataComponent *component) const
{
    if (!component || !isChange())
        return false;
    // A generic lambda, because the four component types are handled through their concrete
    // classes. The setter is called only for a real change.
    const auto renameBox = [this](auto *data) {
        const QString family = renamedFamily(data->fontFamily());
        if (family == data->fontFamily())
            return false;
        data->setFontFamily(family);
        return true;
    };
    if (auto *menu = qobject_cast<DataCompMenu *>(component))
        return renameBox(menu);
    if (auto *button = qobject_cast<DataCompButton *>(component))
        return renameBox(button);
    if (auto *button = qobject_cast<DataCompButtonV2 *>(component))
        return renameBox(button);
    if (auto *form = qobject_cast<DataCompContactForm *>(component))
        return renameBox(form);
    if (!qobject_cast<DataCompText *>(component))
        return false;
    bool changed = false;
    const QList<LocalizedData *> texts = component->localizedDataList();
    for (LocalizedData *data : texts) {
        // The call stands left of the "||" on purpose: the other way round, the first changed text
        // would keep the remaining languages from being renamed. textValue() gives a pointer, so
        // the text is edited in place.
        if (auto *text = qobject_cast<LocalizedDataText *>(data))
            changed = renameInHtml(text->textValue()) || changed;
    }
    return changed;
}

bool FontFamilyRenamer::renameInComponents(const QList<DataComponent *> &components) const
{
    bool changed = false;
    for (DataComponent *component : components)
        changed = renameInComponent(component) || changed;
    return changed;
}

// A page that cannot be read or saved does not stop the others; its key is collected and the
// result is false. With no project or nothing to change, the result is true.
bool FontFamilyRenamer::renameInPages(Project *project, QStringList *notWritten,
                                      const std::function<void()> &pageWritten, QHash<QString, QString> *reasons) const
{
    QStringList failed;
    bool anyWritten = false;
    if (project && isChange()) {
        Page *open = DesignerHooks::currentPage();
        const QString openKey = open ? open->key() : QString();
        const QStringList keys = project->allPageKeys();
        // The batch needs a name to live until the end of the block and so span the saving of all
        // pages; a temporary would end at once.
        const GenerationHooks::VersionedChangeBatch batch;
        for (const QString &key : keys) {
            // Each page is read afresh from its file, even the one open in the designer.
            Page page;
            if (!page.openByKey(project, key)) {
                failed << key;
                if (reasons)
                    reasons->insert(key, tr("The file %1 could not be read.")
                                             .arg(QDir::toNativeSeparators(project->keyPath(Project::ElementsFolder, key))));
                continue;
            }
            // Pages without the font are not saved, so their version and file stay as they are.
            if (!renameInComponents(page.components()))
                continue;
            QString reason;
            if (!page.save(project, &reason)) {
                failed << key;
                if (reasons)
                    reasons->insert(key, reason);
                continue;
            }
            anyWritten = true;
            if (pageWritten)
                pageWritten();
            // The open page is a different object from the one just saved. Its version is raised
            // to match the file and not lowered; its components are not touched here.
            if (key == openKey && open->version() < page.version())
                open->setVersion(page.version());
        }
    }
    // Each page saved has its own marks, and took the marker away itself.
    if (anyWritten)
        (void)GenerationHooks::removePublishedMarker(project);
    if (!failed.isEmpty())
        SLLOG(LogProjectFailure) << (mDeletion ? QStringLiteral("Pages not written after a font deletion:")
                                               : QStringLiteral("Pages not written after a font rename:"))
                                 << failed;
    // The caller's list is replaced, with an empty one on success, whereas "reasons" is only added
    // to.
    if (notWritten)
        *notWritten = failed;
    return failed.isEmpty();
}

#pragma once

#include "src/sitelune_global.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DataComponent;
class Project;

// Gives a renamed web font's new name to every use of its family: the font box of menus,
// buttons and contact forms, and the font-family declarations of rich texts. A family is a use
// when the font is its first family, read as CSS reads it, so that it is found in whatever form
// it was written; a longer name that starts alike is another font.
class SITELUNE_EXPORT FontFamilyRenamer
{
    Q_DECLARE_TR_FUNCTIONS(FontFamilyRenamer)
public:
    FontFamilyRenamer(const QString &oldName, const QString &newName);
    // A deleted web font leaves each use's list, which keeps the families after it (those the
    // browser falls back to without the font); a list that held the font alone takes the first
    // safe font's stack.
    static FontFamilyRenamer deletion(const QString &name);

    bool isRename() const;
    bool isDeletion() const;
    // A rename or a deletion that the uses can follow.
    bool isChange() const;
    QString oldName() const { return mOldName; }
    // A name that the pages' family declarations can hold: one that
    // HTMLUtils::cssFontFamilyName writes as it is, and none of the characters that the
    // declarations of rich texts and the font lists of the text editor take as their ends
    // (unsafeCharacters()).
    static bool isWritableName(const QString &name);
    static QString unsafeCharacters();

    // The CSS family list with the renamed font first, as a font box offers it (the name bare,
    // the rest of the list kept), or without the deleted font; the list unchanged when the font
    // is not its first family.
    QString renamedFamily(const QString &family) const;
    // Every font-family declaration of the HTML whose first family is the font, written as the
    // text editor writes families (HTMLUtils::cssFontFamilyName), or without the deleted font;
    // true when one changed.
    bool renameInHtml(QString *html) const;
    // The component's font box, or each language's text; true when anything changed.
    bool renameInComponent(DataComponent *component) const;
    bool renameInComponents(const QList<DataComponent *> &components) const;
    // Every page of the project that uses the font is written again, one version further, so
    // that the next generation rebuilds it. The page open in the editor takes that version, so
    // that its next save goes beyond it. False when a page could not be read or written;
    // notWritten then names their keys, and reasons holds why, by key. pageWritten runs after
    // each page written.
    [[nodiscard]] bool renameInPages(Project *project, QStringList *notWritten = nullptr,
                                     const std::function<void()> &pageWritten = {},
                                     QHash<QString, QString> *reasons = nullptr) const;

private:
    QString renamed(const QString &family, bool editorQuoting) const;

    QString mOldName;
    QString mNewName;
    bool mDeletion = false;
};

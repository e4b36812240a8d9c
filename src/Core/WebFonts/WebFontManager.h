#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "WebFont.h"
#include "src/Core/Styles/TextStyleManager.h"

#include <QMap>
#include <QPointer>

#include <functional>

class FontFamilyRenamer;
class Project;
class QComboBox;

// The web fonts of a project, kept in "webfonts.xml" of its resources folder, and the fixed
// table of safe fonts. As for the text styles, a read-only manager (site generation) never
// writes the project's file.
class SITELUNE_EXPORT WebFontManager : public MObject
{
    Q_OBJECT
public:
    explicit WebFontManager(Project *project,
                            TextStyleManager::FileAccess access = TextStyleManager::ReadWrite,
                            QObject *parent = nullptr);

    // The manager of the open project, made on first use; it deletes itself when the project
    // is about to close.
    static WebFontManager *instance();

    // Short name to CSS font stack, in short-name order.
    static const QMap<QString, QString> &safeFonts();
    static const QString defaultWebFontName;
    static const QString defaultFontFamily;
    static const QString defaultFontSize;
    static const QList<int> &presetFontSizes();

    // Appends the safe fonts (their stacks as item data), then the open project's web fonts
    // after a separator; the combo is not cleared first.
    static void fillFontFamilyCombo(QComboBox *combo);
    // Fills the combo with the preset sizes (the size as item data); it stays editable for
    // any size from 6 to 176, which is never added to the list.
    static void fillFontSizeCombo(QComboBox *combo);

    void sync(MObjectContext *context) override;

    QList<WebFont *> fonts() const { return mFonts.list(); }
    QStringList fontNames() const;
    WebFont *fontByName(const QString &name) const;
    // The manager becomes the owner.
    void addFont(WebFont *font);
    // Takes the font out of the list without deleting it.
    void removeFont(WebFont *font);
    // A font of the project as the style sheet imports it: its family and the address of
    // its style sheet.
    struct FontImport
    {
        QString family;
        QString url;
    };
    // The web-font style sheet: an import of each font the catalogue knows, then the body's
    // font. Pages shown from local files need the scheme in the addresses.
    QString css(bool withScheme) const;
    QList<FontImport> imports(bool withScheme) const;
    // The same style sheet from the fonts taken out of a manager, on any thread.
    static QString css(const QList<FontImport> &imports);
    // The font-family values that edited text may carry.
    QStringList editorFontFamilies() const;

    // Every font renders its preview at that size (WebFont::renderReady()).
    void renderPreviews(const QSize &size);

    // Makes the change of the list (fonts added, removed or edited) and keeps it once written.
    // The styles in a renamed font take its new name, those in a removed font the default
    // font, and the font list and "styles.xml" are written together, once the change is noted
    // for the published site: after a kill at any moment, both files hold the change or neither
    // (see finishInterruptedChange()). When the note or either file cannot be written, the
    // fonts and the styles get back what they held (a font added is taken out again, not
    // deleted; a font removed is back in its place), nothing is announced, and error says
    // which file could not be written and why. Once both are
    // written, a renamed font reaches every page that uses it (see FontFamilyRenamer) and
    // fontRenamed() is announced, and a deleted font leaves every page that used it and
    // fontDeleted() is announced; pagesNotWritten names the pages that could not follow.
    // pageReasons then holds why, by page key.
    [[nodiscard]] bool keepChange(const std::function<void()> &change, QString *error = nullptr,
                                  QStringList *pagesNotWritten = nullptr,
                                  QHash<QString, QString> *pageReasons = nullptr);

    // Finishes a change of the font list that a kill cut short, pages included, or undoes it
    // when a file cannot be replaced; run as the project opens, before its lists are read.
    // False when something is to be said: error then tells what stayed or was undone.
    // pagesNotWritten names the pages that could not take a new name.
    [[nodiscard]] static bool finishInterruptedChange(Project *project, QString *error = nullptr,
                                                      QStringList *pagesNotWritten = nullptr,
                                                      QHash<QString, QString> *pageReasons = nullptr);
    // Tests stop the joint write at a named step.
    static void setStepHook(const std::function<void(const char *step)> &hook);

    bool loadWebFonts();
    // False when the file cannot be written; error then holds the system's reason.
    [[nodiscard]] bool save(QString *error = nullptr);
    QString filePath() const { return mPath; }
    // Save counter of the file.
    int version() const { return mVersion; }

signals:
    // Every stored use of the font has its new name; what shows a use in memory follows it.
    void fontRenamed(const QString &oldName, const QString &newName);
    // No stored use of the font is left; what shows a use in memory follows it.
    void fontDeleted(const QString &name);

private:
    void createDefaultFont();
    // Every page that uses the font follows its rename or deletion; returns the keys of those
    // that could not.
    static QStringList carryChange(Project *project, const FontFamilyRenamer &renamer,
                                   QHash<QString, QString> *reasons);
    // The file's next document, one version further, as save() writes it; empty, the version
    // kept, and false in ok when it could not be written.
    QByteArray nextDocument(bool *ok);
    // Why the file is not written at all: no project, or a list that is only read.
    QString unwritableReason() const;

    QPointer<Project> mProject;
    QString mPath;
    TextStyleManager::FileAccess mAccess = TextStyleManager::ReadWrite;
    int mVersion = 0;
    MObjectContainer<WebFont> mFonts;
};

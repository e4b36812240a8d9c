#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "TextStyle.h"

#include <QPointer>

#include <functional>

class Project;

// The text styles of a project, kept in "styles.xml" of its resources folder. Only the GUI
// thread writes project files: a read-only manager (site generation) keeps its defaults in
// memory and leaves an unreadable file where it is.
class SITELUNE_EXPORT TextStyleManager : public MObject
{
    Q_OBJECT
public:
    enum FileAccess { ReadWrite, ReadOnly };

    explicit TextStyleManager(Project *project, FileAccess access = ReadWrite, QObject *parent = nullptr);

    // The manager of the open project, made on first use; it deletes itself when the project
    // is about to close.
    static TextStyleManager *instance();
    // What the style combo shows while no style is chosen: the translated "Styles".
    static QString stylesPlaceholder();

    void sync(MObjectContext *context) override;

    QList<TextStyle *> styles() const { return mStyles.list(); }
    QStringList styleIds() const;
    QStringList styleNames() const;
    TextStyle *styleById(const QString &id) const;
    // The manager becomes the owner.
    void addStyle(TextStyle *style);
    // Takes the style out of the list without deleting it.
    void removeStyle(TextStyle *style);

    // Every style's rule with its alignment, each followed by a line break.
    QString allCss() const;
    // Styles in that font fall back to the default font; true when any changed. Nothing is
    // written here: the font list writes the styles with its own file (WebFontManager::keepChange).
    bool fontDeleted(const QString &fontName);
    // Styles in the old font take the new name; true when any changed. Nothing is written here.
    bool fontRenamed(const QString &oldName, const QString &newName);

    // Makes the change of the styles and keeps it once "styles.xml" holds it, the change noted
    // for the published site first (GenerationHooks::noteVersionedChange()). When the note or
    // the file cannot be written, the styles get back what they held (a style added is taken
    // out again, not deleted; a style removed is back in its place), nothing is announced, and
    // error says which file could not be written and why.
    [[nodiscard]] bool keepChange(const std::function<void()> &change, QString *error = nullptr);

    bool loadStyles();
    // False when the file cannot be written; error then holds the system's reason.
    [[nodiscard]] bool save(QString *error = nullptr);
    // Why the default styles made for a project without "styles.xml" could not be written
    // there, naming the file; empty when they were, or when none were made. They stay in memory
    // with the ids that every run makes for them.
    QString defaultStylesError() const { return mDefaultStylesError; }
    QString filePath() const { return mPath; }
    // Save counter of the file.
    int version() const { return mVersion; }

    // Renames a project file that could not be read, so that the next save does not write
    // over what it held; returns the new path, empty when it could not be moved.
    static QString setUnreadableFileAside(const QString &path);

signals:
    void modified();
    void fontRefreshed();

private:
    // The font list writes the styles together with its own file, and announces them.
    friend class WebFontManager;
    // The file's next document, one version further, as save() writes it; empty, the version
    // kept, and false in ok when it could not be written.
    QByteArray nextDocument(bool *ok);
    // Why the file is not written at all: no project, or a manager that only reads.
    QString unwritableReason() const;

    void createDefaultStyles();

    QPointer<Project> mProject;
    QString mPath;
    FileAccess mAccess = ReadWrite;
    int mVersion = 0;
    MObjectContainer<TextStyle> mStyles;
    QString mDefaultStylesError;
};

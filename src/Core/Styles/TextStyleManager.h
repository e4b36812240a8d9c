#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"
#include "MObject/MObjectContainer.h"
#include "TextStyle.h"

#include <QPointer>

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
    // Styles in that font fall back to the default font; saved when any changed.
    void fontDeleted(const QString &fontName);
    // Styles in the old font take the new name; saved when any changed.
    void fontRenamed(const QString &oldName, const QString &newName);

    bool loadStyles();
    bool save();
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
    void createDefaultStyles();

    QPointer<Project> mProject;
    QString mPath;
    FileAccess mAccess = ReadWrite;
    int mVersion = 0;
    MObjectContainer<TextStyle> mStyles;
};

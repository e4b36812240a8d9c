#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QPixmap>
#include <QSize>
#include <QStringList>

// A font family of the web-font catalogue used by the project.
class SITELUNE_EXPORT WebFont : public MObject
{
    Q_OBJECT
public:
    explicit WebFont(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    void setVariants(bool bold, bool italic)
    {
        mCanBeBold = bold;
        mCanBeItalic = italic;
    }
    // 0: a font of the web-font service.
    int type() const { return mType; }
    bool canBeBold() const { return mCanBeBold; }
    bool canBeItalic() const { return mCanBeItalic; }
    QStringList subsets() const { return mSubsets; }
    void setSubsets(const QStringList &subsets) { mSubsets = subsets; }
    // The name followed by the stack of the first safe font.
    QString cssFontFamily() const;
    // Address of the family's style sheet at the web-font service; without the scheme it takes
    // that of the page. Characters of the name that could leave the address are
    // percent-encoded; the blanks of catalogue names stay as they are.
    QString cssUrl(bool withScheme) const;

    // The page of the preview: the font's style sheet and a sample text in the font.
    QString previewPage(const QSize &size) const;
    // Renders a sample text in the font, at 24 px, into a picture of that size; the picture
    // comes later through renderReady().
    void renderPreview(const QSize &size);
    // The last rendered picture; null before the first.
    QPixmap preview() const { return mPreview; }

signals:
    void renderReady(QPixmap preview);

private slots:
    void onRenderReady(QPixmap preview);

private:
    QString mName;
    int mType = 0;
    bool mCanBeBold = false;
    bool mCanBeItalic = false;
    QStringList mSubsets;
    QPixmap mPreview;
};

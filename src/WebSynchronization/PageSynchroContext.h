#pragma once

#include "src/sitelune_global.h"

#include "src/ComponentHtmlGeneration/WebResource.h"
#include "src/Elements/CssBlock.h"
#include "PublishedImage.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

class DataComponent;
class Page;
class SnapshotElement;

// What the writers collect for the page being gathered or written.
class SITELUNE_EXPORT PageSynchroContext
{
public:
    // Keeps the first block of each key, in the order of first addition.
    void addCssBlock(const CssBlock &block);
    const QList<CssBlock> &cssBlocks() const { return mCssBlocks; }
    // Keeps the first declaration of each file, in the order of first declaration.
    void useWebResource(const WebResource &resource);
    const QList<WebResource> &webResources() const { return mWebResources; }

    // Site language of the document being written.
    QString lang;
    QString webMessagesLang;
    // Key of the page being written.
    QString pageKey;
    bool shopContentPass = false;
    QPointer<Page> page;
    SnapshotElement *snapshot = nullptr;
    // Position of the language variant being written.
    int variantIndex = 0;
    QString targetFile;
    // Set by the row writer around each component it writes.
    DataComponent *component = nullptr;
    // Column and visibility classes of the page's blocs by the code of what they are made of:
    // the project's screen settings hold while a page is written.
    QHash<quint32, QString> screenClasses;
    // A picture the page names has an image that the run made, for this page or another, or
    // could not write it.
    bool madeMissingImage = false;
    bool missingImageFailed = false;
    // The pictures the page names whose file is missing, by source key: true when each place
    // shows the copy that the output root keeps.
    QHash<QString, bool> missingPictures;
    // An album photo that the page would show is left out: its file is missing and the output
    // root keeps no copy of it.
    bool leftOutAlbumPhotos = false;
    // What the page writes changes once those files are back: a picture goes without a copy or
    // shows one at other sizes, or the page uses more of it than its address.
    bool awaitsMissingPictures = false;
    // Notes what the run publishes of a picture that the page names, by its source key.
    void notePublishedImage(const QString &sourceKey, const PublishedImage &image, PublishedImage::Use use);
    // The sub pages written inside the page, by key, at the state read
    // (SnapshotElement::pageStateOf); a sub page read at two states is noted.
    void noteSubPageRead(const QString &key, const QString &state);
    const QMap<QString, QString> &subPagesRead() const { return mSubPagesRead; }
    bool subPageReadTwice() const { return mSubPageReadTwice; }

private:
    QList<CssBlock> mCssBlocks;
    // Positions in the block list by a hash of the block.
    QMultiHash<uint, int> mCssBlockIndexes;
    QList<WebResource> mWebResources;
    QSet<QString> mWebResourceFiles;
    QMap<QString, QString> mSubPagesRead;
    bool mSubPageReadTwice = false;
};

#pragma once

#include "src/sitelune_global.h"

#include <QStringList>
#include <QSyntaxHighlighter>

// Shows the names of the attached files in bold dark magenta inside the code that uses them.
class SITELUNE_EXPORT HightlighterAttachments : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit HightlighterAttachments(QTextDocument *document);

    // Re-highlights the document when the list differs.
    void setFileNames(const QStringList &names);
    QStringList fileNames() const { return mFileNames; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QStringList mFileNames;
};

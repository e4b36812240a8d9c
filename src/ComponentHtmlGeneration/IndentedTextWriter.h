#pragma once

#include "src/sitelune_global.h"

#include "zarncommon/Text/TextStreamUTF8.h"

#include <QString>

class QIODevice;

// Writer of generated files: indents each line by one tab per level. The base stream's own
// indentation stays at 0, so it adds nothing.
class SITELUNE_EXPORT IndentedTextWriter : public TextStreamUTF8
{
public:
    // Neither the device nor the string is owned.
    explicit IndentedTextWriter(QIODevice *device);
    explicit IndentedTextWriter(QString *string);

    IndentedTextWriter &write(const QString &text);
    // The text as it is: no tabs, and the line-start state is left alone.
    void writeRaw(const QString &text);
    // Callers balance them; no lower bound is enforced.
    void indent() { ++mIndentation; }
    void unindent() { --mIndentation; }
    void newLine();

    int indentation() const { return mIndentation; }

private:
    int mIndentation = 0;
    bool mAtLineStart = true;
};

#pragma once

#include <QString>

// What a run publishes of a picture that a page names: the address the page writes, whether the
// run made the image for a page its index did not hold, and, for a picture whose file is
// missing, which copy the output root keeps of it.
struct PublishedImage
{
    enum Missing {
        // The file is there, or nothing is published.
        NotMissing,
        // The copy of the variant asked for.
        CopyKept,
        // A copy of the same picture at other sizes.
        OtherCopyKept,
        // No copy: the page goes without the picture.
        LeftOut
    };

    // How the page uses the picture: by its address only (an icon of the head or of the share
    // bar), or also by what its file gives (its size, its shape).
    enum Use { InContent, AddressOnly };

    // Shortened in previews; empty when nothing is published.
    QString path;
    // The image lives in this run's index only, made by the call of this page or of another.
    bool made = false;
    Missing missing = NotMissing;
};

#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QString>

// Base of the entries of the social bar.
class SITELUNE_EXPORT SocialBaseData : public MObject
{
    Q_OBJECT
public:
    // Columns of the network table.
    enum NetworkColumn { NetworkLabel = 0, NetworkKey = 2, NetworkDefaultLink = 3 };

    explicit SocialBaseData(QObject *parent = nullptr);

    // One column of the built-in network table (codes 1 to 13); empty for an unknown code or
    // column. The key is also the network's CSS class and the name of its icon.
    static QString networkInfo(int code, int column);
    static int networkCount() { return 13; }
    // The network is offered for a new entry; a closed one stays only in the bars that hold it.
    static bool isOffered(int code);
};

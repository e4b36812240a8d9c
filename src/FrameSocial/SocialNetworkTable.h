#pragma once

#include "src/sitelune_global.h"

#include <QString>

// Fields of the social network table.
enum SocialNetworkField { SocialNetworkName = 0, SocialNetworkId = 2, SocialNetworkShareUrl = 3 };

// One field of a network type; empty for an unknown type or field.
SITELUNE_EXPORT QString socialNetworkField(int type, int field);

#pragma once

#include <QString>

// Fields of the social network table.
enum SocialNetworkField { SocialNetworkName = 0, SocialNetworkId = 2, SocialNetworkShareUrl = 3 };

// One field of a network type; empty for an unknown type or field.
QString socialNetworkField(int type, int field);

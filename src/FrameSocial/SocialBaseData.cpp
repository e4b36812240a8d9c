#include "SocialBaseData.h"

SocialBaseData::SocialBaseData(QObject *parent)
    : MObject(parent)
{
}

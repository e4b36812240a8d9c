#pragma once

// Logging: SLLOG(type) << items...; the line is written when the statement ends.
#include "Logger.h"
#include "LogMessage.h"

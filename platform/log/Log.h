#pragma once

// Logging: SLLOG(type) << items...; the line is written when the statement ends.
#include "LogMessage.h"
#include "Logger.h"

#pragma once

// Pieces of the synthetic two-language sites the generation benches build.

#include "src/tests/GridSiteProject.h"

namespace BenchSite {

using GridSiteProject::projectXml;
using GridSiteProject::write;

} // namespace BenchSite

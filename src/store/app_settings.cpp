/*
 * Seeds the recipient with the build's mail suffix and each source with its initial settings.
 */
#include "app_settings.h"

#include "build_settings.h"
#include "monitor/catalog.h"

namespace yy {

AppSettings::AppSettings() : recipient(build::kMailSuffix) {
    for (SourceId id : kAllSources) {
        source(id) = initial_settings(id);
    }
}

}  // namespace yy
